#pragma once

#include "store/database.h"

#include <QString>

namespace utilities {

// The general row of `Geral` (its first row): the examination-script path in
// `roteiro` ("aa" meaning none) and the register of lawyers (`ad`) and of
// technical assistants (`as`). The settings row after it belongs to
// store/report_font.h.

struct Register {
    QString lawyers;    // `ad`
    QString assistants; // `as`
};

// The register as stored; empty texts when there is no general row.
Register readRegister(store::Database& db);

// Edits the general row; an empty table first gets one (script "aa"), so the
// expert's lists are never dropped.
store::Status saveRegister(store::Database& db, const Register& entries);

// The stored script path; "" for none (no row, Null or the placeholder "aa").
QString readScriptPath(store::Database& db);

// Writes the script path into the general row, inserting it on an empty table.
store::Status saveScriptPath(store::Database& db, const QString& path);

} // namespace utilities
