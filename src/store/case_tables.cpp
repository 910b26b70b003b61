/*
 * Builds the schema around the case tables and the child tables, and the case operations that keep
 * them in step: creation, deletion, rename, listing and reading a case's child rows. Each write
 * runs in one db.transaction and visits caseTables, then childTables, so child rows follow the
 * case's key. `childTables` is built once as a function static, and `childTable` returns pointers
 * into it.
 */
#include "store/case_tables.h"

#include "store/case_children.h"
#include "store/case_photos.h"
#include "store/case_questions.h"
#include "store/expert_profile.h"
#include "store/similar_questions.h"

namespace store {

const std::vector<ChildTable>& childTables() {
    static const std::vector<ChildTable> tables{
        questionsTable(),
        questionWordsTable(),
        photosTable(),
    };
    return tables;
}

ChildTable childTableOf(TableDef def, const QStringList& order) {
    // The key-and-order index goes first among the table's indexes. For Quesitos it covers
    // reclamante, parte, rodada and numero.
    def.indexes.insert(def.indexes.begin(), {def.name + "_Primarykey", QStringList{def.key} + order});
    return ChildTable{std::move(def), order, {}, {}};
}

// Returns null for an unknown name. Pointers into the static vector remain valid after the
// function returns.
const ChildTable* childTable(const QString& name) {
    for (const ChildTable& child : childTables())
        if (child.table.name == name)
            return &child;
    return nullptr;
}

Schema baseSchema() {
    Schema schema;
    for (const auto& t : caseTables)
        schema.addTable({t.name, t.key, {{t.key, Kind::Text}}, {}});
    for (const ChildTable& child : childTables())
        schema.addTable(child.table);
    // The settings table has no key. The expert profile columns are added to it afterwards.
    schema.addTable(
        {settingsTable, {}, {{"roteiro", Kind::Text}, {"ad", Kind::Text}, {"as", Kind::Text}}, {}});
    std::vector<ColumnDef> profile;
    for (const QString& column : expertProfileColumns())
        profile.push_back({column, Kind::Text});
    schema.addColumns(settingsTable, profile);
    return schema;
}

Status createCase(Database& db, const QString& key, const QMap<QString, Row>& rows) {
    return db.transaction([&]() -> Status {
        for (const auto& t : caseTables) {
            // A table absent from `rows` gets an empty row, so every case table still receives a
            // row holding the key.
            Row row = rows.value(t.name);
            row.insert(t.key, Value(key));
            if (Status s = db.insert(t.name, row); !s)
                return s;
        }
        // Rows left under this name by no case must not join the new one
        // (a schema without the table, an older file read as it is, has none).
        for (const ChildTable& child : childTables())
            if (db.schema().table(child.table.name))
                if (Status s = db.remove(child.table.name, key);
                    !s && s.error().code != Error::Code::NotFound)
                    return s;
        return success();
    });
}

Status createCase(Database& db, const QString& key, const QMap<QString, Row>& rows,
                  const ChildRows& children) {
    // The case rows and the child rows are written in one transaction.
    return db.transaction([&]() -> Status {
        if (Status s = createCase(db, key, rows); !s)
            return s;
        for (auto it = children.begin(); it != children.end(); ++it) {
            const ChildTable* child = childTable(it.key());
            // An unknown table name refuses the whole case.
            if (!child)
                return Error{Error::Code::Invalid,
                             QStringLiteral("Tabela desconhecida: %1.").arg(it.key())};
            for (Row row : it.value()) {
                row.insert(child->table.key, Value(key));
                // A duplicate key here means the case file repeats a row's order columns for this
                // case. It is reported as Invalid, naming the table and the case.
                if (Status s = db.append(it.key(), row); !s)
                    return s.error().code == Error::Code::DuplicateKey
                               ? Status(Error{Error::Code::Invalid,
                                              QStringLiteral("A tabela %1 repete uma linha da "
                                                             "perícia \"%2\".")
                                                  .arg(it.key(), key)})
                               : s;
            }
        }
        // Derived tables are rebuilt only when some child rows came with the case.
        for (const ChildTable& child : childTables())
            if (child.rebuild && !children.isEmpty())
                if (Status s = child.rebuild(db, key); !s)
                    return s;
        return success();
    });
}

namespace {

// Child rows are optional: a case without any is not "not found".
Status ignoringNone(const Status& s) {
    return !s && s.error().code == Error::Code::NotFound ? success() : s;
}

} // namespace

Result<ChildRows> caseChildRows(Database& db, const QString& key) {
    ChildRows children;
    for (const ChildTable& child : childTables()) {
        // Derived tables are skipped because they are rebuilt rather than carried.
        if (child.rebuild)
            continue;
        auto rows = childRows(db, child, key);
        if (!rows)
            return rows.error();
        // Only tables with rows enter the map, so a case without child rows gives an empty map.
        if (!rows->empty())
            children.insert(child.table.name, std::move(*rows));
    }
    return children;
}

Status deleteCase(Database& db, const QString& key) {
    return db.transaction([&]() -> Status {
        // `any` records whether a case table held the key. Child rows alone never make a case
        // count as found.
        bool any = false;
        for (const auto& t : caseTables) {
            Status s = db.remove(t.name, key);
            if (s)
                any = true;
            else if (s.error().code != Error::Code::NotFound)
                return s;
        }
        for (const ChildTable& child : childTables())
            if (Status s = ignoringNone(db.remove(child.table.name, key)); !s)
                return s;
        return any ? success()
                   : Status(Error{Error::Code::NotFound,
                                  QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(key)});
    });
}

Status renameCase(Database& db, const QString& from, const QString& to) {
    return db.transaction([&]() -> Status {
        for (const auto& t : caseTables) {
            // Every case table is checked for `to` before any update, so a clash is found before
            // anything changes. Renaming a case to its own name is refused too, since `to` is then
            // found.
            auto taken = db.seek(t.name, to);
            if (!taken)
                return taken.error();
            if (taken->has_value())
                return Error{Error::Code::DuplicateKey,
                             QStringLiteral("Já existe uma perícia com o nome \"%1\".").arg(to)};
        }
        bool any = false;
        for (const auto& t : caseTables) {
            Status s = db.update(t.name, from, Row{{t.key, Value(to)}});
            if (s)
                any = true;
            else if (s.error().code != Error::Code::NotFound)
                return s;
        }
        for (const ChildTable& child : childTables())
            if (Status s = ignoringNone(
                    db.update(child.table.name, from, Row{{child.table.key, Value(to)}}));
                !s)
                return s;
        return any ? success()
                   : Status(
                         Error{Error::Code::NotFound,
                               QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(from)});
    });
}

Result<QStringList> caseNames(Database& db) {
    // Names come from the Nome column of the main table, in the order scan returns them.
    auto rows = db.scan(mainTable, {"Nome"});
    if (!rows)
        return rows.error();
    QStringList names;
    for (const auto& row : *rows)
        names << row.value("Nome").text();
    return names;
}

Result<std::vector<Row>> childRows(Database& db, const ChildTable& child, const QString& key) {
    std::vector<Row> rows;
    const TableDef& table = child.table;
    // A table with no stored columns, such as an older file without it, gives no rows rather than
    // an error.
    if (db.storedColumns(table.name).isEmpty())
        return rows;
    QStringList columns, order;
    for (const ColumnDef& c : table.columns)
        columns << quoteIdentifier(c.name);
    for (const QString& c : child.order)
        order << quoteIdentifier(c);
    const QString sql = "SELECT " + columns.join(", ") + " FROM " + quoteIdentifier(table.name) +
                        " WHERE " + quoteIdentifier(table.key) + " = ? ORDER BY " +
                        order.join(", ");
    // Values arrive in the order the SELECT lists them, which is the order of table.columns, so
    // index i names column i.
    const Status read = db.select(sql, {Value(key)}, [&](const std::vector<Value>& values) {
        Row row;
        for (size_t i = 0; i < values.size(); ++i)
            row.insert(table.columns[i].name, values[i]);
        rows.push_back(std::move(row));
    });
    if (!read)
        return read.error();
    return rows;
}

} // namespace store
