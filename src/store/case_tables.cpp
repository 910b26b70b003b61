#include "store/case_tables.h"

#include "store/case_photos.h"
#include "store/expert_profile.h"

namespace store {

Schema baseSchema() {
    Schema schema;
    for (const auto& t : caseTables)
        schema.addTable({t.name, t.key, {{t.key, Kind::Text}}, {}});
    schema.addTable(
        {settingsTable, {}, {{"roteiro", Kind::Text}, {"ad", Kind::Text}, {"as", Kind::Text}}, {}});
    schema.addTable(photoTableDef());
    std::vector<ColumnDef> profile;
    for (const QString& column : expertProfileColumns())
        profile.push_back({column, Kind::Text});
    schema.addColumns(settingsTable, profile);
    return schema;
}

namespace {

Row caseKeyed(const CaseTable& t, const QString& key) {
    return Row{{t.key, Value(key)}};
}

// The child tables the database's schema has (a schema without one has no rows of it).
std::vector<CaseTable> childTablesOf(const Database& db) {
    std::vector<CaseTable> tables;
    for (const auto& t : childTables)
        if (db.schema().table(t.name))
            tables.push_back(t);
    return tables;
}

} // namespace

Status createCase(Database& db, const QString& key, const QMap<QString, Row>& rows,
                  const ChildRows& children) {
    return db.transaction([&]() -> Status {
        for (const auto& t : caseTables) {
            Row row = rows.value(t.name);
            row.insert(t.key, Value(key));
            if (Status s = db.insert(t.name, row); !s)
                return s;
        }
        for (const auto& t : childTablesOf(db)) {
            // Rows left under this name by no case must not join the new one.
            if (Status s = db.removeWhere(t.name, caseKeyed(t, key)); !s)
                return s;
            for (Row row : children.value(t.name)) {
                row.insert(t.key, Value(key));
                if (Status s = db.append(t.name, row); !s)
                    return s;
            }
        }
        return success();
    });
}

Result<ChildRows> caseChildRows(Database& db, const QString& key) {
    ChildRows children;
    for (const auto& t : childTablesOf(db)) {
        auto rows = db.rowsWhere(t.name, caseKeyed(t, key));
        if (!rows)
            return rows.error();
        if (!rows->empty())
            children.insert(t.name, std::move(*rows));
    }
    return children;
}

Status deleteCase(Database& db, const QString& key) {
    return db.transaction([&]() -> Status {
        bool any = false;
        for (const auto& t : caseTables) {
            Status s = db.remove(t.name, key);
            if (s)
                any = true;
            else if (s.error().code != Error::Code::NotFound)
                return s;
        }
        for (const auto& t : childTablesOf(db))
            if (Status s = db.removeWhere(t.name, caseKeyed(t, key)); !s)
                return s;
        return any ? success()
                   : Status(Error{Error::Code::NotFound,
                                  QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(key)});
    });
}

Status renameCase(Database& db, const QString& from, const QString& to) {
    return db.transaction([&]() -> Status {
        for (const auto& t : caseTables) {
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
        for (const auto& t : childTablesOf(db)) {
            if (Status s = db.removeWhere(t.name, caseKeyed(t, to)); !s) // rows of no case
                return s;
            if (Status s = db.updateWhere(t.name, caseKeyed(t, from), caseKeyed(t, to)); !s)
                return s;
        }
        return any ? success()
                   : Status(
                         Error{Error::Code::NotFound,
                               QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(from)});
    });
}

Result<QStringList> caseNames(Database& db) {
    auto rows = db.scan(mainTable, {"Nome"});
    if (!rows)
        return rows.error();
    QStringList names;
    for (const auto& row : *rows)
        names << row.value("Nome").text();
    return names;
}

} // namespace store
