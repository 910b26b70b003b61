/*
 * Reads and writes the general row, which is the first row of the settings table and holds the
 * script path and the two register lists. Both writers go through writeFirstRow, which edits row 0
 * or, on an empty table, appends one row seeded with defaults. The readers return empty texts when
 * the table has no rows.
 */
#include "utilities/general_row.h"

#include "store/case_tables.h"

#include <optional>

namespace utilities {

namespace {

const QString noScript = QStringLiteral("aa");

std::optional<store::Row> firstRow(store::Database& db) {
    auto rows = db.scan(store::settingsTable);
    if (!rows || rows->empty())
        return std::nullopt;
    return rows->front();
}

// Edits the first row, or inserts `whenEmpty` + `values` on an empty table.
store::Status writeFirstRow(store::Database& db, const store::Row& values,
                            const store::Row& whenEmpty) {
    // The count and the write both run inside one db.transaction call; a failed count is returned
    // as the status and nothing is written.
    return db.transaction([&]() -> store::Status {
        auto count = db.count(store::settingsTable);
        if (!count)
            return count.error();
        if (*count > 0)
            return db.updateAt(store::settingsTable, 0, values);
        // On an empty table, a register save appends roteiro "aa" together with ad and as, while a
        // script-path save appends only roteiro.
        store::Row row = whenEmpty;
        row.insert(values);
        return db.append(store::settingsTable, row);
    });
}

} // namespace

Register readRegister(store::Database& db) {
    const auto row = firstRow(db);
    if (!row)
        return {};
    return {row->value("ad").text(), row->value("as").text()};
}

store::Status saveRegister(store::Database& db, const Register& entries) {
    return writeFirstRow(
        db, {{"ad", store::Value(entries.lawyers)}, {"as", store::Value(entries.assistants)}},
        {{"roteiro", store::Value(noScript)}});
}

QString readScriptPath(store::Database& db) {
    const auto row = firstRow(db);
    if (!row)
        return {};
    const QString path = row->value("roteiro").text();
    // The "aa" placeholder that saveRegister seeds reads back as no script.
    return path == noScript ? QString() : path;
}

store::Status saveScriptPath(store::Database& db, const QString& path) {
    return writeFirstRow(db, {{"roteiro", store::Value(path)}}, {});
}

} // namespace utilities
