/*
 * Tests the agenda actions on the main window. The panel action appears in both the agenda menu
 * and the agenda toolbar, opens a panel window, and double-clicking an upcoming row opens that
 * row's case. The panel shows at start only when its setting is on. The calendar export writes an
 * .ics file listing the scheduled case. Each test uses HubFixture's window, database session and
 * scripted dialogs, whose queued files answer the save questions.
 */
#include "app/practice_actions_window.h"
#include "hub_fixture.h"
#include "scheduling/panel_output.h"
#include "scheduling/panel_window.h"
#include "scheduling/practice_settings.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>

using PracticeActionsTest = HubFixture;

namespace {
// Finds an action by object name anywhere under the window and returns null when none matches, so
// each caller asserts before use.
QAction* action(app::MainWindow& w, const char* name) {
    return w.findChild<QAction*>(QString::fromLatin1(name));
}
} // namespace

TEST_F(PracticeActionsTest, PanelFromTheMenuAndToolBarOpensACase) {
    // Setting Bruno's date two days ahead places his case in the Upcoming section, where the check
    // below expects exactly one row.
    ASSERT_TRUE(session.database->update("Agenda", "Bruno Reis",
                                         {{"data", QDate::currentDate().addDays(2)}}));
    QAction* panel = action(*window, "actionPainel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(window->findChild<QMenu*>("menuAgenda")->actions().contains(panel));
    EXPECT_TRUE(window->findChild<QToolBar*>("toolBarAgenda")->actions().contains(panel));
    panel->trigger();
    auto* shown = window->findChild<scheduling::PanelWindow*>();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    QTableWidget* upcoming = shown->table(scheduling::PanelSection::Upcoming);
    ASSERT_EQ(upcoming->rowCount(), 1);
    // The signal is emitted directly instead of simulating mouse input; afterwards the open case
    // must be the one in that row.
    emit upcoming->itemDoubleClicked(upcoming->item(0, 3));
    EXPECT_TRUE(window->isCaseOpen());
    EXPECT_EQ(window->caseKey(), "Bruno Reis");
}

TEST_F(PracticeActionsTest, ShownAtStartOnlyWhenTheSettingIsOn) {
    // Both values run against the same window; with the setting off, the check passes if no panel
    // exists or if it is hidden.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        scheduling::setShowPanelAtStart(on);
        app::showPanelAtStart(*window);
        auto* shown = window->findChild<scheduling::PanelWindow*>();
        EXPECT_EQ(shown && shown->isVisible(), on);
    }
    // Leaves the setting on once the loop is done, so it does not stay at whatever value the last
    // iteration set.
    scheduling::setShowPanelAtStart(true);
}

TEST_F(PracticeActionsTest, CalendarExportFromTheMenu) {
    // A date of tomorrow at 9:00 makes the case count as one event from today onward, which the
    // message check below expects.
    ASSERT_TRUE(session.database->update(
        "Agenda", "Ana Lima", {{"data", QDate::currentDate().addDays(1)}, {"hora", QTime(9, 0)}}));
    QTemporaryDir dir;
    const QString path = dir.filePath("pericias.ics");
    // The scripted dialogs give this path as the answer when the export asks where to save.
    dialogs.files.push_back(path);
    QAction* calendar = action(*window, "actionAgendaIcs");
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->text(), "Exportar agenda para calendário (.ics)…");
    calendar->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("SUMMARY:Perícia: Ana Lima\r\n"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains("1 evento a partir de hoje")) << dialogs.messages().first().toStdString();
}
