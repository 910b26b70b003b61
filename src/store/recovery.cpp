#include "store/recovery.h"

#include "store/case_children.h"

#include <QSet>

#include <string_view>

namespace store {

namespace {

// What one case table still gives: the rows a table scan read before any
// damaged page, and whether that scan reached the end (then a key it did not
// meet has no row in this table).
struct TableRows {
    QMap<QString, Row> byKey;
    bool complete = false;
};

TableRows readTable(Database& source, const CaseTable& table, QStringList& keys,
                    QSet<QString>& known) {
    const auto note = [&](const Value& key) {
        if (!key.isNull() && !known.contains(key.text())) {
            known.insert(key.text());
            keys << key.text();
        }
    };
    TableRows rows;
    rows.complete = bool(source.forEachRow(table.name, {}, [&](Row row) {
        if (row.value(table.key).isNull())
            return;
        note(row.value(table.key));
        rows.byKey.insert(row.value(table.key).text(), std::move(row));
    }));
    // The key's index lives in pages of its own: it may name cases whose rows
    // the scan could not reach.
    source.forEachRow(
        table.name, {table.key}, [&](Row row) { note(row.value(table.key)); },
        Database::Order::ByKey);
    return rows;
}

Row knownColumns(const Row& row, const TableDef& table, const QString& skip = {}) {
    Row kept;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key() != skip && table.column(it.key()))
            kept.insert(it.key(), it.value());
    return kept;
}

// The case's row of one table: read, known absent, or unreadable (nullopt).
std::optional<Row> caseRow(Database& source, const CaseTable& table, const TableRows& rows,
                           const QString& key) {
    if (rows.byKey.contains(key))
        return rows.byKey.value(key);
    if (rows.complete)
        return Row{};
    auto sought = source.seek(table.name, key);
    if (!sought || !sought->has_value())
        return std::nullopt; // absent or unreachable: cannot tell, so not whole
    return **sought;
}

} // namespace

static_assert(std::string_view(caseTables[0].name) == mainTable);

Result<Recovery> recoverCases(Database& source, Database& destination) {
    QStringList keys;
    QSet<QString> known;
    std::vector<TableRows> tables;
    for (const CaseTable& table : caseTables)
        tables.push_back(readTable(source, table, keys, known));

    Recovery recovery;
    for (const QString& key : keys) {
        // Without its main record there is no case to copy the rest into.
        const std::optional<Row> main = caseRow(source, caseTables[0], tables[0], key);
        if (!main || main->isEmpty()) {
            recovery.lost << key;
            continue;
        }
        QMap<QString, Row> rows;
        QStringList missing;
        for (size_t i = 0; i < std::size(caseTables); ++i) {
            const CaseTable& table = caseTables[i];
            const std::optional<Row> row = i == 0 ? main : caseRow(source, table, tables[i], key);
            if (row)
                rows.insert(table.name,
                            knownColumns(*row, *destination.schema().table(table.name), table.key));
            else
                missing << QString::fromLatin1(table.name);
        }
        // Its photos (and other child rows) come along when they read.
        auto children = caseChildRows(source, key);
        if (!children)
            missing << QStringLiteral("fotos e quesitos");
        else
            for (auto it = children->begin(); it != children->end(); ++it)
                for (Row& row : *it)
                    row = knownColumns(row, *destination.schema().table(it.key()));
        if (Status s = createCase(destination, key, rows, children ? *children : ChildRows{}); !s)
            return s.error();
        recovery.saved << key;
        if (!missing.isEmpty())
            recovery.partsLost.insert(key, missing);
    }

    // The settings: every row that can still be read, in order.
    const TableDef& settings = *destination.schema().table(settingsTable);
    auto settingRows = source.scan(settingsTable);
    if (settingRows)
        for (const Row& row : *settingRows)
            if (Status s = destination.append(settingsTable, knownColumns(row, settings)); !s)
                return s.error();
    return recovery;
}

} // namespace store
