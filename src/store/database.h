#pragma once

#include "store/result.h"
#include "store/schema.h"
#include "store/value.h"
#include "store/write_gate.h"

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
    // Existing: read-write when the file and its folder can be written, else
    //   read-only. CreateNew: a new file (refused when one exists); the only
    //   mode that makes a database. ReadOnly: never writes, not even the schema.
    enum class OpenMode { Existing, CreateNew, ReadOnly };
    // Quick: runs SQLite's quick check after opening; a file that fails it is
    // opened read-only (`readOnlyReason() == Damaged`).
    enum class Check { None, Quick };
    enum class ReadOnlyReason { None, Protected, Damaged, Requested };

    static Result<std::unique_ptr<Database>> open(const QString& path, const QString& password,
                                                  const Schema& schema,
                                                  OpenMode mode = OpenMode::Existing,
                                                  Check check = Check::None);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Schema& schema() const { return schema_; }
    const QString& path() const { return path_; }

    bool isReadOnly() const { return readOnly_ != ReadOnlyReason::None; }
    ReadOnlyReason readOnlyReason() const { return readOnly_; }
    // Why nothing can be written, in the words a write failure uses.
    QString readOnlyMessage() const;
    // The columns `table` really has in the file; empty when it has no such table.
    QStringList storedColumns(const QString& table) const { return present_.value(table); }
    // Whether the file holds the schema's index `name` (a read-only older file may not).
    bool hasIndex(const QString& name) const { return presentIndexes_.contains(name); }

    // A consistent encrypted copy of the whole database into the new file
    // `destination` (keyed with `password`), through SQLite's online backup:
    // never a copy of a file that may be mid-write.
    Status copyTo(const QString& destination, const QString& password);

    // Closes the connection, runs `replaceFile` (which may put another file at
    // `path()`), then opens the file again as OpenMode::Existing with the quick
    // check. Pointers to this object stay valid throughout.
    Status reopenAfter(const std::function<Status()>& replaceFile, const QString& password);

    // A check made after opening found the file damaged: from now on it is
    // read-only (`readOnlyReason() == Damaged`); what can be read stays readable.
    Status markDamaged(const QString& password);

    // Held by every write of this connection; background readers of the same
    // file hold it for each of their steps.
    const std::shared_ptr<WriteGate>& writeGate() const { return writeGate_; }

    // Case tables, addressed by their key (exact comparison).
    Result<std::optional<Row>> seek(const QString& table, const QString& key);
    Status insert(const QString& table, const Row& row); // Error::DuplicateKey when taken
    Status update(const QString& table, const QString& key, const Row& row); // NotFound
    Status remove(const QString& table, const QString& key);                 // NotFound

    // Any table, in stored order; only `columns` when given (reading a few
    // columns of every case is much faster than whole rows).
    Result<std::vector<Row>> scan(const QString& table, const QStringList& columns = {});
    // The same rows one at a time; rows read before a failure have been
    // visited (recovery keeps what a damaged file still gives). ByKey reads
    // through the key's index, which lives in other pages than the rows.
    enum class Order { Stored, ByKey };
    Status forEachRow(const QString& table, const QStringList& columns,
                      const std::function<void(Row)>& visit, Order order = Order::Stored);
    Result<qint64> count(const QString& table);
    // A read-only query of the program's own making (identifiers taken from
    // the schema, every value a bound parameter): the database does the
    // filtering and walks the indexes. `visit` gets each result row's values
    // in the order selected: integers, texts or Null.
    Status select(const QString& sql, const std::vector<Value>& params,
                  const std::function<void(const std::vector<Value>&)>& visit);

    // Tables with many rows per case (keyless, `append` adds a row): the rows
    // whose columns hold the values of `match` (all of them), in stored
    // order; removing and changing them. Matching no row is no error.
    Result<std::vector<Row>> rowsWhere(const QString& table, const Row& match);
    Status removeWhere(const QString& table, const Row& match);
    Status updateWhere(const QString& table, const Row& match, const Row& row);

    // Keyless tables (`Geral`): rows by position in stored order; -1 is the last.
    Status append(const QString& table, const Row& row);
    Status updateAt(const QString& table, qint64 position, const Row& row);

    // Runs `work` as one transaction: everything or nothing. Nests.
    Status transaction(const std::function<Status()>& work);

private:
    Database(sqlite3* db, QString path, Schema schema);
    static Result<sqlite3*> connect(const QString& path, const QString& password, bool readOnly);
    Status attach(const QString& password, OpenMode mode, Check check);
    Status checkIntegrity();
    Status readPresentColumns();
    Status ensureSchema();
    Status writable() const;
    QString selectable(const TableDef& table, const QString& column) const;
    Status exec(const QString& sql, const std::vector<Value>& params = {});
    Result<const TableDef*> checkedTable(const QString& table) const;
    Status checkColumns(const TableDef& table, const Row& row) const;
    // " WHERE a = ? AND b = ?" for `match` (checked), its values added to `params`.
    Result<QString> whereClause(const TableDef& table, const Row& match,
                                std::vector<Value>& params) const;
    Row readRow(const TableDef& table, sqlite3_stmt* stmt) const;
    Error engineError(const QString& what) const;

    sqlite3* db_;
    QString path_;
    Schema schema_;
    int transactionDepth_ = 0;
    ReadOnlyReason readOnly_ = ReadOnlyReason::None;
    // Columns the file really has, per table (a read-only older file may lack some).
    QMap<QString, QStringList> present_;
    QStringList presentIndexes_;
    std::shared_ptr<WriteGate> writeGate_ = std::make_shared<WriteGate>();
};

QString quoteIdentifier(const QString& name);

} // namespace store
