#pragma once

#include "store/database.h"

#include <QStringList>

#include <functional>
#include <vector>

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
inline constexpr const char* settingsTable = "Geral";

// Tables that hold many rows of one case (its questions, its photos), each
// row under the case's name in the table's key and told apart by its order
// columns. They follow the case everywhere: creation from a case file,
// rename, deletion, export and recovery.
struct ChildTable {
    TableDef table;
    // Why a row read from a case file cannot be stored ("" when it can),
    // beyond its columns' kinds and the order columns being present.
    std::function<QString(const Row&)> refusal;
    // A table derived from the case's other rows (an index): not carried in
    // case files; `rebuild` makes the case's rows again after the others
    // were written in bulk (a case file imported, a case recovered).
    std::function<Status(Database&, const QString& key)> rebuild;
};
const std::vector<ChildTable>& childTables();
const ChildTable* childTable(const QString& name);
// A case's rows of each child table, by table name.
using ChildRows = QMap<QString, std::vector<Row>>;

// The key-only case tables, the child tables and the settings table;
// screens add their columns.
Schema baseSchema();

// Creates a case: its five rows and its child rows in one transaction, so a
// duplicate name leaves nothing behind. `rows` may carry more columns for
// each table.
Status createCase(Database& db, const QString& key, const QMap<QString, Row>& rows = {},
                  const ChildRows& children = {});

// Removes the five rows of a case and its child rows in one transaction.
Status deleteCase(Database& db, const QString& key);

// Moves the five rows of a case and its child rows from `from` to the key
// `to` in one transaction: all of them or none. DuplicateKey when `to` names
// a case already (in any of the tables); NotFound when `from` has no row at all.
Status renameCase(Database& db, const QString& from, const QString& to);

// The rows of `table` (a child table) under `key`, in their order; none in
// a read-only older file without the table.
Result<std::vector<Row>> childRows(Database& db, const ChildTable& table, const QString& key);

// The names of every case, in stored order.
Result<QStringList> caseNames(Database& db);

} // namespace store
