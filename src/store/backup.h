#pragma once

#include "store/database.h"

#include <QDateTime>

namespace store {

// The folder of automatic copies, beside the database: "backups".
QString backupFolderOf(const QString& databasePath);

// A complete encrypted copy of `db` at `destination`, through SQLite's backup
// facility; an older file there is replaced only once the copy is complete.
Status backupDatabase(Database& db, const QString& destination, const QString& password);

// The backup folder, made owner-only when it is new.
Result<QString> makeBackupFolder(const QString& databasePath);

// A new dated name in `folder`: "revadiru-2026-12-13_18-30-05<tail>.mdb",
// numbered when that second is taken.
QString newDatedCopyName(const QString& folder, const QString& tail = {},
                         const QDateTime& when = QDateTime::currentDateTime());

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
