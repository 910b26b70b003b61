#pragma once

#include "app/session.h"

class QMainWindow;

namespace app {

class BackgroundDatabaseWork;

// The background database work in `window`'s status bar ("Verificando o banco
// de dados…", the copy's progress, a copy not made), and the message of a
// damaged file found by it: the same as when the check at opening finds one.
void showDatabaseWork(BackgroundDatabaseWork& work, QMainWindow& window, Session& session);

} // namespace app
