#pragma once

#include "app/main_window.h"

#include <QObject>

#include <memory>

namespace scheduling {
class SchedulingHost;
}

namespace app {

// Connects the main window to the windows of other modules that it opens:
// the scheduling screen (one of the case's dependent screens) and the case
// list. Must be destroyed before the main window.
class Hub : public QObject {
    Q_OBJECT
public:
    Hub(MainWindow& window, Session& session);
    ~Hub() override;

    scheduling::SchedulingHost& scheduling() { return *scheduling_; }

    // "LISTA DE PERÍCIAS": stores a loaded scheduling screen first, then shows
    // the list, modal.
    void showCaseList();

private:
    class SchedulingScreen;

    MainWindow& window_;
    Session& session_;
    std::unique_ptr<scheduling::SchedulingHost> scheduling_;
    std::unique_ptr<SchedulingScreen> schedulingScreen_;
};

} // namespace app
