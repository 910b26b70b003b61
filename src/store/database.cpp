/*
 * Wraps one SQLCipher-encrypted SQLite file behind Database: it creates or opens the file, proves
 * the key, sorts each engine failure into an Error code with a Portuguese message, brings the
 * file's tables and indexes up to the Schema, and reads and writes rows by key, by rowid position
 * or by column match. Opening runs open → attach → connect (key probe) → optional quick_check,
 * which turns a damaged file read-only → ensureSchema. present_ and presentIndexes_ record what
 * the file really holds, so reads treat missing tables as empty and missing columns as Null.
 * readOnly_ gates every write through writable(). Every statement that writes passes through exec
 * under the write gate, and transactionDepth_ drives nested transactions.
 */
#include "store/database.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace store {

namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    // Leaves stmt_ null and rc_ at its SQLITE_ERROR start value when there is no connection, so
    // prepared() reports false and callers turn that into engineError.
    Statement(sqlite3* db, const QString& sql) {
        if (!db)
            return;
        const QByteArray utf8 = sql.toUtf8();
        // The explicit byte length lets SQLite read exactly the UTF-8 bytes of `sql`. The
        // unused-tail pointer is null, so only the first statement of `sql` is prepared.
        rc_ = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    }
    // Finalises on every path out of the caller's scope. sqlite3_finalize accepts a null
    // statement, which happens when preparing failed.
    ~Statement() { sqlite3_finalize(stmt_); }
    bool prepared() const { return rc_ == SQLITE_OK && stmt_; }
    sqlite3_stmt* get() const { return stmt_; }

    // SQLite parameters are 1-based, so params[0] fills the first "?". Extra or missing values are
    // not checked against the statement's placeholders.
    void bind(const std::vector<Value>& params) {
        for (int i = 0; i < int(params.size()); ++i)
            bindOne(i + 1, params[size_t(i)]);
    }

private:
    // Null is tested before the kind, so a Null of any kind is stored as SQL NULL and not as an
    // empty string or zero.
    void bindOne(int index, const Value& v) {
        if (v.isNull()) {
            sqlite3_bind_null(stmt_, index);
            return;
        }
        switch (v.kind()) {
        case Kind::Integer:
            sqlite3_bind_int64(stmt_, index, v.integer());
            return;
        // Dates and times are stored as text in fixed formats. columnValue parses them back with
        // the same formats, so a value written here reads back with its kind.
        case Kind::Date:
            bindText(index, v.date().toString(Qt::ISODate));
            return;
        case Kind::Time:
            bindText(index, v.time().toString(QStringLiteral("HH:mm:ss")));
            return;
        case Kind::Text:
            bindText(index, v.text());
            return;
        case Kind::Bytes: {
            const QByteArray bytes = v.bytes();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because
            // `bytes` is a local that is destroyed when this returns, before the statement runs.
            sqlite3_bind_blob(stmt_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            return;
        }
        }
    }
    // The UTF-8 buffer dies at the end of this call, which is why the text is bound with
    // SQLITE_TRANSIENT rather than as a static pointer.
    void bindText(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }

    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// Converts one result column to a Value, guided by the column's declared kind but falling back on
// what is actually stored. NULL gives an empty Value. A stored integer in an Integer column is
// taken directly. Any blob, or any Bytes column, gives bytes. Everything else is read as text and
// then parsed for its kind.
Value columnValue(sqlite3_stmt* stmt, int i, Kind kind) {
    const int type = sqlite3_column_type(stmt, i);
    if (type == SQLITE_NULL)
        return {};
    if (type == SQLITE_INTEGER && kind == Kind::Integer)
        return Value(qint64(sqlite3_column_int64(stmt, i)));
    // A blob found in a column declared as text or integer still comes back as bytes rather than
    // being forced through UTF-8.
    if (type == SQLITE_BLOB || kind == Kind::Bytes) {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return Value(QByteArray(blob, sqlite3_column_bytes(stmt, i)));
    }
    const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    const QString text = QString::fromUtf8(raw, sqlite3_column_bytes(stmt, i));
    // Each parse that fails keeps the text as it is, so nothing stored is lost. For example, "abc"
    // in an Integer column reads as Text "abc", while the text "42" reads as the integer 42.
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
    case Kind::Bytes:
        break;
    }
    return Value(text);
}

// Date and Time share TEXT with Text, because bindOne writes them as formatted strings.
QString sqlType(Kind kind) {
    return kind == Kind::Integer ? "INTEGER" : kind == Kind::Bytes ? "BLOB" : "TEXT";
}

// Turns an error code into the user-facing message, naming the file by its absolute path. Busy
// names no file. Io and any other code fall to the generic "could not open" message.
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
    case Error::Code::Busy:
        return {code, QStringLiteral("O banco de dados está em uso por outro programa. "
                                     "Tente novamente.")};
    default:
        return {code, QStringLiteral("Não foi possível abrir o banco de dados \"%1\".").arg(file)};
    }
}

// Used for a zero-byte file: the message states that the file was left untouched, because opening
// it would otherwise make a new, empty database.
Error emptyFileError(const QString& path) {
    return {Error::Code::NotADatabase,
            QStringLiteral("O arquivo \"%1\" está vazio ou danificado e não foi aberto; nada foi "
                           "alterado nele.")
                .arg(QFileInfo(path).absoluteFilePath())};
}

// SQLCipher answers "not a database" both for a wrong key and for a file that
// is no database at all; the file's shape tells most cases apart.
Error notReadable(const QString& path) {
    // A file that cannot even be opened for reading is reported as Io rather than guessed at.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fileError(Error::Code::Io, path);
    const QByteArray head = f.read(16);
    const qint64 size = f.size();
    // A plain SQLite file starts with the standard 16-byte header, which an encrypted file does
    // not show. A file under 1024 bytes, or whose size is not a multiple of 512, is not made of
    // whole pages. Each of these means "not a database". Example: a 3000-byte file gives
    // NotADatabase (3000 % 512 = 440), while an 8192-byte file with an unreadable header gives
    // WrongPassword.
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)) || size < 1024 || size % 512 != 0)
        return fileError(Error::Code::NotADatabase, path);
    return fileError(Error::Code::WrongPassword, path);
}

// The name of a case table's unique index.
QString primaryKeyName(const TableDef& table) {
    // For the table "Trabalhadores", this gives "Trabalhadores_Primarykey". keyColumns and
    // ensureSchema both use this name to find and create the unique index.
    return table.name + "_Primarykey";
}

// The columns of a table's unique index: its key, or, for a table holding
// many rows of a case, the columns its own "<table>_Primarykey" lists (the
// key, then what tells the case's rows apart).
QString keyColumns(const TableDef& table) {
    // Starts from the single key column. A later match in `indexes` replaces that list wholesale,
    // so the key appears in the result only if the listed columns include it.
    QStringList columns{table.key};
    for (const auto& [name, listed] : table.indexes)
        if (name == primaryKeyName(table))
            columns = listed;
    QStringList quoted;
    for (const QString& column : columns)
        quoted << quoteIdentifier(column);
    return quoted.join(", ");
}

// Masks off the extended part of the code, so extended busy or locked variants fall into their
// primary code. SQLITE_LOCKED counts as busy too.
bool isBusy(int code) {
    code &= 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Writing needs the file and its folder (SQLite keeps its journal beside the
// file). access() also honours read-only mounts and immutable files.
bool canWrite(const QString& path) {
    // Paths are converted with the local filesystem encoding, because they go to POSIX calls
    // rather than to Qt.
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) == 0;
}

// New files are readable by their owner only.
bool createPrivateFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes creation fail if the file already exists, so an existing file is never
    // truncated or overwritten. The 0600 mode is still narrowed by the process umask. The
    // descriptor is closed at once, and SQLite later opens the empty file itself.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

// Doubles every embedded double quote and then wraps the name, so any table or column name becomes
// one SQL identifier. For example, a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Existing and ReadOnly modes require a non-empty regular file. CreateNew requires that no file
// exists and makes a private one. Either way, attach does the connecting, and on failure a file
// this call created is deleted, so a failed create leaves nothing behind.
Result<std::unique_ptr<Database>> Database::open(const QString& path, const QString& password,
                                                 const Schema& schema, OpenMode mode, Check check) {
    const QFileInfo info(path);
    if (mode != OpenMode::CreateNew) {
        if (!info.exists() || !info.isFile())
            return fileError(Error::Code::Missing, path);
        // An emptied file would open as a new, empty database: only `init` makes one.
        if (info.size() == 0)
            return emptyFileError(path);
    } else {
        // An existing path is refused before anything is created, which is why the message says
        // the file was not changed.
        if (info.exists())
            return Error{Error::Code::Invalid,
                         QStringLiteral("O banco de dados \"%1\" já existe e não foi alterado.")
                             .arg(info.absoluteFilePath())};
        if (!createPrivateFile(path))
            return Error{Error::Code::Io,
                         QStringLiteral("Não foi possível criar o banco de dados \"%1\".")
                             .arg(info.absoluteFilePath())};
    }
    // The object starts with no connection. attach fills db_ and readOnly_ and brings the schema
    // up to date before the caller sees the object.
    std::unique_ptr<Database> database(new Database(nullptr, path, schema));
    if (Status s = database->attach(password, mode, check); !s) {
        // The object is destroyed before the file is removed, so its connection is closed first.
        database.reset();
        if (mode == OpenMode::CreateNew)
            QFile::remove(path);
        return s.error();
    }
    return database;
}

// Opens a raw connection and proves the key. The open flags never include SQLITE_OPEN_CREATE, so a
// missing file fails here instead of being made. On success the caller owns the handle; on failure
// the handle is already closed.
Result<sqlite3*> Database::connect(const QString& path, const QString& password, bool readOnly) {
    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(path);
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(native.constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return fileError(Error::Code::Io, path);
    }
    const QByteArray key = password.toUtf8();
    // The key is applied before any read. SQLCipher decrypts lazily, so a wrong key shows up only
    // at the first read of a page.
    sqlite3_key(db, key.constData(), int(key.size()));
    // Lock waits block for up to 3000 ms before a statement reports SQLITE_BUSY.
    sqlite3_busy_timeout(db, 3000);

    // The first read proves the key; a wrong one fails here.
    const int probe =
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (probe == SQLITE_OK) {
        // Decrypting a page costs far more than keeping it: the case list
        // and the suggestion lists read the same index pages again and
        // again, so keep up to 64 MiB of them (only pages read take room).
        sqlite3_exec(db, "PRAGMA cache_size = -65536;", nullptr, nullptr, nullptr);
        return db;
    }
    // The extended code must be read before sqlite3_close, which frees the handle it belongs to.
    const int code = sqlite3_extended_errcode(db);
    sqlite3_close(db);
    if (isBusy(code))
        return fileError(Error::Code::Busy, path);
    // SQLITE_NOTADB is ambiguous under encryption, so notReadable looks at the file itself.
    // SQLITE_CORRUPT means the key worked but the pages are damaged.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return notReadable(path);
    case SQLITE_CORRUPT:
        return fileError(Error::Code::NotADatabase, path);
    case SQLITE_READONLY: // a crashed write's journal that a read-only file cannot undo
        return fileError(Error::Code::ReadOnly, path);
    default:
        return fileError(Error::Code::Io, path);
    }
}

// Decides the read-only reason before connecting. ReadOnly mode gives Requested. An Existing file
// that the file or folder permissions forbid writing gives Protected. CreateNew is never marked
// read-only here, because it has just created a writable file.
Status Database::attach(const QString& password, OpenMode mode, Check check) {
    readOnly_ = mode == OpenMode::ReadOnly                       ? ReadOnlyReason::Requested
                : mode == OpenMode::Existing && !canWrite(path_) ? ReadOnlyReason::Protected
                                                                 : ReadOnlyReason::None;
    auto handle = connect(path_, password, isReadOnly());
    if (!handle)
        return handle.error();
    db_ = *handle;
    // The quick check runs only for files that already held data. A damaged file is still opened,
    // while any other failure, such as Busy, aborts the open.
    if (check == Check::Quick && mode != OpenMode::CreateNew) {
        Status checked = checkIntegrity();
        if (!checked && checked.error().code != Error::Code::NotADatabase)
            return checked;
        if (!checked) {
            // What can be read stays readable; nothing may write into damaged pages.
            if (!isReadOnly()) {
                // The read-write handle is dropped before reopening read-only. If the reopen
                // fails, db_ stays null and the error is returned.
                sqlite3_close(db_);
                db_ = nullptr;
                auto readOnly = connect(path_, password, true);
                if (!readOnly)
                    return readOnly.error();
                db_ = *readOnly;
            }
            readOnly_ = ReadOnlyReason::Damaged;
        }
    }
    // Runs even for a damaged or read-only file. In that case ensureSchema only reads which tables
    // and columns are present and writes nothing.
    return ensureSchema();
}

Status Database::checkIntegrity() {
    Statement st(db_, QStringLiteral("PRAGMA quick_check"));
    int rc = st.prepared() ? sqlite3_step(st.get()) : sqlite3_errcode(db_);
    if (isBusy(rc) || (!st.prepared() && isBusy(sqlite3_extended_errcode(db_))))
        return fileError(Error::Code::Busy, path_);
    bool ok = rc == SQLITE_ROW &&
              QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))) == "ok";
    if (ok)
        ok = sqlite3_step(st.get()) == SQLITE_DONE;
    return ok ? success() : Status(fileError(Error::Code::NotADatabase, path_));
}

// Takes ownership of `db`, which may be null; the destructor closes it.
Database::Database(sqlite3* db, QString path, Schema schema)
    : db_(db)
    , path_(std::move(path))
    , schema_(std::move(schema)) {}

Database::~Database() {
    // sqlite3_close accepts a null handle, which is the case after a failed attach or reopen.
    sqlite3_close(db_);
}

QString Database::readOnlyMessage() const {
    const QString file = QFileInfo(path_).absoluteFilePath();
    // Requested falls out of the switch to the generic read-only message after it. None returns an
    // empty string.
    switch (readOnly_) {
    case ReadOnlyReason::None:
        return {};
    case ReadOnlyReason::Protected:
        return QStringLiteral("O banco de dados \"%1\" está protegido contra gravação e foi aberto "
                              "somente para leitura: nada foi gravado. Verifique as permissões do "
                              "arquivo e da pasta.")
            .arg(file);
    case ReadOnlyReason::Damaged:
        return QStringLiteral("O banco de dados \"%1\" está danificado e foi aberto somente para "
                              "leitura: nada foi gravado nele. Use \"Recuperar dados…\" (comando "
                              "recover) para copiar as perícias que ainda podem ser lidas para um "
                              "novo banco de dados.")
            .arg(file);
    case ReadOnlyReason::Requested:
        break;
    }
    return QStringLiteral("O banco de dados \"%1\" está aberto somente para leitura: nada foi "
                          "gravado.")
        .arg(file);
}

// Write methods call this before anything else. A read-only reason wins over a closed connection,
// so the user sees why nothing was written.
Status Database::writable() const {
    if (isReadOnly())
        return Error{Error::Code::ReadOnly, readOnlyMessage()};
    if (!db_)
        return Error{Error::Code::Io, QStringLiteral("O banco de dados não está aberto.")};
    return success();
}

// Only SQLite's result code picks the message: its own English text is never shown.
Error Database::engineError(const QString& what) const {
    // Maps the connection's last result code to a message. `what` names the data involved in
    // Portuguese, such as "o caso" or "a lista", and is placed into the message text.
    if (!db_)
        return {Error::Code::Io, QStringLiteral("O banco de dados não está aberto.")};
    const int code = sqlite3_extended_errcode(db_);
    if (isBusy(code))
        return fileError(Error::Code::Busy, path_);
    switch (code & 0xff) {
    case SQLITE_READONLY:
        // When this object opened the file read-only on purpose, the message gives its reason.
        // Otherwise the file was writable at open time and the generic file-protection message
        // applies.
        return isReadOnly() ? Error{Error::Code::ReadOnly, readOnlyMessage()}
                            : fileError(Error::Code::ReadOnly, path_);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return fileError(Error::Code::NotADatabase, path_);
    case SQLITE_FULL:
        return {Error::Code::Io,
                QStringLiteral("Não há espaço em disco para gravar %1.").arg(what)};
    // SQLITE_CANTOPEN while writing is reported as the folder refusing new files, such as the
    // journal SQLite keeps beside the database.
    case SQLITE_CANTOPEN:
        return {Error::Code::ReadOnly,
                QStringLiteral("Não foi possível gravar %1: a pasta \"%2\" não permite criar "
                               "arquivos.")
                    .arg(what, QFileInfo(path_).absolutePath())};
    case SQLITE_IOERR:
        return {Error::Code::Io,
                QStringLiteral("Erro do disco ao gravar ou ler %1 no banco de dados.").arg(what)};
    default:
        return {Error::Code::Io,
                QStringLiteral("Falha ao gravar ou ler %1 no banco de dados (código %2).")
                    .arg(what)
                    .arg(code)};
    }
}

Status Database::exec(const QString& sql, const std::vector<Value>& params) {
    if (!db_)
        return engineError(QStringLiteral("os dados"));
    // Outside a transaction each statement commits on its own: hold the gate
    // (transaction() holds it for the whole of one).
    const auto hold = writeGate_->holdForWrite();
    // The statement is prepared only after the gate is held, so nothing touches the connection
    // before this call has it.
    Statement st(db_, sql);
    if (!st.prepared())
        return engineError(QStringLiteral("os dados"));
    st.bind(params);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        return engineError(QStringLiteral("os dados"));
    return success();
}

Status Database::readPresentColumns() {
    present_.clear();
    for (const auto& table : schema_.tables()) {
        Statement info(db_, "PRAGMA table_info(" + quoteIdentifier(table.name) + ")");
        if (!info.prepared())
            return engineError(QStringLiteral("a estrutura"));
        QStringList existing;
        int rc;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW)
            existing << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
        if (rc != SQLITE_DONE)
            return engineError(QStringLiteral("a estrutura"));
        if (!existing.isEmpty())
            present_.insert(table.name, existing);
    }
    presentIndexes_.clear();
    Statement indexes(db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    if (!indexes.prepared())
        return engineError(QStringLiteral("a estrutura"));
    int rc;
    while ((rc = sqlite3_step(indexes.get())) == SQLITE_ROW)
        presentIndexes_ << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(indexes.get(), 0)));
    if (rc != SQLITE_DONE)
        return engineError(QStringLiteral("a estrutura"));
    return success();
}

// Reads the file's tables and columns; writes only when some are missing, so
// a file that is up to date is opened without taking the write lock.
Status Database::ensureSchema() {
    // True when any schema table, column or named index is absent, or when a retired index is
    // still present. Those are the only cases that need a write.
    const auto missingSomething = [&]() {
        for (const auto& table : schema_.tables()) {
            if (!present_.contains(table.name))
                return true;
            for (const auto& c : table.columns)
                if (!present_.value(table.name).contains(c.name))
                    return true;
            for (const auto& index : table.indexes)
                if (!presentIndexes_.contains(index.first))
                    return true;
        }
        for (const QString& retired : schema_.retiredIndexes())
            if (presentIndexes_.contains(retired))
                return true;
        return false;
    };
    if (Status s = readPresentColumns(); !s)
        return s;
    // A read-only file is never upgraded. Its missing tables read as empty through present_, and
    // its missing columns read as Null through selectable.
    if (!missingSomething() || isReadOnly())
        return success(); // a read-only older file reads its missing columns as Null
    Status upgraded = transaction([&]() -> Status {
        // Another program may have upgraded the file meanwhile: look again under the lock.
        if (Status s = readPresentColumns(); !s)
            return s;
        for (const auto& table : schema_.tables()) {
            const QStringList existing = present_.value(table.name);
            // An absent table is created with every schema column. An existing one gets each
            // missing column through ALTER TABLE ADD COLUMN, which keeps its rows.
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
            // Only keyed tables get a unique index. CREATE ... IF NOT EXISTS makes this safe to
            // repeat for a file whose index is already present. A duplicate key already in the
            // file makes this exec fail, and the whole upgrade rolls back.
            if (!table.key.isEmpty())
                if (Status s =
                        exec("CREATE UNIQUE INDEX IF NOT EXISTS " +
                             quoteIdentifier(primaryKeyName(table)) + " ON " +
                             quoteIdentifier(table.name) + " (" + keyColumns(table) + ")");
                    !s)
                    return s;
            for (const auto& [name, columns] : table.indexes) {
                // The index named "<table>_Primarykey" was already built above as the unique
                // index, so it is not created a second time as a plain one.
                if (name == primaryKeyName(table))
                    continue;
                QStringList quoted;
                for (const QString& column : columns)
                    quoted << quoteIdentifier(column);
                if (Status s = exec("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(name) + " ON " +
                                    quoteIdentifier(table.name) + " (" + quoted.join(", ") + ")");
                    !s)
                    return s;
            }
        }
        for (const QString& retired : schema_.retiredIndexes())
            if (Status s = exec("DROP INDEX IF EXISTS " + quoteIdentifier(retired)); !s)
                return s;
        return success();
    });
    if (!upgraded)
        return upgraded;
    // Refreshes the caches so later reads see the columns and indexes just added.
    return readPresentColumns();
}

// A schema column that the file lacks is selected as "NULL AS <column>". The result keeps the same
// column names whether the file is old or current.
QString Database::selectable(const TableDef& table, const QString& column) const {
    return present_.value(table.name).contains(column) ? quoteIdentifier(column)
                                                       : "NULL AS " + quoteIdentifier(column);
}

// Every table name is checked against the schema before it is used in SQL text. An unknown name is
// Invalid rather than an engine error.
Result<const TableDef*> Database::checkedTable(const QString& table) const {
    if (const TableDef* t = schema_.table(table))
        return t;
    return Error{Error::Code::Invalid, QStringLiteral("Tabela desconhecida: %1.").arg(table)};
}

// Every key of `row` must be a schema column of `table`. Together with checkedTable, this means
// every name placed into SQL text by the callers that use it is one the schema declares.
Status Database::checkColumns(const TableDef& table, const Row& row) const {
    for (auto it = row.begin(); it != row.end(); ++it)
        if (!table.column(it.key()))
            return Error{Error::Code::Invalid,
                         QStringLiteral("Coluna desconhecida: %1.%2.").arg(table.name, it.key())};
    return success();
}

// Uses the schema's kind for each result column. A column the schema does not declare, which
// `SELECT *` can return for columns added elsewhere, is read as Text.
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
    // The table check comes first, so a wrong table name is still an error even on a file that
    // lacks the table.
    if (!present_.contains(table)) // a read-only older file without this table
        return std::optional<Row>();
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
    if (Status w = writable(); !w)
        return w;
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    if (Status s = checkColumns(**t, row); !s)
        return s;
    const TableDef& def = **t;
    // `row.value` returns an empty Value for a missing key column, so leaving the key out and
    // giving it as Null are both refused.
    if (!def.key.isEmpty() && row.value(def.key).isNull())
        return Error{Error::Code::Invalid, QStringLiteral("O nome do periciando está vazio.")};
    if (!def.key.isEmpty()) {
        // The lookup up front gives a duplicate error that names the case. append still maps a
        // unique-constraint failure in case another writer adds the same key in between.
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
    if (Status w = writable(); !w)
        return w;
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
    // An empty row inserts a row of column defaults, since "INSERT INTO t () VALUES ()" is not
    // valid SQL.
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
    if (Status w = writable(); !w)
        return w;
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    if (Status s = checkColumns(**t, row); !s)
        return s;
    // With nothing to set, the call reduces to checking that the case exists, so callers still get
    // NotFound for a missing key.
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
    // The key is the last parameter, matching the final "?" in the WHERE clause after all the SET
    // placeholders.
    params.push_back(Value(key));
    if (Status s = exec("UPDATE " + quoteIdentifier(table) + " SET " + sets.join(", ") + " WHERE " +
                            quoteIdentifier((*t)->key) + " = ?",
                        params);
        !s)
        return s;
    // sqlite3_changes counts the rows this UPDATE matched, even when their values did not change,
    // so 0 can only mean that no row has this key.
    if (sqlite3_changes(db_) == 0)
        return Error{Error::Code::NotFound,
                     QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(key)};
    return success();
}

Status Database::remove(const QString& table, const QString& key) {
    if (Status w = writable(); !w)
        return w;
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    if (Status s = exec("DELETE FROM " + quoteIdentifier(table) + " WHERE " +
                            quoteIdentifier((*t)->key) + " = ?",
                        {Value(key)});
        !s)
        return s;
    // Removing a key that is not there is NotFound rather than a silent success. removeWhere, by
    // contrast, accepts deleting nothing.
    if (sqlite3_changes(db_) == 0)
        return Error{Error::Code::NotFound,
                     QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(key)};
    return success();
}

Result<std::vector<Row>> Database::scan(const QString& table, const QStringList& columns) {
    std::vector<Row> rows;
    // Collects every row in memory using forEachRow's default order. For large tables, forEachRow
    // lets the caller handle rows one at a time.
    if (Status s = forEachRow(table, columns, [&](Row row) { rows.push_back(std::move(row)); }); !s)
        return s.error();
    return rows;
}

Status Database::forEachRow(const QString& table, const QStringList& columns,
                            const std::function<void(Row)>& visit, Order order) {
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    QStringList selected;
    // Requested columns are checked against the schema before the table's presence is. A wrong
    // name fails even on a file that lacks the table. An empty list selects every column with `*`.
    for (const QString& column : columns) {
        if (!(*t)->column(column))
            return Error{Error::Code::Invalid,
                         QStringLiteral("Coluna desconhecida: %1.%2.").arg(table, column)};
        selected << selectable(**t, column);
    }
    if (!present_.contains(table))
        return success();
    const QString what = selected.isEmpty() ? QStringLiteral("*") : selected.join(", ");
    // ByKey sorts by the key column only when the table has one. Otherwise, and for any other
    // order, rows come by rowid.
    const QString by = order == Order::ByKey && !(*t)->key.isEmpty() ? quoteIdentifier((*t)->key)
                                                                     : QStringLiteral("rowid");
    Statement st(db_, "SELECT " + what + " FROM " + quoteIdentifier(table) + " ORDER BY " + by);
    if (!st.prepared())
        return engineError(QStringLiteral("a lista"));
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        visit(readRow(**t, st.get()));
    if (rc != SQLITE_DONE)
        return engineError(QStringLiteral("a lista"));
    return success();
}

Result<qint64> Database::count(const QString& table) {
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    // A table that the file does not hold counts zero rows rather than failing.
    if (!present_.contains(table))
        return qint64(0);
    Statement st(db_, "SELECT count(*) FROM " + quoteIdentifier(table));
    if (!st.prepared() || sqlite3_step(st.get()) != SQLITE_ROW)
        return engineError(QStringLiteral("a contagem"));
    return qint64(sqlite3_column_int64(st.get(), 0));
}

// Runs caller-written SQL for reading only. sqlite3_stmt_readonly rejects any statement that would
// change the file, and that rejection is reported through engineError.
Status Database::select(const QString& sql, const std::vector<Value>& params,
                        const std::function<void(const std::vector<Value>&)>& visit) {
    Statement st(db_, sql);
    if (!st.prepared() || !sqlite3_stmt_readonly(st.get()))
        return engineError(QStringLiteral("a lista"));
    st.bind(params);
    const int n = sqlite3_column_count(st.get());
    std::vector<Value> values(static_cast<size_t>(n));
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        // With no schema to consult, kinds come from the stored type: integers stay integers,
        // blobs become bytes through columnValue, and everything else, dates included, arrives as
        // Text.
        for (int i = 0; i < n; ++i)
            values[size_t(i)] = columnValue(
                st.get(), i,
                sqlite3_column_type(st.get(), i) == SQLITE_INTEGER ? Kind::Integer : Kind::Text);
        // The same vector is reused and overwritten for each row, so `visit` must copy anything it
        // keeps past the call.
        visit(values);
    }
    if (rc != SQLITE_DONE)
        return engineError(QStringLiteral("a lista"));
    return success();
}

// Addresses a row by its place in rowid order rather than by key. 0 is the first row, 1 the
// second, -1 the last and -2 the one before it. For example, -2 becomes ORDER BY rowid DESC with
// OFFSET 1.
Status Database::updateAt(const QString& table, qint64 position, const Row& row) {
    if (Status w = writable(); !w)
        return w;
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
    // A position past either end, or a table with no rows, gives NotFound.
    if (sqlite3_step(pick.get()) != SQLITE_ROW)
        return Error{Error::Code::NotFound, QStringLiteral("Linha de configuração inexistente.")};
    const qint64 rowid = sqlite3_column_int64(pick.get(), 0);
    QStringList sets;
    std::vector<Value> params;
    for (auto it = row.begin(); it != row.end(); ++it) {
        sets << quoteIdentifier(it.key()) + " = ?";
        params.push_back(it.value());
    }
    // With nothing to set, the call only confirms that the row exists. That check has already
    // happened above.
    if (sets.isEmpty())
        return success();
    params.push_back(Value(rowid));
    return exec("UPDATE " + quoteIdentifier(table) + " SET " + sets.join(", ") + " WHERE rowid = ?",
                params);
}

// Nests. The outermost call opens "BEGIN IMMEDIATE", taking the write lock before `work` reads
// anything, so `work` never has to upgrade to a write lock halfway through. Each inner call uses a
// savepoint named after its depth. For example, a call inside one outer transaction uses "sp1",
// and a failure there undoes only what it did, leaving the outer work to decide.
Status Database::transaction(const std::function<Status()>& work) {
    if (Status w = writable(); !w)
        return w;
    const auto hold = writeGate_->holdForWrite();
    const QString savepoint = QStringLiteral("sp%1").arg(transactionDepth_);
    if (Status s = exec(transactionDepth_ == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                               : "SAVEPOINT " + savepoint);
        !s)
        return s;
    ++transactionDepth_;
    Status result = work();
    // The depth is restored before committing or rolling back. The savepoint name was taken from
    // the depth before the increment, so it names this level.
    --transactionDepth_;
    if (result) {
        if (Status s =
                exec(transactionDepth_ == 0 ? QStringLiteral("COMMIT") : "RELEASE " + savepoint);
            !s) {
            // A failed COMMIT at the outermost level is rolled back, so the connection is not left
            // inside an open transaction. A failed RELEASE of a savepoint is returned as is, and
            // the outer transaction is left to decide.
            if (transactionDepth_ == 0)
                exec(QStringLiteral("ROLLBACK"));
            return s;
        }
        return result;
    }
    // The rollback results are not checked. `result` already carries the failure that matters to
    // the caller.
    if (transactionDepth_ == 0) {
        exec(QStringLiteral("ROLLBACK"));
    } else {
        exec("ROLLBACK TO " + savepoint);
        // ROLLBACK TO undoes the savepoint's changes but keeps the savepoint open. RELEASE then
        // removes it, so the outer transaction continues without it.
        exec("RELEASE " + savepoint);
    }
    return result;
}

// Writes an encrypted copy of the whole database to a new file, keyed with `password`, which may
// differ from this file's key. The destination must not exist. It is created private first, and
// any failure after that removes it.
Status Database::copyTo(const QString& destination, const QString& password) {
    const QString shown = QFileInfo(destination).absoluteFilePath();
    if (!db_)
        return engineError(QStringLiteral("a cópia"));
    if (QFileInfo::exists(destination))
        return Error{Error::Code::Invalid,
                     QStringLiteral("O arquivo \"%1\" já existe e não foi alterado.").arg(shown)};
    if (!createPrivateFile(destination))
        return Error{Error::Code::Io,
                     QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(shown)};
    sqlite3* copy = nullptr;
    const QByteArray native = QFile::encodeName(destination);
    int rc = sqlite3_open_v2(native.constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray key = password.toUtf8();
        sqlite3_key(copy, key.constData(), int(key.size()));
        // The online backup API copies page by page through both connections. The source pages are
        // decrypted with this file's key and written encrypted with the copy's key.
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        if (!backup) {
            rc = sqlite3_extended_errcode(copy);
        } else {
            // All pages in one step, from one consistent snapshot; a writer
            // elsewhere holding the file makes it wait a little, then give up.
            for (int attempt = 0; attempt < 30; ++attempt) {
                rc = sqlite3_backup_step(backup, -1);
                if (!isBusy(rc))
                    break;
                QThread::msleep(100);
            }
            sqlite3_backup_finish(backup);
        }
        // SQLITE_DONE means every page was copied. Reading sqlite_master through the new key then
        // proves that the copy opens. Only that read's SQLITE_OK counts as success.
        if (rc == SQLITE_DONE)
            rc = sqlite3_exec(copy, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr,
                              nullptr);
    }
    // Closed on every path. If sqlite3_open_v2 failed, the handle it returned is released here
    // too.
    sqlite3_close(copy);
    if (rc == SQLITE_OK)
        return success();
    QFile::remove(destination);
    // Busy refers to the source file, which another writer held, so the message concerns path_ and
    // not the copy.
    if (isBusy(rc))
        return fileError(Error::Code::Busy, path_);
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return Error{
            Error::Code::Io,
            QStringLiteral("Não há espaço em disco para gravar a cópia \"%1\".").arg(shown)};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Error{
            Error::Code::NotADatabase,
            QStringLiteral("O banco de dados \"%1\" está danificado e não pôde ser copiado "
                           "por inteiro; use \"Recuperar dados…\" (comando recover).")
                .arg(QFileInfo(path_).absoluteFilePath())};
    default:
        return Error{Error::Code::Io,
                     QStringLiteral("Não foi possível gravar a cópia \"%1\" (código %2).")
                         .arg(shown)
                         .arg(rc)};
    }
}

// Lets `replaceFile` swap the file on disk while no connection is open, and then reopens it with a
// quick check. This is refused inside a transaction, because closing would throw that transaction
// away.
Status Database::reopenAfter(const std::function<Status()>& replaceFile, const QString& password) {
    if (transactionDepth_ > 0)
        return Error{Error::Code::Invalid,
                     QStringLiteral("O banco de dados não pode ser trocado durante uma gravação.")};
    const auto hold = writeGate_->holdForWrite();
    sqlite3_close(db_);
    db_ = nullptr;
    // The caches are cleared before the swap. attach reads them again from whatever file is now at
    // path_.
    present_.clear();
    const Status replaced = replaceFile();
    // The file is reopened even when the replacement failed, so the object keeps a working
    // connection to whatever file now sits at path_. The replacement's error is returned in
    // preference to the reopen's.
    const Status reopened = attach(password, OpenMode::Existing, Check::Quick);
    return !replaced ? replaced : reopened;
}

// Builds "WHERE a = ? AND b = ?" and appends the match values to `params` after anything already
// there. updateWhere relies on this: its SET values come first, in the same order as the
// placeholders.
Result<QString> Database::whereClause(const TableDef& table, const Row& match,
                                      std::vector<Value>& params) const {
    if (Status s = checkColumns(table, match); !s)
        return s.error();
    // An empty match is refused, so removeWhere and updateWhere can never reach every row of a
    // table by accident.
    if (match.isEmpty())
        return Error{Error::Code::Invalid, QStringLiteral("Nenhuma condição para %1.").arg(table.name)};
    QStringList conditions;
    for (auto it = match.begin(); it != match.end(); ++it) {
        conditions << quoteIdentifier(it.key()) + " = ?";
        params.push_back(it.value());
    }
    return " WHERE " + conditions.join(" AND ");
}

Result<std::vector<Row>> Database::rowsWhere(const QString& table, const Row& match) {
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    std::vector<Value> params;
    auto where = whereClause(**t, match, params);
    if (!where)
        return where.error();
    std::vector<Row> rows;
    // The match is validated before the table's presence is checked, so bad column names fail even
    // on a file that lacks the table. Rows come in rowid order.
    if (!present_.contains(table)) // a read-only older file without this table
        return rows;
    Statement st(db_, "SELECT * FROM " + quoteIdentifier(table) + *where + " ORDER BY rowid");
    if (!st.prepared())
        return engineError(QStringLiteral("o caso"));
    st.bind(params);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        rows.push_back(readRow(**t, st.get()));
    if (rc != SQLITE_DONE)
        return engineError(QStringLiteral("o caso"));
    return rows;
}

Status Database::removeWhere(const QString& table, const Row& match) {
    if (Status w = writable(); !w)
        return w;
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    std::vector<Value> params;
    auto where = whereClause(**t, match, params);
    if (!where)
        return where.error();
    // No change count is checked, so a match that finds nothing is still a success.
    return exec("DELETE FROM " + quoteIdentifier(table) + *where, params);
}

Status Database::updateWhere(const QString& table, const Row& match, const Row& row) {
    if (Status w = writable(); !w)
        return w;
    auto t = checkedTable(table);
    if (!t)
        return t.error();
    if (Status s = checkColumns(**t, row); !s)
        return s;
    // With nothing to set, the call succeeds without validating `match`, which is only checked
    // when there is an update to run.
    if (row.isEmpty())
        return success();
    QStringList sets;
    std::vector<Value> params;
    for (auto it = row.begin(); it != row.end(); ++it) {
        sets << quoteIdentifier(it.key()) + " = ?";
        params.push_back(it.value());
    }
    auto where = whereClause(**t, match, params);
    if (!where)
        return where.error();
    return exec("UPDATE " + quoteIdentifier(table) + " SET " + sets.join(", ") + *where, params);
}

// Switches an open database to read-only after damage is found later. The read-only connection is
// made before the current one is closed, so if it fails, the old connection stays in use. A
// database that is already read-only for another reason is only relabelled, which changes the
// message that readOnlyMessage gives.
Status Database::markDamaged(const QString& password) {
    if (readOnly_ == ReadOnlyReason::Damaged)
        return success();
    if (!isReadOnly()) {
        const auto hold = writeGate_->holdForWrite();
        auto readOnly = connect(path_, password, true);
        if (!readOnly)
            return readOnly.error();
        sqlite3_close(db_);
        db_ = *readOnly;
    }
    readOnly_ = ReadOnlyReason::Damaged;
    return success();
}

} // namespace store
