#include "app/recent_cases_view.h"

#include "app/main_window.h"
#include "app/recent_cases.h"
#include "store/case_tables.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace app {

namespace {
// The remembered cases the open file still holds.
QStringList existingRecentCases(MainWindow& window) {
    QStringList names = recentCases();
    if (store::Database* db = window.session().database.get())
        if (const auto stored = store::caseNames(*db)) {
            names.erase(std::remove_if(names.begin(), names.end(),
                                       [&](const QString& n) { return !stored->contains(n); }),
                        names.end());
            return names;
        }
    return {};
}
} // namespace

void addRecentCasesMenu(QMenu* fileMenu, MainWindow& window) {
    QMenu* recent = new QMenu(QStringLiteral("Perícias &recentes"), fileMenu);
    recent->setObjectName("menuRecentes");
    fileMenu->addSeparator();
    fileMenu->addMenu(recent);
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, &window] {
        recent->clear();
        const QStringList names = existingRecentCases(window);
        for (const QString& name : names)
            QObject::connect(recent->addAction(name), &QAction::triggered, &window,
                             [&window, name] { window.openCase(name); });
        if (names.isEmpty())
            recent->addAction(QStringLiteral("(nenhuma)"))->setEnabled(false);
    });
    QAction* reopen = fileMenu->addAction(QStringLiteral("Abrir a última perícia ao iniciar"));
    reopen->setObjectName("actionReabrirUltima");
    reopen->setCheckable(true);
    reopen->setChecked(reopenLastCaseAtStart());
    QObject::connect(reopen, &QAction::toggled, reopen, &setReopenLastCaseAtStart);
    QObject::connect(&window, &MainWindow::caseChanged, recent, [&window] {
        if (window.isCaseOpen())
            rememberRecentCase(window.caseKey());
    });
}

void reopenLastCase(MainWindow& window) {
    if (!reopenLastCaseAtStart() || window.isCaseOpen())
        return;
    const QStringList names = existingRecentCases(window);
    if (!names.isEmpty())
        window.openCase(names.first());
}

} // namespace app
