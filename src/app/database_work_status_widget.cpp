#include "app/database_work_status_widget.h"

#include "app/background_database_work.h"
#include "app/startup.h"
#include "forms/dialogs.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace app {

void showDatabaseWork(BackgroundDatabaseWork& work, QMainWindow& window, Session& session) {
    auto* label = new QLabel(window.statusBar());
    label->setObjectName("databaseWork");
    label->hide();
    window.statusBar()->addWidget(label, 1);
    QObject::connect(&work, &BackgroundDatabaseWork::status, label, [label](const QString& text) {
        label->setText(text);
        label->setVisible(!text.isEmpty());
    });
    QObject::connect(&work, &BackgroundDatabaseWork::damaged, &window, [&session] {
        if (session.database)
            forms::Dialogs::instance().message(readOnlyOpeningMessage(*session.database));
    });
}

} // namespace app
