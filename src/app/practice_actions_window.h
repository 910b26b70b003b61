#pragma once

#include <QPointer>
#include <QObject>

#include "app/session.h"

namespace scheduling {
class PanelWindow;
}

namespace app {

class MainWindow;

// The practice's own actions on the main window: the menu "Agenda" and a
// tool bar with "PAINEL" (the panel window, not modal) and "Exportar agenda
// para calendário (.ics)…".
class PracticeActions : public QObject {
    Q_OBJECT
public:
    PracticeActions(MainWindow& window, Session& session);

    scheduling::PanelWindow* showPanel();
    scheduling::PanelWindow* panel() const;
    // Asks where, then writes the calendar from today on; false when nothing was written.
    bool exportCalendar();

private:
    MainWindow& window_;
    Session& session_;
    QPointer<scheduling::PanelWindow> panel_;
};

// Adds the actions to the main window (once).
PracticeActions& installPracticeActions(MainWindow& window, Session& session);
// At start-up, after the main window is shown: the panel when the setting
// "Mostrar o painel ao iniciar" is on and a database is open.
void showPanelAtStart(MainWindow& window);

} // namespace app
