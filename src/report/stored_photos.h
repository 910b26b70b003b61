#pragma once

#include "document/photo_source.h"
#include "store/database.h"

#include <memory>

namespace report {

// The photos stored with the case `key`, ready for its report: a photo row
// whose path field still holds the path its photo was stored from is
// written from the stored copy; any other row from its path. Without a
// database (or when the stored photos cannot be read) rows use their paths.
std::unique_ptr<document::PhotoSource> storedPhotoSource(store::Database* db, const QString& key);

} // namespace report
