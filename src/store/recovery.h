#pragma once

#include "store/database.h"

#include <QStringList>

namespace store {

struct Recovery {
    QStringList saved; // cases copied (whole, or without the parts in `partsLost`)
    QStringList lost;  // cases named somewhere in the file whose main record cannot be read
    // Copied cases whose rows in these case tables could not be read: those
    // parts start empty in the copy.
    QMap<QString, QStringList> partsLost;
};

// Copies every case of a (possibly damaged) `source` whose main record can be
// read, with each of its other rows that can be read, and the settings rows
// that can be read, into the new, empty `destination`: a damaged page of one
// table costs only that table's rows. A row left out is never silent: the
// case and the table are named in `partsLost`.
Result<Recovery> recoverCases(Database& source, Database& destination);

} // namespace store
