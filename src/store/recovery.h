#pragma once

#include "store/database.h"

#include <QStringList>

namespace store {

struct Recovery {
    QStringList saved; // cases copied whole
    QStringList lost;  // cases named somewhere in the file whose rows cannot all be read
};

// Copies every case of a (possibly damaged) `source` whose rows can all be
// read, and the settings rows that can be read, into the new, empty
// `destination`. A case is never copied with a table row silently left out.
Result<Recovery> recoverCases(Database& source, Database& destination);

} // namespace store
