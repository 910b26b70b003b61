#pragma once

#include "app/session.h"

#include <QMainWindow>

namespace app {

// The main window PRINCIPAL, hub of the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);

private:
    Session& session_;
};

} // namespace app
