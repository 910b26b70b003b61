#include "store/session.h"

#include "store/database_notes.h"

namespace store {

Session::~Session() {
    if (!database) {
        databaseLock.reset();
        return;
    }
    const QString path = database->path();
    const Database::ReadOnlyReason reason = database->readOnlyReason();
    database.reset();
    if (databaseLock) {
        if (reason == Database::ReadOnlyReason::None)
            DatabaseNotes(path).recordCleanClose();
        else if (reason == Database::ReadOnlyReason::Damaged)
            DatabaseNotes(path).forgetCleanClose();
    }
    databaseLock.reset();
}

} // namespace store
