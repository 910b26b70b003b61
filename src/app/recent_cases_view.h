#pragma once

class QMenu;

namespace app {

class MainWindow;

// Adds "Perícias recentes" (the last ten cases opened that the file still
// holds) and "Abrir a última perícia ao iniciar" to `fileMenu`; every case the
// window opens is remembered.
void addRecentCasesMenu(QMenu* fileMenu, MainWindow& window);

// At start: opens the last case when the user asked for it and the file holds it.
void reopenLastCase(MainWindow& window);

} // namespace app
