#pragma once

#include "store/database.h"

#include <QString>

#include <memory>

namespace app {

// What start-up finds and keeps for the whole run: the database folder
// (empty when none was found), the password, and the one open connection.
struct Session {
    QString programFolder;
    QString databaseFolder;
    QString databasePassword;
    std::unique_ptr<store::Database> database; // null when the file could not be opened

    // Process flags the windows share.
    bool endOnClose = true;
    bool skipSaveOnClose = false;
    bool schedulingOpen = false;
};

} // namespace app
