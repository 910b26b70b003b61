// What a report run leaves behind and hands to other programs: on a full
// disk the old report stays; LibreOffice never sees the database password;
// its scratch files live in a private folder that a killed run's successor
// cleans up.
#include "support/command_runner.h"
#include "support/tiny_disk.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using testing_support::command;
using testing_support::CommandRun;

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data, QFile::Permissions extra = {}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    if (extra)
        f.setPermissions(f.permissions() | extra);
}

const QByteArray caseJson = R"({"Trabalhadores": {"Nome": "Ana Souza", "perito": "Dra. Rita"},
                                "Agenda": {"processo": "0001-22.2025"}})";

TEST(ReportOnAFullDisk, FailsWithOneLineAndKeepsTheOldReport) {
    testing_support::TinyDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "this machine does not allow mounting a small file system";
    QTemporaryDir dir;
    ASSERT_EQ(command(dir.path(), {"init"}).code, 0);
    writeFile(dir.filePath("caso.json"), caseJson);
    ASSERT_EQ(command(dir.path(), {"import-case", dir.filePath("caso.json")}).code, 0);
    const QString target = disk.path("laudo.docx");
    ASSERT_EQ(command(dir.path(), {"report", "Ana Souza", "--output", target}).code, 0);
    const QByteArray before = contents(target);
    disk.fill();

    const CommandRun r = command(dir.path(), {"report", "Ana Souza", "--output", target});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.startsWith("Não há espaço em disco para salvar o arquivo"))
        << r.err.toStdString();
    EXPECT_EQ(r.err.trimmed().count('\n'), 0);
    EXPECT_FALSE(r.out.contains("Laudo gravado"));
    EXPECT_EQ(contents(target), before);
}

// The real program, with a stand-in LibreOffice that writes down what it was
// given and then hangs, so that the report can be killed in the middle.
class ReportChildren : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(fakeBin()) && QDir().mkpath(temp()));
        writeFile(fakeBin() + "/soffice",
                  "#!/bin/sh\n"
                  "case \"$1\" in --version) echo 'LibreOffice 7.4.7.2 40(Build:2)'; exit 0;; "
                  "esac\n"
                  "env > '" +
                      QFile::encodeName(log("env")) +
                      "'\n"
                      "echo \"$TMPDIR\" > '" +
                      QFile::encodeName(log("tmpdir")) +
                      "'\n"
                      "echo $$ > '" +
                      QFile::encodeName(log("pid")) +
                      "'\n"
                      "exec sleep 60\n",
                  QFile::ExeOwner);
        ASSERT_EQ(run({"init"}).exitCode(), 0);
        writeFile(dir.filePath("caso.json"), caseJson);
        ASSERT_EQ(run({"import-case", dir.filePath("caso.json")}).exitCode(), 0);
    }
    void TearDown() override {
        const qint64 pid = contents(log("pid")).trimmed().toLongLong();
        if (pid > 0)
            ::kill(pid_t(pid), SIGKILL);
    }

    QString fakeBin() const { return dir.filePath("bin"); }
    QString temp() const { return dir.filePath("tmp"); }
    QString log(const QString& name) const { return dir.filePath(name + ".txt"); }
    QString privateRoot() const { return temp() + "/zentravico-" + QString::number(::getuid()); }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZENTRAVICO_DB_PASSWORD", password);
        env.insert("PATH", fakeBin() + ":" + env.value("PATH"));
        env.insert("TMPDIR", temp());
        env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
        return env;
    }
    void start(QProcess& p, QStringList args) const {
        args.prepend(dir.path());
        args.prepend("--db-folder");
        p.setProcessEnvironment(environment());
        p.start(qEnvironmentVariable("ZV_BIN", ZV_BIN_DIR "/zentravico"), args);
    }
    std::unique_ptr<QProcess> runOwned(const QStringList& args) const {
        auto p = std::make_unique<QProcess>();
        start(*p, args);
        p->waitForFinished(60000);
        return p;
    }
    QProcess& run(const QStringList& args) {
        last_ = runOwned(args);
        return *last_;
    }
    QStringList jobFolders() const { return QDir(privateRoot()).entryList({"job-*"}, QDir::Dirs); }

    const QString password = QStringLiteral("senha-só-do-teste");
    QTemporaryDir dir;
    std::unique_ptr<QProcess> last_;
};

TEST_F(ReportChildren, LibreOfficeGetsNoPasswordAndAKilledRunLeavesNothingBehind) {
    QProcess report;
    start(report, {"report", "Ana Souza", "--output", dir.filePath("laudo.docx")});
    ASSERT_TRUE(report.waitForStarted(20000));
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(log("pid")) && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(log("pid"))) << "the stand-in LibreOffice was never started";
    QThread::msleep(100); // its first lines are written

    // What the helper program was handed.
    const QByteArray env = contents(log("env"));
    ASSERT_FALSE(env.isEmpty());
    EXPECT_FALSE(env.contains("ZENTRAVICO_DB_PASSWORD"));
    EXPECT_FALSE(env.contains(password.toUtf8()));
    const QString scratch = QString::fromUtf8(contents(log("tmpdir"))).trimmed();
    EXPECT_TRUE(scratch.startsWith(privateRoot() + "/job-")) << scratch.toStdString();

    // Owner-only: the private folder, the job folder and the report's copy.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(privateRoot()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The job folders (the pictures' and the layout's) are owner-only; one
    // holds the report's copy for the page count.
    const QStringList jobs = jobFolders();
    ASSERT_FALSE(jobs.isEmpty());
    QString layoutCopy;
    for (const QString& job : jobs) {
        ASSERT_EQ(::stat(QFile::encodeName(privateRoot() + "/" + job).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0077, 0u) << job.toStdString();
        if (QFile::exists(privateRoot() + "/" + job + "/paginas.docx"))
            layoutCopy = privateRoot() + "/" + job + "/paginas.docx";
    }
    ASSERT_FALSE(layoutCopy.isEmpty());
    ASSERT_EQ(::stat(QFile::encodeName(layoutCopy).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Killed in the middle: the next start removes what it left.
    ::kill(pid_t(report.processId()), SIGKILL);
    report.waitForFinished(10000);
    EXPECT_EQ(jobFolders().size(), jobs.size());
    QProcess& listed = run({"list"});
    EXPECT_EQ(listed.exitCode(), 0) << listed.readAllStandardError().toStdString();
    EXPECT_EQ(jobFolders(), QStringList());
    EXPECT_FALSE(QFile::exists(dir.filePath("laudo.docx")));
}

} // namespace
