#include "store/database.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace store {

namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) {
        const QByteArray utf8 = sql.toUtf8();
        rc_ = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    bool prepared() const { return rc_ == SQLITE_OK && stmt_; }
    sqlite3_stmt* get() const { return stmt_; }

    void bind(const std::vector<Value>& params) {
        for (int i = 0; i < int(params.size()); ++i)
            bindOne(i + 1, params[size_t(i)]);
    }

private:
    void bindOne(int index, const Value& v) {
        if (v.isNull()) {
            sqlite3_bind_null(stmt_, index);
            return;
        }
        switch (v.kind()) {
        case Kind::Integer:
            sqlite3_bind_int64(stmt_, index, v.integer());
            return;
        case Kind::Date:
            bindText(index, v.date().toString(Qt::ISODate));
            return;
        case Kind::Time:
            bindText(index, v.time().toString(QStringLiteral("HH:mm:ss")));
            return;
        case Kind::Text:
            bindText(index, v.text());
            return;
        }
    }
    void bindText(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }

    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

Value columnValue(sqlite3_stmt* stmt, int i, Kind kind) {
    const int type = sqlite3_column_type(stmt, i);
    if (type == SQLITE_NULL)
        return {};
    if (type == SQLITE_INTEGER && kind == Kind::Integer)
        return Value(qint64(sqlite3_column_int64(stmt, i)));
    const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    const QString text = QString::fromUtf8(raw, sqlite3_column_bytes(stmt, i));
    switch (kind) {
    case Kind::Integer: {
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        return ok ? Value(n) : Value(text);
    }
    case Kind::Date: {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        return d.isValid() ? Value(d) : Value(text);
    }
    case Kind::Time: {
        const QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        return t.isValid() ? Value(t) : Value(text);
    }
    case Kind::Text:
        break;
    }
    return Value(text);
}

QString sqlType(Kind kind) {
    return kind == Kind::Integer ? "INTEGER" : "TEXT";
}

Error fileError(Error::Code code, const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    switch (code) {
    case Error::Code::Missing:
        return {code, QStringLiteral("O banco de dados não foi encontrado em \"%1\".").arg(file)};
    case Error::Code::ReadOnly:
        return {code, QStringLiteral("O banco de dados \"%1\" está protegido contra gravação. "
                                     "Verifique as permissões do arquivo.")
                          .arg(file)};
    case Error::Code::WrongPassword:
        return {code, QStringLiteral("Não foi possível abrir o banco de dados \"%1\": a senha "
                                     "está incorreta ou o arquivo está danificado.")
                          .arg(file)};
    case Error::Code::NotADatabase:
        return {code, QStringLiteral("O arquivo \"%1\" não é um banco de dados do ZENTRAVICO "
                                     "ou está danificado.")
                          .arg(file)};
    default:
        return {code, QStringLiteral("Não foi possível abrir o banco de dados \"%1\".").arg(file)};
    }
}

// SQLCipher answers "not a database" both for a wrong key and for a file that
// is no database at all; the file's shape tells most cases apart.
Error notReadable(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fileError(Error::Code::Io, path);
    const QByteArray head = f.read(16);
    const qint64 size = f.size();
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)) || size < 1024 || size % 512 != 0)
        return fileError(Error::Code::NotADatabase, path);
    return fileError(Error::Code::WrongPassword, path);
}

// New files are readable by their owner only.
bool createPrivateFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Result<std::unique_ptr<Database>> Database::open(const QString& path, const QString& password,
                                                 const Schema& schema, OpenMode mode) {
    const QFileInfo info(path);
    if (mode == OpenMode::Existing) {
        if (!info.exists() || !info.isFile())
            return fileError(Error::Code::Missing, path);
        if (!info.isWritable())
            return fileError(Error::Code::ReadOnly, path);
    } else {
        if (info.exists())
            return Error{Error::Code::Invalid,
                         QStringLiteral("O banco de dados \"%1\" já existe e não foi alterado.")
                             .arg(info.absoluteFilePath())};
        if (!createPrivateFile(path))
            return Error{Error::Code::Io,
                         QStringLiteral("Não foi possível criar o banco de dados \"%1\".")
                             .arg(info.absoluteFilePath())};
    }

    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(path);
    if (sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return fileError(Error::Code::Io, path);
    }
    const QByteArray key = password.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_busy_timeout(db, 3000);

    // The first read proves the key; a wrong one fails here.
    const int probe =
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (probe != SQLITE_OK) {
        sqlite3_close(db);
        if (mode == OpenMode::CreateNew)
            QFile::remove(path);
        return probe == SQLITE_NOTADB ? notReadable(path) : fileError(Error::Code::Io, path);
    }

    std::unique_ptr<Database> database(new Database(db, path, schema));
    if (Status s = database->ensureSchema(); !s) {
        const Error error = s.error();
        database.reset();
        if (mode == OpenMode::CreateNew)
            QFile::remove(path);
        return error;
    }
    return database;
}

Database::Database(sqlite3* db, QString path, Schema schema)
    : db_(db)
    , path_(std::move(path))
    , schema_(std::move(schema)) {}

Database::~Database() {
    sqlite3_close(db_);
}

Error Database::engineError(const QString& what) const {
    const int code = sqlite3_errcode(db_);
    if (code == SQLITE_READONLY)
        return fileError(Error::Code::ReadOnly, path_);
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        return fileError(Error::Code::NotADatabase, path_);
    if (code == SQLITE_FULL)
        return {Error::Code::Io,
                QStringLiteral("Não há espaço em disco para gravar %1.").arg(what)};
    return {Error::Code::Io, QStringLiteral("Falha ao gravar ou ler %1 no banco de dados (%2).")
                                 .arg(what, QString::fromUtf8(sqlite3_errmsg(db_)))};
}

Status Database::exec(const QString& sql, const std::vector<Value>& params) {
    Statement st(db_, sql);
    if (!st.prepared())
        return engineError(QStringLiteral("os dados"));
    st.bind(params);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        return engineError(QStringLiteral("os dados"));
    return success();
}

Status Database::ensureSchema() {
    return transaction([&]() -> Status {
        for (const auto& table : schema_.tables()) {
            QStringList existing;
            {
                Statement info(db_, "PRAGMA table_info(" + quoteIdentifier(table.name) + ")");
                while (info.prepared() && sqlite3_step(info.get()) == SQLITE_ROW)
                    existing << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
            }
            if (existing.isEmpty()) {
                QStringList defs;
                for (const auto& c : table.columns)
                    defs << quoteIdentifier(c.name) + ' ' + sqlType(c.kind);
                if (Status s = exec("CREATE TABLE " + quoteIdentifier(table.name) + " (" +
                                    defs.join(", ") + ")");
                    !s)
                    return s;
            } else {
                // A file made by an older build: add what is missing, keep the data.
                for (const auto& c : table.columns)
                    if (!existing.contains(c.name))
                        if (Status s =
                                exec("ALTER TABLE " + quoteIdentifier(table.name) + " ADD COLUMN " +
                                     quoteIdentifier(c.name) + ' ' + sqlType(c.kind));
                            !s)
                            return s;
            }
            if (!table.key.isEmpty())
                if (Status s =
                        exec("CREATE UNIQUE INDEX IF NOT EXISTS " +
                             quoteIdentifier(table.name + "_Primarykey") + " ON " +
                             quoteIdentifier(table.name) + " (" + quoteIdentifier(table.key) + ")");
                    !s)
                    return s;
        }
        return success();
    });
}

Result<const TableDef*> Database::checkedTable(const QString& table) const {
    if (const TableDef* t = schema_.table(table))
        return t;
    return Error{Error::Code::Invalid, QStringLiteral("Tabela desconhecida: %1.").arg(table)};
}

Status Database::checkColumns(const TableDef& table, const Row& row) const {
    for (auto it = row.begin(); it != row.end(); ++it)
        if (!table.column(it.key()))
            return Error{Error::Code::Invalid,
                         QStringLiteral("Coluna desconhecida: %1.%2.").arg(table.name, it.key())};
    return success();
}

Row Database::readRow(const TableDef& table, sqlite3_stmt* stmt) const {
    Row row;
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        const ColumnDef* def = table.column(name);
        row.insert(name, columnValue(stmt, i, def ? def->kind : Kind::Text));
    }
    return row;
}

Result<std::optional<Row>> Database::seek(const QString& table, const QString& key) {
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    Statement st(db_, "SELECT * FROM " + quoteIdentifier(table) + " WHERE " +
                          quoteIdentifier((*t)->key) + " = ?");
    if (!st.prepared())
        return engineError(QStringLiteral("o caso"));
    st.bind({Value(key)});
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW)
        return std::optional<Row>(readRow(**t, st.get()));
    if (rc == SQLITE_DONE)
        return std::optional<Row>();
    return engineError(QStringLiteral("o caso"));
}

Status Database::insert(const QString& table, const Row& row) {
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    if (Status s = checkColumns(**t, row); !s)
        return s;
    const TableDef& def = **t;
    if (!def.key.isEmpty() && row.value(def.key).isNull())
        return Error{Error::Code::Invalid, QStringLiteral("O nome do periciando está vazio.")};
    if (!def.key.isEmpty()) {
        auto existing = seek(table, row.value(def.key).text());
        if (!existing)
            return existing.error();
        if (existing->has_value())
            return Error{Error::Code::DuplicateKey,
                         QStringLiteral("Já existe uma perícia com o nome \"%1\".")
                             .arg(row.value(def.key).text())};
    }
    return append(table, row);
}

Status Database::append(const QString& table, const Row& row) {
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    if (Status s = checkColumns(**t, row); !s)
        return s;
    QStringList names, marks;
    std::vector<Value> params;
    for (auto it = row.begin(); it != row.end(); ++it) {
        names << quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        params.push_back(it.value());
    }
    const QString sql = names.isEmpty()
                            ? "INSERT INTO " + quoteIdentifier(table) + " DEFAULT VALUES"
                            : "INSERT INTO " + quoteIdentifier(table) + " (" + names.join(", ") +
                                  ") VALUES (" + marks.join(", ") + ")";
    if (Status s = exec(sql, params); !s) {
        if (sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_UNIQUE)
            return Error{Error::Code::DuplicateKey,
                         QStringLiteral("Já existe uma perícia com este nome.")};
        return s;
    }
    return success();
}

Status Database::update(const QString& table, const QString& key, const Row& row) {
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    if (Status s = checkColumns(**t, row); !s)
        return s;
    if (row.isEmpty()) {
        auto found = seek(table, key);
        if (!found)
            return found.error();
        return found->has_value()
                   ? success()
                   : Error{Error::Code::NotFound,
                           QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(key)};
    }
    QStringList sets;
    std::vector<Value> params;
    for (auto it = row.begin(); it != row.end(); ++it) {
        sets << quoteIdentifier(it.key()) + " = ?";
        params.push_back(it.value());
    }
    params.push_back(Value(key));
    if (Status s = exec("UPDATE " + quoteIdentifier(table) + " SET " + sets.join(", ") + " WHERE " +
                            quoteIdentifier((*t)->key) + " = ?",
                        params);
        !s)
        return s;
    if (sqlite3_changes(db_) == 0)
        return Error{Error::Code::NotFound,
                     QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(key)};
    return success();
}

Status Database::remove(const QString& table, const QString& key) {
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    if (Status s = exec("DELETE FROM " + quoteIdentifier(table) + " WHERE " +
                            quoteIdentifier((*t)->key) + " = ?",
                        {Value(key)});
        !s)
        return s;
    if (sqlite3_changes(db_) == 0)
        return Error{Error::Code::NotFound,
                     QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(key)};
    return success();
}

Result<std::vector<Row>> Database::scan(const QString& table, const QStringList& columns) {
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    QStringList selected;
    for (const QString& column : columns) {
        if (!(*t)->column(column))
            return Error{Error::Code::Invalid,
                         QStringLiteral("Coluna desconhecida: %1.%2.").arg(table, column)};
        selected << quoteIdentifier(column);
    }
    const QString what = selected.isEmpty() ? QStringLiteral("*") : selected.join(", ");
    Statement st(db_, "SELECT " + what + " FROM " + quoteIdentifier(table) + " ORDER BY rowid");
    if (!st.prepared())
        return engineError(QStringLiteral("a lista"));
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        rows.push_back(readRow(**t, st.get()));
    if (rc != SQLITE_DONE)
        return engineError(QStringLiteral("a lista"));
    return rows;
}

Result<qint64> Database::count(const QString& table) {
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    Statement st(db_, "SELECT count(*) FROM " + quoteIdentifier(table));
    if (!st.prepared() || sqlite3_step(st.get()) != SQLITE_ROW)
        return engineError(QStringLiteral("a contagem"));
    return qint64(sqlite3_column_int64(st.get(), 0));
}

Status Database::updateAt(const QString& table, qint64 position, const Row& row) {
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    if (Status s = checkColumns(**t, row); !s)
        return s;
    const QString order = position < 0 ? "DESC" : "ASC";
    const qint64 offset = position < 0 ? -position - 1 : position;
    Statement pick(db_, "SELECT rowid FROM " + quoteIdentifier(table) + " ORDER BY rowid " + order +
                            " LIMIT 1 OFFSET ?");
    if (!pick.prepared())
        return engineError(QStringLiteral("as configurações"));
    pick.bind({Value(offset)});
    if (sqlite3_step(pick.get()) != SQLITE_ROW)
        return Error{Error::Code::NotFound, QStringLiteral("Linha de configuração inexistente.")};
    const qint64 rowid = sqlite3_column_int64(pick.get(), 0);
    QStringList sets;
    std::vector<Value> params;
    for (auto it = row.begin(); it != row.end(); ++it) {
        sets << quoteIdentifier(it.key()) + " = ?";
        params.push_back(it.value());
    }
    if (sets.isEmpty())
        return success();
    params.push_back(Value(rowid));
    return exec("UPDATE " + quoteIdentifier(table) + " SET " + sets.join(", ") + " WHERE rowid = ?",
                params);
}

Status Database::transaction(const std::function<Status()>& work) {
    const QString savepoint = QStringLiteral("sp%1").arg(transactionDepth_);
    if (Status s = exec(transactionDepth_ == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                               : "SAVEPOINT " + savepoint);
        !s)
        return s;
    ++transactionDepth_;
    Status result = work();
    --transactionDepth_;
    if (result) {
        if (Status s =
                exec(transactionDepth_ == 0 ? QStringLiteral("COMMIT") : "RELEASE " + savepoint);
            !s) {
            if (transactionDepth_ == 0)
                exec(QStringLiteral("ROLLBACK"));
            return s;
        }
        return result;
    }
    if (transactionDepth_ == 0) {
        exec(QStringLiteral("ROLLBACK"));
    } else {
        exec("ROLLBACK TO " + savepoint);
        exec("RELEASE " + savepoint);
    }
    return result;
}

} // namespace store
