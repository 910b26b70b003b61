#pragma once

#include "store/case_tables.h"

#include <functional>
#include <vector>

namespace store {

// Tables that hold many rows of one case (its questions, its photos), each
// row under the case's name in the table's key and told apart by its order
// columns. They follow the case everywhere: creation from a case file,
// rename, deletion, export and recovery.
struct ChildTable {
    TableDef table;
    QStringList order;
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

// A child table's definition: `def` with its unique index over the key and
// `order` (the database names it "<table>_Primarykey").
ChildTable childTableOf(TableDef def, const QStringList& order);

// A case's rows of each child table, by table name.
using ChildRows = QMap<QString, std::vector<Row>>;

// createCase with the case's child rows, in the same transaction.
Status createCase(Database& db, const QString& key, const QMap<QString, Row>& rows,
                  const ChildRows& children);

// The rows of `table` (a child table) under `key`, in their order; none in
// a read-only older file without the table.
Result<std::vector<Row>> childRows(Database& db, const ChildTable& table, const QString& key);

} // namespace store
