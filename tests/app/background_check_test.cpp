#include "app/background_database_work.h"
#include "app/database_work_status_widget.h"
#include "main_window_fixture.h"
#include "store/database_lock.h"
#include "store/database_notes.h"
#include "store/backup.h"
#include "support/file_faults.h"

#include <QDir>

#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>

// The weekly check, a week after the last one, finds pages gone bad while the
// user is typing: the database turns read-only with the usual message, and
// what was typed stays on the screen, unsaved, for the user to decide.
TEST_F(MainWindowFixture, AFailingWeeklyCheckTurnsTheDatabaseReadOnlyAndKeepsTheTypedText) {
    testing_support::fillCases(db(), 40);
    createCase("Ana");
    auto lock = store::DatabaseLock::acquire(db().path());
    ASSERT_TRUE(lock.lock);
    session.databaseLock = std::move(lock.lock);
    const QDateTime lastCheck = QDateTime::currentDateTime();
    store::DatabaseNotes(db().path()).recordFullCheck(lastCheck);

    ASSERT_TRUE(window->openCase("Ana"));
    form().setText("campo(8)", "Dr. Paulo");
    ASSERT_TRUE(testing_support::damagePages(db().path(),
                                             QFileInfo(db().path()).size() / 1024 / 2, 3));

    app::BackgroundDatabaseWork work(session, lastCheck.addDays(8));
    app::showDatabaseWork(work, *window, session);
    QSignalSpy status(&work, &app::BackgroundDatabaseWork::status);
    QSignalSpy finished(&work, &app::BackgroundDatabaseWork::finished);
    work.start();
    ASSERT_TRUE(finished.wait(60000));
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.first()[0].toString(), "Verificando o banco de dados…");

    EXPECT_EQ(db().readOnlyReason(), store::Database::ReadOnlyReason::Damaged);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("danificado"));
    EXPECT_TRUE(dialogs.messages()[0].contains("Recuperar dados…"));
    // No copy of a damaged file.
    EXPECT_TRUE(QDir(store::backupFolderOf(db().path())).entryList({"revadiru-*"}, QDir::Files).isEmpty());

    // The typed text is still there and still marked unsaved; storing it is refused.
    EXPECT_EQ(form().text("campo(8)"), "Dr. Paulo");
    EXPECT_TRUE(form().isModified());
    EXPECT_FALSE(window->saveCase());
    EXPECT_EQ(form().text("campo(8)"), "Dr. Paulo");
    EXPECT_TRUE(form().isModified());
    // The next start checks the whole file again.
    EXPECT_FALSE(store::DatabaseNotes(db().path()).cleanClose());
}
