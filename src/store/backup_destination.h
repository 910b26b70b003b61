#pragma once

#include "store/database.h"
#include "store/result.h"

#include <QString>

namespace store {

// Refuses a copy's destination that is the database at `databasePath` or one
// of the files working beside it (its journal, its write-ahead log and that
// log's index, its lock file), however it is reached: a relative path, a
// symbolic link, another name of the same file.
Status checkBackupDestination(const QString& databasePath, const QString& destination);

// The hidden name a copy is written under, beside `destination`, until it is
// complete: it carries this process's number, so that the temporary of a
// process that was killed can be told from one being written.
QString partialCopyPath(const QString& destination);

// Removes from `folder` the temporaries (and their journals) of copies whose
// process is gone.
void removeAbandonedPartialCopies(const QString& folder);

// What the user is told when copying `db` failed with `failed`: when the
// database itself is damaged, that (and "Recuperar dados…"), not a fault of
// the destination.
Error copyFailure(const Database& db, const QString& password, const Error& failed);

// Flushes the file at `path` to the disk.
bool syncFile(const QString& path);

} // namespace store
