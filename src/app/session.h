#pragma once

#include "store/database.h"
#include "store/database_lock.h"

#include <QString>

#include <memory>
#include <optional>

namespace app {

// What start-up finds and keeps for the whole run: the database folder
// (empty when none was found), the password, and the one open connection.
struct Session {
    QString programFolder;
    QString databaseFolder;
    QString databasePassword;
    // This program's hold on the database for editing; null when another
    // program holds it (the database is then open read-only).
    std::unique_ptr<store::DatabaseLock> databaseLock;
    // The program that holds it, when that is why it is open read-only.
    std::optional<store::LockHolder> heldBy;
    std::unique_ptr<store::Database> database; // null when the file could not be opened

    // Process flags the windows share.
    bool endOnClose = true;
    bool skipSaveOnClose = false;
    bool schedulingOpen = false;
};

} // namespace app
