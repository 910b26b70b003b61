#pragma once

#include "store/result.h"
#include "store/schema.h"
#include "store/value.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

// Column name -> value. Columns left out of a write are not touched.
using Row = QMap<QString, Value>;

// The one encrypted database file, opened once per process and kept open:
// key derivation on every open would be too slow. Every statement is
// parameterised; each operation outside `transaction` commits on its own.
class Database {
public:
    enum class OpenMode { Existing, CreateNew };

    static Result<std::unique_ptr<Database>> open(const QString& path, const QString& password,
                                                  const Schema& schema,
                                                  OpenMode mode = OpenMode::Existing);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Schema& schema() const { return schema_; }
    const QString& path() const { return path_; }

    // Case tables, addressed by their key (exact comparison).
    Result<std::optional<Row>> seek(const QString& table, const QString& key);
    Status insert(const QString& table, const Row& row); // Error::DuplicateKey when taken
    Status update(const QString& table, const QString& key, const Row& row); // NotFound
    Status remove(const QString& table, const QString& key);                 // NotFound

    // Any table, in stored order; only `columns` when given (reading a few
    // columns of every case is much faster than whole rows).
    Result<std::vector<Row>> scan(const QString& table, const QStringList& columns = {});
    Result<qint64> count(const QString& table);

    // Keyless tables (`Geral`): rows by position in stored order; -1 is the last.
    Status append(const QString& table, const Row& row);
    Status updateAt(const QString& table, qint64 position, const Row& row);

    // Runs `work` as one transaction: everything or nothing. Nests.
    Status transaction(const std::function<Status()>& work);

private:
    Database(sqlite3* db, QString path, Schema schema);
    Status ensureSchema();
    Status exec(const QString& sql, const std::vector<Value>& params = {});
    Result<const TableDef*> checkedTable(const QString& table) const;
    Status checkColumns(const TableDef& table, const Row& row) const;
    Row readRow(const TableDef& table, sqlite3_stmt* stmt) const;
    Error engineError(const QString& what) const;

    sqlite3* db_;
    QString path_;
    Schema schema_;
    int transactionDepth_ = 0;
};

QString quoteIdentifier(const QString& name);

} // namespace store
