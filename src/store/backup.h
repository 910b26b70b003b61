#pragma once

#include "store/database.h"

namespace store {

inline constexpr int keptBackups = 20;

// The folder of automatic copies, beside the database: "backups".
QString backupFolderOf(const QString& databasePath);

// A complete encrypted copy of `db` at `destination`, through SQLite's backup
// facility; an older file there is replaced only once the copy is complete.
Status backupDatabase(Database& db, const QString& destination, const QString& password);

// At the start of the desktop program: a dated copy in the backup folder
// (owner-only files in an owner-only folder) when the database changed since
// the last one, keeping the newest `keep`. The copy's path, or an empty text
// when nothing changed.
Result<QString> backupIfChanged(Database& db, const QString& password, int keep = keptBackups);

// Replaces the database with the copy `copy`, which must open with `password`
// and hold the case tables; the current file is kept first in the backup
// folder, and the replacement is atomic. `db` stays the same object, open on
// the restored file. Returns where the former file was kept.
Result<QString> restoreDatabase(Database& db, const QString& copy, const QString& password);
// The same over a file that does not open at all (emptied, or no database):
// that file is kept as it is.
Result<QString> restoreUnreadable(const QString& databasePath, const QString& copy,
                                  const QString& password, const Schema& schema);

} // namespace store
