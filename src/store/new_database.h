#pragma once

#include "store/database.h"

namespace store {

// Makes the new database `path` (refused when a file is there) as one step:
// it is built complete under a hidden temporary name beside it, flushed to
// the disk and only then given its name, so that an interruption never
// leaves an empty or half-made file under the database's name. A temporary
// left by an interrupted creation is removed first. Returns it open.
Result<std::unique_ptr<Database>> createDatabase(const QString& path, const QString& password,
                                                 const Schema& schema);

} // namespace store
