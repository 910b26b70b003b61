#pragma once

#include "app/session.h"

#include <functional>

namespace forms {
class Dialogs;
}

namespace app {

// The main window's database actions, without widgets: every question and
// file choice goes through `dialogs`.

// "Cópia de segurança…": a complete copy of the database where the user chooses.
void backupOnDemand(Session& session, forms::Dialogs& dialogs);

// "Restaurar cópia…": the chosen copy replaces the database once it opened
// with the password and holds cases; the current file is kept in the backup
// folder first. `leaveCase` stores and closes the open case before that.
void restoreFromCopy(Session& session, forms::Dialogs& dialogs,
                     const std::function<void()>& leaveCase);

// "Recuperar dados…": every case that can still be read goes into a new
// database; the ones that cannot are listed.
void recoverData(Session& session, forms::Dialogs& dialogs);

} // namespace app
