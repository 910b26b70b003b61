#include "store/schema.h"

#include <algorithm>

namespace store {

const ColumnDef* TableDef::column(const QString& columnName) const {
    for (const auto& c : columns)
        if (c.name == columnName)
            return &c;
    return nullptr;
}

void Schema::addTable(TableDef table) {
    if (auto* existing = const_cast<TableDef*>(this->table(table.name))) {
        addColumns(existing->name, table.columns);
        return;
    }
    tables_.push_back(std::move(table));
}

void Schema::addColumns(const QString& tableName, const std::vector<ColumnDef>& columns) {
    for (auto& t : tables_) {
        if (t.name != tableName)
            continue;
        for (const auto& c : columns)
            if (!t.column(c.name))
                t.columns.push_back(c);
    }
}

void Schema::addIndex(const QString& tableName, const QString& name, const QStringList& columns) {
    for (auto& t : tables_)
        if (t.name == tableName &&
            std::none_of(t.indexes.begin(), t.indexes.end(),
                         [&](const auto& index) { return index.first == name; }))
            t.indexes.emplace_back(name, columns);
}

const TableDef* Schema::table(const QString& name) const {
    for (const auto& t : tables_)
        if (t.name == name)
            return &t;
    return nullptr;
}

} // namespace store
