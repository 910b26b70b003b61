#pragma once

#include "store/database.h"
#include "store/database_lock.h"

#include <QString>

#include <memory>
#include <optional>

namespace store {

// What start-up finds and keeps for the whole run: the database folder
// (empty when none was found), the password, and the one open connection.
// Every window below the program's own start-up uses it, so it lives here.
struct Session {
    Session() = default;
    // Closes the database, notes how this program left the file when it
    // held it for editing (so the next start can tell a clean end from a
    // crash or a change made elsewhere), then lets go of the lock.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Closes this session's database as the destructor does, then takes `other`'s.
    Session& operator=(Session&& other);

    QString programFolder;
    QString databaseFolder;
    QString databasePassword;
    // This program's hold on the database for editing; null when another
    // program holds it (the database is then open read-only).
    std::unique_ptr<DatabaseLock> databaseLock;
    // The program that holds it, when that is why it is open read-only.
    std::optional<LockHolder> heldBy;
    std::unique_ptr<Database> database; // null when the file could not be opened

    // Process flags the windows share.
    bool endOnClose = true;
    bool skipSaveOnClose = false;
    bool schedulingOpen = false;
};

} // namespace store
