// The kept LibreOffice profile and the LibreOffice kept warm for a session,
// with a stand-in `soffice` that writes down what it is asked.
#include "document/office.h"
#include "document/office_listener.h"
#include "document/office_profile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <unistd.h>

#include <gtest/gtest.h>

using document::office::Listener;
using document::office::Profile;

namespace {

bool alive(qint64 pid) {
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

// The program's cache folder moved into the test's own folder.
class KeptProfile : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = qgetenv("XDG_CACHE_HOME");
        hadCache_ = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("job1")) && QDir().mkpath(dir.filePath("job2")));
        // Listening: makes the pipe LibreOffice would make, notes its pid and
        // waits; converting: notes its profile and copies the input over.
        QFile f(program());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "case \"$1\" in --version) echo 'LibreOffice 7.4.7.2 40(Build:2)'; exit 0;; esac\n"
                "for a in \"$@\"; do case \"$a\" in --accept=pipe,name=*)\n"
                "  n=\"${a#--accept=pipe,name=}\"; : > \"/tmp/OSL_PIPE_$(id -u)_${n%%;*}\"\n"
                "  echo $$ > '" +
                QFile::encodeName(dir.filePath("listener.pid")) +
                "'; exec sleep 120;; esac; done\n"
                "echo \"$1\" >> '" +
                QFile::encodeName(dir.filePath("clients.log")) +
                "'\n"
                "next=; out=\n"
                "for a in \"$@\"; do\n"
                "  if [ \"$next\" = 1 ]; then out=\"$a\"; next=; continue; fi\n"
                "  case \"$a\" in --outdir) next=1;; -*|*:*) ;; *) b=$(basename \"$a\"); "
                "cp \"$a\" \"$out/${b%.*}.docx\";; esac\n"
                "done\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    void TearDown() override {
        if (hadCache_)
            qputenv("XDG_CACHE_HOME", saved_);
        else
            qunsetenv("XDG_CACHE_HOME");
    }
    QString program() const { return dir.filePath("soffice"); }
    QString job(int n) const { return dir.filePath(QStringLiteral("job%1").arg(n)); }

    QTemporaryDir dir;
    QByteArray saved_;
    bool hadCache_ = false;
};

TEST_F(KeptProfile, IsHeldByOneAtATimeAndASecondGetsAThrowawayOne) {
    Profile first = Profile::acquire(program(), job(1));
    ASSERT_TRUE(first.isValid());
    EXPECT_TRUE(first.isKept());
    EXPECT_EQ(first.path(), document::office::keptProfileFolder());
    EXPECT_TRUE(QFile::exists(first.path() + "/user/registrymodifications.xcu"));

    Profile second = Profile::acquire(program(), job(2), 200);
    ASSERT_TRUE(second.isValid());
    EXPECT_FALSE(second.isKept());
    EXPECT_TRUE(second.path().startsWith(job(2) + "/")) << second.path().toStdString();
    EXPECT_TRUE(QFile::exists(second.path() + "/user/registrymodifications.xcu"));
    EXPECT_FALSE(Profile::keptIfFree(program()).isValid());

    const QString throwaway = second.path();
    second = Profile();
    EXPECT_FALSE(QFile::exists(throwaway)) << "a throwaway profile goes with its run";
    first = Profile();
    EXPECT_TRUE(Profile::keptIfFree(program()).isKept()) << "given back, it is free again";
}

TEST_F(KeptProfile, TheListenerHoldsItTakesTheConversionsAndLeavesNothingBehind) {
    qint64 pid = 0;
    {
        Listener listener(program());
        ASSERT_TRUE(listener.start());
        ASSERT_TRUE(listener.waitUntilReady(10000));
        pid = listener.processId();
        EXPECT_TRUE(alive(pid));
        EXPECT_FALSE(Listener(program()).start()) << "one listener at a time";
        EXPECT_FALSE(Profile::keptIfFree(program()).isValid());

        // A conversion goes to the running LibreOffice, on its profile.
        QFile input(dir.filePath("antigo.doc"));
        ASSERT_TRUE(input.open(QIODevice::WriteOnly) && input.write("doc") == 3);
        input.close();
        auto converted = document::office::convert(program(), input.fileName(),
                                                   document::office::Format::Docx, job(1));
        ASSERT_TRUE(converted) << converted.error().message.toStdString();
        QFile log(dir.filePath("clients.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_EQ(log.readAll().trimmed(), listener.profileArgument().toUtf8());
    }
    EXPECT_FALSE(alive(pid)) << "the listener's LibreOffice outlived it";
    EXPECT_TRUE(Profile::keptIfFree(program()).isKept());
    const QStringList pipes =
        QDir("/tmp").entryList(QStringList{QStringLiteral("OSL_PIPE_%1_zentravico_%2_*")
                                               .arg(::getuid())
                                               .arg(QCoreApplication::applicationPid())},
                               QDir::System);
    EXPECT_EQ(pipes, QStringList());
}

} // namespace
