#pragma once

#include "store/value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace store {

struct ColumnDef {
    QString name;
    Kind kind = Kind::Text;
};

// A table of the file. Case tables have a key column with a unique index;
// the settings table `Geral` has none and keeps its rows in insertion order.
struct TableDef {
    QString name;
    QString key; // empty: no key, rows addressed by position
    std::vector<ColumnDef> columns;
    // Indexes beyond the key's, by name: the columns each holds, in order.
    // They let lists and filters read an index instead of every whole row.
    std::vector<std::pair<QString, QStringList>> indexes;

    const ColumnDef* column(const QString& name) const;
};

// The stored format: every table and column the program knows. Screens add
// their columns; opening a file adds what is missing.
class Schema {
public:
    void addTable(TableDef table);
    // Adds columns to a table already added; repeats are ignored.
    void addColumns(const QString& table, const std::vector<ColumnDef>& columns);
    // Adds an index over columns of a table already added; repeats are ignored.
    void addIndex(const QString& table, const QString& name, const QStringList& columns);
    // An index older files may hold that nothing reads any more: opening a
    // file that can be written removes it.
    void retireIndex(const QString& name) { retiredIndexes_ << name; }
    const TableDef* table(const QString& name) const;
    const std::vector<TableDef>& tables() const { return tables_; }
    const QStringList& retiredIndexes() const { return retiredIndexes_; }

private:
    std::vector<TableDef> tables_;
    QStringList retiredIndexes_;
};

} // namespace store
