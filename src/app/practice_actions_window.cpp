/*
 * Adds the practice's agenda actions to the main window and carries them out. The constructor
 * builds two actions, puts both in the "Agenda" menu and only the panel action on a fixed tool
 * bar. The object is a child of the window, so installPracticeActions finds an existing one among
 * the window's direct children instead of adding a second menu. showPanel builds the panel window
 * once and reuses it, and exportCalendar writes the session database's agenda to a chosen .ics
 * file. Both tell the user when no database is open.
 */
#include "app/practice_actions_window.h"

#include "app/main_window.h"
#include "forms/dialogs.h"
#include "scheduling/agenda_calendar.h"
#include "scheduling/panel_window.h"
#include "scheduling/practice_settings.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace app {

namespace {
const QString noDatabase = QStringLiteral("Nenhum banco de dados está aberto.");
}

// Parented to the window, the object lives as long as the window does and can be found again with
// findChild.
PracticeActions::PracticeActions(MainWindow& window, Session& session)
    : QObject(&window)
    , window_(window)
    , session_(session) {
    setObjectName("practiceActions");
    auto* showing = new QAction(QStringLiteral("PAINEL"), this);
    showing->setObjectName("actionPainel");
    showing->setToolTip(
        QStringLiteral("Próximas perícias, laudos a entregar e honorários a receber"));
    connect(showing, &QAction::triggered, this, [this] { showPanel(); });
    auto* calendar =
        new QAction(QStringLiteral("Exportar agenda para calendário (.ics)…"), this);
    calendar->setObjectName("actionAgendaIcs");
    connect(calendar, &QAction::triggered, this, [this] { exportCalendar(); });

    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("A&genda"));
    menu->setObjectName("menuAgenda");
    menu->addAction(showing);
    menu->addAction(calendar);
    QToolBar* bar = window.addToolBar(QStringLiteral("Agenda"));
    bar->setObjectName("toolBarAgenda");
    bar->setMovable(false);
    bar->addAction(showing);
}

scheduling::PanelWindow* PracticeActions::showPanel() {
    if (!session_.database) {
        forms::Dialogs::instance().message(noDatabase);
        return nullptr;
    }
    // panel_ is a QPointer, so once the panel window is destroyed it reads null and a fresh panel
    // is built; otherwise the existing panel only refreshes its data.
    if (!panel_)
        panel_ = new scheduling::PanelWindow(
            session_.database.get(),
            {[this](const QString& key) {
                // Picking a case in the panel opens it only when it is not already the open, shown
                // case, because openCase returns false for the key that is already open. In both
                // cases the main window comes to the front.
                if (window_.caseKey() != key || !window_.isCaseOpen())
                    window_.openCase(key);
                window_.raise();
                window_.activateWindow();
            }},
            &window_);
    else
        panel_->refresh();
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    return panel_;
}

scheduling::PanelWindow* PracticeActions::panel() const {
    return panel_;
}

bool PracticeActions::exportCalendar() {
    forms::Dialogs& dialogs = forms::Dialogs::instance();
    if (!session_.database) {
        dialogs.message(noDatabase);
        return false;
    }
    // The suggested file is pericias.ics in the home folder; a cancelled dialog gives no path, and
    // nothing is written.
    const auto path = dialogs.saveFile(QStringLiteral("Exportar agenda para calendário"),
                                       QStringLiteral("Calendário iCalendar (*.ics)"),
                                       QDir::home().filePath(QStringLiteral("pericias.ics")));
    if (!path)
        return false;
    const scheduling::CalendarExport written =
        scheduling::exportCalendar(*session_.database, QDate::currentDate(), *path);
    if (!written.saved) {
        dialogs.message(written.saved.message());
        return false;
    }
    dialogs.message(QStringLiteral("Agenda gravada em \"%1\": %2 a partir de hoje. "
                                   "Importe o arquivo no calendário do computador ou do celular; "
                                   "importá-lo de novo atualiza os mesmos eventos.")
                        .arg(QDir::toNativeSeparators(*path))
                        .arg(scheduling::eventCountText(written.events)));
    return true;
}

PracticeActions& installPracticeActions(MainWindow& window, Session& session) {
    if (auto* existing = window.findChild<PracticeActions*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new PracticeActions(window, session);
}

void showPanelAtStart(MainWindow& window) {
    if (!scheduling::showPanelAtStart())
        return;
    // Does nothing when the actions were never installed or no database is open.
    if (auto* actions = window.findChild<PracticeActions*>(QString(), Qt::FindDirectChildrenOnly);
        actions && window.session().database)
        actions->showPanel();
}

} // namespace app
