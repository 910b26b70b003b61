#include "store/session.h"

#include "store/database_notes.h"

namespace store {

namespace {

void closeDatabase(Session& s) {
    if (!s.database) {
        s.databaseLock.reset();
        return;
    }
    const QString path = s.database->path();
    const Database::ReadOnlyReason reason = s.database->readOnlyReason();
    s.database.reset();
    if (s.databaseLock) {
        if (reason == Database::ReadOnlyReason::None)
            DatabaseNotes(path).recordCleanClose();
        else if (reason == Database::ReadOnlyReason::Damaged)
            DatabaseNotes(path).forgetCleanClose();
    }
    s.databaseLock.reset();
}

} // namespace

Session::~Session() {
    closeDatabase(*this);
}

Session& Session::operator=(Session&& other) {
    if (this == &other)
        return *this;
    closeDatabase(*this);
    programFolder = std::move(other.programFolder);
    databaseFolder = std::move(other.databaseFolder);
    databasePassword = std::move(other.databasePassword);
    databaseLock = std::move(other.databaseLock);
    heldBy = std::move(other.heldBy);
    database = std::move(other.database);
    endOnClose = other.endOnClose;
    skipSaveOnClose = other.skipSaveOnClose;
    schedulingOpen = other.schedulingOpen;
    return *this;
}

} // namespace store
