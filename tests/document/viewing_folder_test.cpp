// Folders of documents handed to the word processor: private, kept while the
// run lives and while the word processor holds them, then cleaned.
#include "document/work_folder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ViewingFolders : public ::testing::Test {
protected:
    void SetUp() override { qputenv("TMPDIR", tmp.path().toUtf8()); }
    void TearDown() override { qputenv("TMPDIR", previousTmp); }

    // A viewing folder as a run of `pid` left it, its letter last changed `age` days ago.
    QString leftover(const QString& name, int ageDays, const QString& lock = {}) {
        const QString folder = document::privateTemporaryRoot() + "/" + name;
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const QString& file : QStringList{"Aceite da perícia - Ana.docx", lock}) {
            if (file.isEmpty())
                continue;
            QFile f(folder + "/" + file);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.flush(); // before the time is set, or closing sets it again
            EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-ageDays),
                                      QFileDevice::FileModificationTime));
            f.close();
        }
        return folder;
    }

    QTemporaryDir tmp;
    QByteArray previousTmp = qgetenv("TMPDIR");
};

// No process has this id (above any pid_max).
const QString deadRun = QStringLiteral("2147483600");

} // namespace

TEST_F(ViewingFolders, NewFolderIsPrivateAndOutlivesTheCall) {
    const QString folder = document::newViewingFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(QDir(folder).dirName().startsWith(
        "view-" + QString::number(QCoreApplication::applicationPid()) + "-"));
    EXPECT_EQ(QFile::permissions(folder).toInt() & 0x0077, 0);
    EXPECT_NE(document::newViewingFolder(), folder);
}

TEST_F(ViewingFolders, CleanedOnlyWhenTheRunIsOverTheDocumentClosedAndAWeekOld) {
    const QString old = leftover("view-" + deadRun + "-aaaaaa", 8);
    const QString recent = leftover("view-" + deadRun + "-bbbbbb", 2);
    const QString open =
        leftover("view-" + deadRun + "-cccccc", 8, ".~lock.Aceite da perícia - Ana.docx#");
    const QString running =
        leftover("view-" + QString::number(QCoreApplication::applicationPid()) + "-dddddd", 30);
    const QString job = leftover("job-" + deadRun + "-eeeeee", 0);
    document::removeLeftoverWorkFolders();
    EXPECT_FALSE(QDir(old).exists());
    EXPECT_TRUE(QDir(recent).exists());
    EXPECT_TRUE(QDir(open).exists());
    EXPECT_TRUE(QDir(running).exists());
    EXPECT_FALSE(QDir(job).exists()); // a killed run's scratch goes at once
}
