#pragma once

#include "store/database.h"

#include <QStringList>

namespace store {

// The five tables that each hold one row per case, under the same key, and
// the key column of each.
struct CaseTable {
    const char* name;
    const char* key;
};
inline constexpr CaseTable caseTables[] = {{"Trabalhadores", "Nome"},
                                           {"Agenda", "reclamante"},
                                           {"cap8", "Nome"},
                                           {"cap82", "Nome"},
                                           {"cap83", "Nome"}};
inline constexpr const char* mainTable = "Trabalhadores";
// The rows of one case in each table that holds many (see case_children.h).
using ChildRows = QMap<QString, std::vector<Row>>; // by child table
inline constexpr const char* settingsTable = "Geral";

// The key-only case tables and the settings table; screens add their columns.
Schema baseSchema();

// Creates a case: its five rows in one transaction, so a duplicate name
// leaves nothing behind. `rows` may carry more columns for each table.
Status createCase(Database& db, const QString& key, const QMap<QString, Row>& rows = {});

// The rows of the child tables that belong to the case `key` and are carried
// with it (tables derived from others are not); tables without rows left out.
Result<ChildRows> caseChildRows(Database& db, const QString& key);

// Removes the five rows of a case, and its child rows, in one transaction.
Status deleteCase(Database& db, const QString& key);

// Moves the five rows of a case (and its child rows) from `from` to the key `to` in one
// transaction: all of them or none. DuplicateKey when `to` names a case
// already (in any of the tables); NotFound when `from` has no row at all.
Status renameCase(Database& db, const QString& from, const QString& to);

// The names of every case, in stored order.
Result<QStringList> caseNames(Database& db);

} // namespace store
