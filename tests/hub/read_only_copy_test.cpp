// A second copy of the program, opened while another one holds the database,
// shows that nothing it does is stored.
#include "app/case_status_widget.h"
#include "app/hub_window.h"
#include "app/principal_screen.h"
#include "app/startup.h"
#include "exams/exam_window.h"
#include "scheduling/scheduling_window.h"
#include "forms/placed_window.h"
#include "store/case_tables.h"
#include "store/database_lock.h"
#include "support/file_faults.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString ana = QStringLiteral("Ana Lima");

// Walks up from w through its parents, stopping at the top-level window. Returns true as soon as
// an ancestor is one of the three scroll areas named here, since the navigation widgets inside
// them stay usable in a read-only copy.
bool onNavigationPage(const QWidget* w) {
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->objectName() == "Frame1.scroll" || w->objectName() == "Frame55.scroll" ||
            w->objectName() == "Seletor.scroll")
            return true;
    return false;
}

// Every field outside the navigation pages of `window` shows read-only.
void expectFieldsReadOnly(QWidget* window) {
    // Counts every field checked, so the final check fails if the search found too few widgets.
    // The read-only checks alone would pass on an empty window.
    int fields = 0;
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        if (!onNavigationPage(e)) {
            ++fields;
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        }
    for (QPlainTextEdit* e : window->findChildren<QPlainTextEdit*>())
        if (!onNavigationPage(e)) {
            ++fields;
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        }
    // Combo boxes, checkboxes and radio buttons are expected to be disabled rather than read-only,
    // because the line and text edit read-only flag used above does not apply to them.
    for (QWidget* w : window->findChildren<QWidget*>())
        if ((qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
             qobject_cast<QRadioButton*>(w)) &&
            !onNavigationPage(w)) {
            ++fields;
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
    EXPECT_GT(fields, 20);
}

struct ReadOnlyCopy : ::testing::Test {
    testing_support::TempDatabase tmp;
    testing_support::ScriptedDialogs dialogs;
    // Holds the database lock for the whole test, as another running program would, so the session
    // opens as a read-only copy.
    store::DatabaseLock::Attempt other; // the program that holds the database
    app::Session session;
    std::unique_ptr<app::MainWindow> window;
    std::unique_ptr<app::Hub> hub;
    // File hash taken before the session opens; TearDown compares against it to show the copy
    // stored nothing.
    QByteArray before;

    void SetUp() override {
        ASSERT_TRUE(tmp.db);
        ASSERT_TRUE(store::createCase(*tmp.db, ana));
        // Drops the fixture's own database handle before the lock is acquired on the same file.
        tmp.db.reset();
        other = store::DatabaseLock::acquire(tmp.path());
        ASSERT_TRUE(other.lock);
        before = testing_support::fileHash(tmp.path());
        qputenv("ZENTRAVICO_DB_PASSWORD", testing_support::testPassword.toUtf8());
        ASSERT_TRUE(app::openSessionDatabase(session, tmp.folder(), dialogs));
        // heldBy is set because the lock is taken; its user and host appear in the tool tips
        // checked in the test.
        ASSERT_TRUE(session.heldBy);
        forms::forgetPlaces();
        window = std::make_unique<app::MainWindow>(session);
        hub = std::make_unique<app::Hub>(*window, session);
        window->show();
        window->setWindowState(Qt::WindowNoState);
        window->resize(1280, 860);
        window->openCase(ana);
        QApplication::processEvents();
    }
    // Window and hub are destroyed before the session's database is released, and only then is the
    // file hashed. This lets anything written on close or on release show up in the comparison.
    void TearDown() override {
        window->close();
        hub.reset();
        window.reset();
        session.database.reset();
        EXPECT_EQ(testing_support::fileHash(tmp.path()), before);
    }
};

} // namespace

TEST_F(ReadOnlyCopy, TitleFieldsAndWritingActionsSayItIsReadOnly) {
    EXPECT_TRUE(window->windowTitle().startsWith("ZENTRAVICO — Ana Lima"));
    EXPECT_TRUE(window->windowTitle().endsWith(" — somente leitura"));
    expectFieldsReadOnly(window.get());
    // The chapters can still be browsed.
    for (QRadioButton* chapter : window->findChildren<QRadioButton*>())
        if (onNavigationPage(chapter))
            EXPECT_TRUE(chapter->isEnabled());

    // Each disabled writing action must name the holder's user and host in its tool tip.
    const QString who = QStringLiteral("aberto no programa ZENTRAVICO de %1 em %2")
                            .arg(session.heldBy->user, session.heldBy->host);
    for (const char* name : {"actionSave", "actionRestore", "actionRename"}) {
        SCOPED_TRACE(name);
        QAction* action = window->findChild<QAction*>(name);
        ASSERT_TRUE(action);
        EXPECT_FALSE(action->isEnabled());
        EXPECT_TRUE(action->toolTip().contains(who)) << action->toolTip().toStdString();
    }
    QPushButton* newCase = window->topButton("Command3");
    EXPECT_FALSE(newCase->isEnabled());
    EXPECT_TRUE(newCase->toolTip().startsWith("Somente leitura"));
    // Reading actions stay.
    for (const char* name : {"actionBackup", "actionRecover"})
        EXPECT_TRUE(window->findChild<QAction*>(name)->isEnabled()) << name;

    // Whatever changes the form, the unsaved marker never shows.
    window->form().setText("campo(2)", "01/01/1970");
    // Editing a field in the read-only copy must leave the unsaved marker hidden and the status
    // showing "Somente leitura".
    EXPECT_FALSE(window->caseStatus().markerShown());
    EXPECT_EQ(window->caseStatus().savedText(), "Somente leitura");

    // An examination window and the scheduling window opened later are read-only too.
    window->hooks().examine(QStringLiteral("OMBROS"));
    QWidget* exam = hub->examWindows().window(QStringLiteral("OMBROS"));
    ASSERT_TRUE(exam);
    expectFieldsReadOnly(exam);
    exam->close();
    window->hooks().scheduling();
    QWidget* agenda = hub->scheduling().window();
    ASSERT_TRUE(agenda);
    expectFieldsReadOnly(agenda);
    agenda->close();

    // The case list keeps its filters but cannot delete.
    QTimer::singleShot(0, [&] {
        QWidget* list = QApplication::activeModalWidget();
        ASSERT_TRUE(list);
        auto* remove = list->findChild<QPushButton*>("EXCLUIR");
        ASSERT_TRUE(remove);
        EXPECT_FALSE(remove->isEnabled());
        EXPECT_TRUE(remove->toolTip().startsWith("Somente leitura"));
        EXPECT_FALSE(list->findChild<QLineEdit*>("busca")->isReadOnly());
        static_cast<QDialog*>(list)->reject();
    });
    hub->showCaseList();

    // Screenshots go to ZV_SCREENS_DIR when it is set, otherwise to a screens folder beside the
    // build's bin directory.
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    QDir().mkpath(folder);
    // The claimant's identification: lists and fields, shown read-only.
    window->form().choose(QString::fromLatin1(app::chapterOptions[1].option));
    window->raise();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir(folder).filePath("copia_somente_leitura.png")));

    // Leaving the case and closing say nothing: there is nothing to store.
    const auto shownBefore = dialogs.shown.size();
    window->leaveCase();
    EXPECT_TRUE(window->windowTitle().endsWith(" — somente leitura"));
    EXPECT_EQ(dialogs.shown.size(), shownBefore);
}
