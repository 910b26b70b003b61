/*
 * Exercises the automatic copy of the database by calling store::makeAutomaticCopy with an
 * explicit time, so each test can step a clock of its own. Folder ties together a temporary
 * database, a cancel flag shared with every copy it starts, and a listing of the copy files in the
 * backup folder. The tests check when a copy is due, that a cancelled copy leaves no file, and
 * that saves go on during a background copy. They also check that low disk space is reported once
 * by the background worker and by the backup command. Each copy's contents are read back by
 * opening it read-only and listing its cases.
 */
#include "app/background_database_work.h"
#include "app/case_schema.h"
#include "store/automatic_copy.h"
#include "store/backup.h"
#include "store/case_tables.h"
#include "store/database_notes.h"
#include "support/command_runner.h"
#include "support/file_faults.h"
#include "support/temp_db.h"
#include "support/tiny_disk.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStorageInfo>

#include <gtest/gtest.h>

using store::AutomaticCopy;
using testing_support::testPassword;

namespace {

using Outcome = AutomaticCopy::Outcome;

// Fixed reference time, so outcomes never depend on the real clock; every step below is an offset
// from it.
const QDateTime monday(QDate(2026, 12, 14), QTime(9, 0));

// Each Folder owns a fresh database; cancel is passed by reference, so setting it while a copy
// runs is seen by that copy.
struct Folder {
    testing_support::TempDatabase t;
    std::atomic<bool> cancel{false};

    // The copy is given the open database's write gate and the shared cancel flag, plus the time
    // it should take as now.
    AutomaticCopy copyAt(const QDateTime& when) {
        return store::makeAutomaticCopy(t.path(), testPassword, *t.db->writeGate(), cancel, when);
    }
    // Only files matching the copy name pattern count. QDir sorts by name by default, which the
    // clock test relies on when it takes the first entry.
    QStringList files() const {
        return QDir(store::backupFolderOf(t.path())).entryList({"revadiru-*"}, QDir::Files);
    }
    // ASSERT_TRUE in a void helper returns only from the helper, so a failed case creation is
    // recorded but the calling test carries on.
    void edit(const QString& name) { ASSERT_TRUE(store::createCase(*t.db, name)); }
};

// Read-only opening keeps the check from changing the copy. A copy that fails to open yields a
// one-item sentinel list, so the comparison fails with a readable value instead of dereferencing
// nothing.
QStringList casesIn(const QString& copy) {
    auto db = store::Database::open(copy, testPassword, app::caseSchema(),
                                    store::Database::OpenMode::ReadOnly);
    return db ? *store::caseNames(**db) : QStringList{"(não abriu)"};
}

} // namespace

TEST(AutomaticCopy, AtMostOneADayAndOnlyAfterAChange) {
    Folder f;
    f.edit("Ana");
    struct Step {
        const char* what;
        QDateTime when;
        const char* editFirst; // a case stored before, or nothing
        Outcome expected;
    };
    // Rule traced here: a copy needs a change since the last copy and a later day. The second
    // step's edit on the same day gives NotDue, but that edit still makes the third step due with
    // no new edit.
    const Step steps[] = {
        {"first start", monday, nullptr, Outcome::Made},
        {"same day, changed", monday.addSecs(3600), "Bia", Outcome::NotDue},
        {"next day, changed since the copy", monday.addDays(1), nullptr, Outcome::Made},
        {"day after, nothing changed", monday.addDays(2), nullptr, Outcome::NotDue},
        {"a week later, changed", monday.addDays(7), "Caio", Outcome::Made},
    };
    // File names of the copies made, in step order; they must equal the name-sorted folder
    // listing.
    QStringList made;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.editFirst)
            f.edit(step.editFirst);
        const AutomaticCopy c = f.copyAt(step.when);
        ASSERT_EQ(c.outcome, step.expected) << c.message.toStdString();
        if (c.outcome == Outcome::Made)
            made << QFileInfo(c.path).fileName();
    }
    EXPECT_EQ(f.files(), made);
    // The last copy holds all three cases, including the one stored on the day no copy was made.
    EXPECT_EQ(casesIn(QDir(store::backupFolderOf(f.t.path())).filePath(made.last())),
              (QStringList{"Ana", "Bia", "Caio"}));
}

// The clock was set back a month: copies go on, and the newest (named with
// the earlier date) is the one kept as newest.
TEST(AutomaticCopy, GoesOnWhenTheClockWasSetBack) {
    Folder f;
    f.edit("Ana");
    ASSERT_EQ(f.copyAt(monday).outcome, Outcome::Made);
    f.edit("Bia");
    // A time a month before the existing copy, with a change since it.
    const AutomaticCopy back = f.copyAt(monday.addMonths(-1));
    ASSERT_EQ(back.outcome, Outcome::Made) << back.message.toStdString();
    EXPECT_EQ(f.files().size(), 2);
    EXPECT_EQ(f.files().first(), QFileInfo(back.path).fileName()); // it sorts first by name
    EXPECT_EQ(casesIn(back.path), (QStringList{"Ana", "Bia"}));
    f.edit("Caio");
    // One day after the set-back time, with a change, copies again. Were the later-dated copy
    // still the reference, this time would fall before it.
    const AutomaticCopy next = f.copyAt(monday.addMonths(-1).addDays(1));
    ASSERT_EQ(next.outcome, Outcome::Made);
    EXPECT_TRUE(QFileInfo::exists(next.path));
}

// Closing the program in the middle of a copy: nothing is left under a
// copy's name, nor the partial file.
TEST(AutomaticCopy, ACopyStoppedHalfWayLeavesNoFile) {
    Folder f;
    // Enough cases that the copy reports progress more than once before finishing.
    testing_support::fillCases(*f.t.db, 120);
    int steps = 0;
    const AutomaticCopy c = store::makeAutomaticCopy(
        f.t.path(), testPassword, *f.t.db->writeGate(), f.cancel, monday, [&](int percent) {
            ++steps;
            EXPECT_LT(percent, 100);
            f.cancel = true; // the program is closing
        });
    EXPECT_EQ(c.outcome, Outcome::Stopped);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(f.files().isEmpty()) << f.files().join(' ').toStdString();
    // The next start copies normally.
    f.cancel = false;
    // A minute later on the same day a copy is still made, because the stopped one left no copy to
    // count.
    EXPECT_EQ(f.copyAt(monday.addSecs(60)).outcome, Outcome::Made);
}

// A copy in the background while the program saves: the saves go through,
// and the copy holds every case stored before it began.
TEST(AutomaticCopy, SavesGoOnWhileTheCopyRuns) {
    Folder f;
    testing_support::fillCases(*f.t.db, 120);
    AutomaticCopy c;
    // The copy runs on its own thread while this thread stores five more cases through the same
    // database.
    std::thread copying([&] {
        c = store::makeAutomaticCopy(f.t.path(), testPassword, *f.t.db->writeGate(), f.cancel,
                                     monday);
    });
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(store::createCase(*f.t.db, QStringLiteral("Durante %1").arg(i)));
    copying.join();
    ASSERT_EQ(c.outcome, Outcome::Made) << c.message.toStdString();
    // At least the 120 cases stored before the copy began; the five saved meanwhile may or may not
    // be in it.
    EXPECT_GE(casesIn(c.path).size(), 120);
}

TEST(AutomaticCopy, LowDiskMakesNoCopyAndSaysSoOnce) {
    testing_support::TinyDisk disk(1536);
    // Without a mountable tmpfs the small disk cannot exist, so the test is skipped rather than
    // failed.
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    app::Session session;
    session.databasePassword = testPassword;
    const QString path = disk.path("revadiru.mdb");
    {
        auto db = store::Database::open(path, testPassword, app::caseSchema(),
                                        store::Database::OpenMode::CreateNew);
        ASSERT_TRUE(db);
        testing_support::fillCases(**db, 100);
    }
    // Precondition: free space is under twice the database size, the situation this test is about.
    ASSERT_GT(QFileInfo(path).size() * 2, QStorageInfo(disk.path("")).bytesAvailable());
    // The session holds the file lock and an open database, as the desktop program would, and the
    // worker takes its work from it.
    auto lock = store::DatabaseLock::acquire(path);
    ASSERT_TRUE(lock.lock);
    session.databaseLock = std::move(lock.lock);
    session.database = std::move(*store::Database::open(path, testPassword, app::caseSchema()));
    // Recording a full check at the same time leaves the copy as the only due work, so every
    // status message comes from it.
    store::DatabaseNotes(path).recordFullCheck(monday); // the weekly check is not due

    app::BackgroundDatabaseWork work(session, monday);
    QSignalSpy status(&work, &app::BackgroundDatabaseWork::status);
    QSignalSpy finished(&work, &app::BackgroundDatabaseWork::finished);
    work.start();
    ASSERT_TRUE(finished.wait(60000));
    QStringList said;
    for (const auto& s : status)
        said << s[0].toString();
    // Exactly one status message, the low-disk one, so it is said once and nothing else is
    // reported.
    EXPECT_EQ(said, QStringList{store::lowDiskMessage});
    EXPECT_EQ(said.first(),
              "Pouco espaço em disco: a cópia de segurança automática não foi feita.");
    // No copy file is left in the backup folder.
    EXPECT_TRUE(QDir(store::backupFolderOf(path)).entryList({"revadiru-*"}, QDir::Files).isEmpty());
}

TEST(AutomaticCopy, BackupCommandSaysWhenTheDiskIsFull) {
    testing_support::TinyDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    testing_support::TempDatabase t;
    testing_support::fillCases(*t.db, 60);
    // Closing the database lets the command subprocess open it.
    t.db.reset();
    // Fills the small disk before the backup is written to it.
    disk.fill();
    const auto r = testing_support::command(t.folder(), {"backup", disk.path("copia.mdb")});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("Não há espaço em disco")) << r.err.toStdString();
    // The failed backup leaves no destination file behind.
    EXPECT_FALSE(QFileInfo::exists(disk.path("copia.mdb")));
}
