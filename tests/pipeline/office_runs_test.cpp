// How often the real program starts LibreOffice, and with which profile: a
// stand-in `soffice` on the search path writes down each start (its profile,
// its documents, when it began and ended) and answers with fixed files.
#include "support/docx_reader.h"

#include "document/docx_writer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& data, QFile::Permissions extra = {}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    if (extra)
        f.setPermissions(f.permissions() | extra);
}

// Alive, and not merely waiting to be reaped.
bool alive(pid_t pid) {
    if (::kill(pid, 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

QString fixture(const QString& name) {
    return QStringLiteral(ZV_TEST_FIXTURES) + "/document/fixtures/" + name;
}

// One start of the stand-in as it wrote it down.
struct OfficeStart {
    QString pid, profile;
    double began = 0, ended = 0;
    QStringList inputs;
};

class OfficeRuns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(bin()) && QDir().mkpath(temp()) && QDir().mkpath(cache()));
        const QByteArray log = QFile::encodeName(logPath());
        // Each conversion takes a second, so that two runs at once overlap.
        writeFile(program(),
                  "#!/bin/sh\n"
                  "log='" +
                      log +
                      "'\n"
                      "case \"$1\" in --version) echo version >> \"$log\"; "
                      "echo 'LibreOffice 7.4.7.2 40(Build:2)'; exit 0;; esac\n"
                      "for a in \"$@\"; do case \"$a\" in --accept=*) echo $$ > '" +
                      QFile::encodeName(dir.filePath("listener.pid")) +
                      "'; exec sleep 120;; esac; done\n"
                      "echo \"start $$ $(date +%s.%N) $1\" >> \"$log\"\n"
                      "sleep 1\n"
                      "next=; target=; outdir=\n"
                      "for a in \"$@\"; do\n"
                      "  if [ \"$next\" = target ]; then target=\"${a%%:*}\"; next=; continue; fi\n"
                      "  if [ \"$next\" = outdir ]; then outdir=\"$a\"; next=; continue; fi\n"
                      "  case \"$a\" in\n"
                      "    --convert-to) next=target;;\n"
                      "    --outdir) next=outdir;;\n"
                      "    -*) ;;\n"
                      "    *) base=$(basename \"$a\"); base=\"${base%.*}\"\n"
                      "       echo \"input $$ $a\" >> \"$log\"\n"
                      "       if [ \"$target\" = pdf ]; then\n"
                      "         printf '%%PDF-1.4\\n1 0 obj << /Type /Pages /Count 7 >> "
                      "endobj\\n' > \"$outdir/$base.pdf\"\n"
                      "       else cp '" +
                      QFile::encodeName(fixture("doutrina.docx")) +
                      "' \"$outdir/$base.$target\"; fi;;\n"
                      "  esac\n"
                      "done\n"
                      "echo \"end $$ $(date +%s.%N) $1\" >> \"$log\"\n",
                  QFile::ExeOwner);
    }
    void TearDown() override {
        const qint64 pid = readLog(dir.filePath("listener.pid")).trimmed().toLongLong();
        if (pid > 0)
            ::kill(pid_t(pid), SIGKILL);
    }

    QString bin() const { return dir.filePath("bin"); }
    QString program() const { return bin() + "/soffice"; }
    QString temp() const { return dir.filePath("tmp"); }
    QString cache() const { return dir.filePath("cache"); }
    QString logPath() const { return dir.filePath("office.log"); }
    static QByteArray readLog(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZENTRAVICO_DB_PASSWORD", "senha-do-teste");
        env.insert("PATH", bin() + ":" + env.value("PATH"));
        env.insert("TMPDIR", temp());
        env.insert("XDG_CACHE_HOME", cache());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }
    void start(QProcess& p, const QString& dbFolder, const QStringList& args) const {
        p.setProcessEnvironment(environment());
        p.start(qEnvironmentVariable("ZV_BIN", ZV_BIN_DIR "/zentravico"),
                QStringList{"--db-folder", dbFolder} + args);
    }
    int run(const QString& dbFolder, const QStringList& args) const {
        QProcess p;
        start(p, dbFolder, args);
        p.waitForFinished(120000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.exitCode();
    }

    // A database in `folder` holding the case "Ana Souza" whose chapter 11
    // copies in `documents`.
    void makeCase(const QString& folder, const QStringList& documents) const {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(run(folder, {"init"}), 0);
        QString fields = R"("Nome": "Ana Souza", "perito": "Dra. Rita")";
        for (int i = 0; i < documents.size(); ++i)
            fields += QStringLiteral(R"(, "nexo%1": "%2")").arg(i + 1).arg(documents[i]);
        writeFile(folder + "/caso.json", ("{\"Trabalhadores\": {" + fields + "}}").toUtf8());
        ASSERT_EQ(run(folder, {"import-case", folder + "/caso.json"}), 0);
    }

    std::vector<OfficeStart> starts() const {
        std::vector<OfficeStart> found;
        for (const QByteArray& line : readLog(logPath()).split('\n')) {
            const QStringList w = QString::fromUtf8(line).split(' ');
            if (w.size() == 4 && w[0] == "start")
                found.push_back({w[1], w[3], w[2].toDouble(), 0, {}});
            for (OfficeStart& s : found)
                if (w.size() >= 3 && w[1] == s.pid) {
                    if (w[0] == "end")
                        s.ended = w[2].toDouble();
                    else if (w[0] == "input")
                        s.inputs << w[2];
                }
        }
        return found;
    }
    int versionQuestions() const { return int(readLog(logPath()).count("version\n")); }

    QTemporaryDir dir;
};

TEST_F(OfficeRuns, EveryDocumentToConvertGoesThroughOneRunAndTheVersionIsAskedOnce) {
    const QString docx = dir.filePath("ja-em-docx.docx");
    {
        document::DocxWriter w{QString()};
        w.typeText("Documento que já está em docx");
        ASSERT_TRUE(w.saveAs(docx));
    }
    const QString db = dir.filePath("db");
    makeCase(db, {fixture("antigo.doc"), docx, fixture("aberto.odt")});

    const QString report = dir.filePath("laudo.docx");
    ASSERT_EQ(run(db, {"report", "Ana Souza", "--output", report}), 0);

    // One start for the two documents to convert, one for the page count.
    const auto runs = starts();
    ASSERT_EQ(runs.size(), 2u) << readLog(logPath()).toStdString();
    EXPECT_EQ(runs[0].inputs.size(), 2);
    EXPECT_TRUE(runs[0].inputs.value(0).endsWith(".doc")) << runs[0].inputs.join(' ').toStdString();
    EXPECT_TRUE(runs[0].inputs.value(1).endsWith(".odt"));
    ASSERT_EQ(runs[1].inputs.size(), 1);
    EXPECT_TRUE(runs[1].inputs[0].endsWith(".docx")) << "the finished report, laid out";
    EXPECT_EQ(versionQuestions(), 1);

    // What came back is in the report, in the fields' order.
    const auto doc = testing_support::readDocx(report);
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    const QStringList texts = doc.texts();
    const int first = int(texts.indexOf("Fundamentação da doença ocupacional"));
    const int own = int(texts.indexOf("Documento que já está em docx"));
    const int second = int(texts.lastIndexOf("Fundamentação da doença ocupacional"));
    EXPECT_TRUE(first >= 0 && first < own && own < second) << first << " " << own << " " << second;
    EXPECT_EQ(texts.filter(" 7 folhas, impressas").size(), 1) << "the stand-in's page count";

    // A second run asks nothing; a LibreOffice updated in place is asked again.
    ASSERT_EQ(run(db, {"report", "Ana Souza", "--output", report}), 0);
    EXPECT_EQ(versionQuestions(), 1);
    struct utimbuf older {
        1600000000, 1600000000
    };
    ASSERT_EQ(::utime(QFile::encodeName(program()).constData(), &older), 0);
    ASSERT_EQ(run(db, {"report", "Ana Souza", "--output", report}), 0);
    EXPECT_EQ(versionQuestions(), 2);

    // What is kept between runs is the user's alone.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(cache() + "/zentravico").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(
        ::stat(QFile::encodeName(cache() + "/zentravico/libreoffice-version.json").constData(),
               &st),
        0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(
        ::stat(QFile::encodeName(cache() + "/zentravico/libreoffice-profile").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST_F(OfficeRuns, TwoReportsAtOnceNeverUseTheKeptProfileTogether) {
    const QString first = dir.filePath("db1"), second = dir.filePath("db2");
    makeCase(first, {fixture("antigo.doc")});
    makeCase(second, {fixture("aberto.odt")});

    QProcess a, b;
    start(a, first, {"report", "Ana Souza", "--output", dir.filePath("laudo1.docx")});
    start(b, second, {"report", "Ana Souza", "--output", dir.filePath("laudo2.docx")});
    ASSERT_TRUE(a.waitForFinished(120000) && b.waitForFinished(120000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("laudo1.docx")));
    EXPECT_TRUE(QFile::exists(dir.filePath("laudo2.docx")));

    const auto runs = starts();
    ASSERT_EQ(runs.size(), 4u) << readLog(logPath()).toStdString();
    int onKept = 0;
    for (const OfficeStart& r : runs) {
        ASSERT_GT(r.ended, r.began);
        onKept += r.profile.contains("/zentravico/libreoffice-profile") ? 1 : 0;
    }
    EXPECT_GT(onKept, 0);
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t j = i + 1; j < runs.size(); ++j)
            if (runs[i].profile == runs[j].profile) {
                EXPECT_TRUE(runs[i].ended <= runs[j].began || runs[j].ended <= runs[i].began)
                    << "two LibreOffice runs on " << runs[i].profile.toStdString() << " at once";
            }
}

TEST_F(OfficeRuns, TheDesktopProgramsLibreOfficeEndsWithIt) {
    const QString db = dir.filePath("db");
    makeCase(db, {});
    QProcess desktop;
    start(desktop, db, {});
    ASSERT_TRUE(desktop.waitForStarted(20000));
    // The splash screen, the main window, then the listener in the background.
    const QString pidFile = dir.filePath("listener.pid");
    QDeadlineTimer deadline(60000);
    while (!QFile::exists(pidFile) && !deadline.hasExpired())
        QThread::msleep(50);
    QThread::msleep(100);
    const pid_t office = pid_t(readLog(pidFile).trimmed().toLongLong());
    ASSERT_GT(office, 0) << "no LibreOffice was kept warm";
    ASSERT_TRUE(alive(office));

    // Even killed outright, the program takes its LibreOffice along.
    ::kill(pid_t(desktop.processId()), SIGKILL);
    desktop.waitForFinished(10000);
    QDeadlineTimer gone(10000);
    while (alive(office) && !gone.hasExpired())
        QThread::msleep(50);
    EXPECT_FALSE(alive(office)) << "LibreOffice outlived the desktop program";
}

} // namespace
