#include "app/case_schema.h"
#include "app/startup.h"
#include "store/case_tables.h"
#include "store/database_lock.h"
#include "support/file_faults.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using testing_support::ScriptedDialogs;
using testing_support::testPassword;

namespace {

// A database the desktop program used and closed cleanly, then damaged in
// its middle pages (a failing disk): only SQLite's full check finds it, so a
// start that opens it read-write did not run the check.
struct UsedDatabase {
    QTemporaryDir dir;
    UsedDatabase() {
        qputenv("ZENTRAVICO_DB_PASSWORD", testPassword.toUtf8());
        {
            auto db = store::Database::open(path(), testPassword, app::caseSchema(),
                                            store::Database::OpenMode::CreateNew);
            EXPECT_TRUE(db);
            testing_support::fillCases(**db, 40);
        }
        ScriptedDialogs dialogs;
        app::Session session; // a first run: full check, then a clean close
        EXPECT_TRUE(app::openSessionDatabase(session, dir.path(), dialogs));
        EXPECT_FALSE(session.database->isReadOnly());
    }
    QString path() const { return QDir(dir.path()).filePath("revadiru.mdb"); }

    // Damages pages in the middle; `keepTime` puts the modification time back,
    // as when the disk itself goes bad.
    void damage(bool keepTime) const {
        struct stat before;
        ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &before), 0);
        ASSERT_TRUE(testing_support::damagePages(path(), QFileInfo(path()).size() / 1024 / 2, 3));
        if (keepTime) {
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path()).constData(), times, 0), 0);
        }
    }
    // What a program killed while it had the database open leaves behind.
    void leaveKilledProgramsLock() const {
        QFile lock(store::DatabaseLock::lockPath(path()));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("user=perito\nhost=consultorio\npid=999999\n");
    }
};

} // namespace

TEST(StartCheck, FullCheckOnlyAfterAnUncleanEndOrAChangeElsewhere) {
    struct Case {
        const char* what;
        bool killed;
        bool keepTime;
        bool fullCheck;
    };
    const Case cases[] = {
        {"clean previous end, file as left", false, true, false},
        {"previous run killed", true, true, true},
        {"file changed outside the program", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UsedDatabase used;
        used.damage(c.keepTime);
        if (c.killed)
            used.leaveKilledProgramsLock();
        ScriptedDialogs dialogs;
        app::Session session;
        ASSERT_TRUE(app::openSessionDatabase(session, used.dir.path(), dialogs));
        if (c.fullCheck) {
            EXPECT_EQ(session.database->readOnlyReason(), store::Database::ReadOnlyReason::Damaged);
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages()[0].contains("Recuperar dados…"));
        } else {
            EXPECT_FALSE(session.database->isReadOnly());
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
        }
    }
}

// After a run that found the file damaged, the next start checks it again,
// even when nothing touched the file since.
TEST(StartCheck, ADamagedFileIsCheckedAgainAtTheNextStart) {
    UsedDatabase used;
    used.damage(false);
    ScriptedDialogs dialogs;
    {
        app::Session session;
        ASSERT_TRUE(app::openSessionDatabase(session, used.dir.path(), dialogs));
        ASSERT_EQ(session.database->readOnlyReason(), store::Database::ReadOnlyReason::Damaged);
    }
    app::Session again;
    ASSERT_TRUE(app::openSessionDatabase(again, used.dir.path(), dialogs));
    EXPECT_EQ(again.database->readOnlyReason(), store::Database::ReadOnlyReason::Damaged);
}
