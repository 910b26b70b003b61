#pragma once

#include "store/database.h"

#include <QStringList>

namespace app {

// Every case's name as `list` prints them: in Portuguese alphabetical order,
// case ignored, names that compare equal in the order they were stored. The
// names are read through the key's index (a few pages, not every row of the
// wide main table) and sorted by the collator's sort keys, made once a name.
store::Result<QStringList> sortedCaseNames(store::Database& db);

} // namespace app
