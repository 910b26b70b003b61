#pragma once

#include "store/database.h"

#include <QString>

namespace forms {
class Dialogs;
}

namespace app {

// At start-up, before any window: the edit journal a run left behind when it
// ended without storing them (a crash, a power cut, a killed program). Says
// whose edits and which screens were recovered and asks whether to keep or
// discard them; nothing is applied without that answer. Kept edits are
// written into their rows in one transaction. A journal of another database,
// or one that cannot be read, is set aside and reported, never applied.
// Returns the case whose edits were kept (to open), or "".
QString recoverEdits(store::Database& db, const QString& password, forms::Dialogs& dialogs);

// "Foram recuperadas alterações não salvas de <claimant>: <screens>."
QString recoveredEditsMessage(const QString& claimant, const QStringList& screens);

} // namespace app
