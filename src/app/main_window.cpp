#include "app/main_window.h"

#include <QLabel>

namespace app {

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent)
    , session_(session) {
    setObjectName("PRINCIPAL");
    setWindowTitle("ZENTRAVICO");
    auto* label = new QLabel(session_.database
                                 ? QStringLiteral("Banco de dados: %1").arg(session_.databaseFolder)
                                 : QStringLiteral("Nenhum banco de dados aberto."),
                             this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(1024, 720);
}

} // namespace app
