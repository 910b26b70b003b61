/*
 * Checks how the command-line commands behave when the database file is read-only, empty, foreign,
 * damaged or busy, and how backup, recover and restore write their files. Folder initialises a
 * database and imports cases through the same subprocess runner. OtherProgram opens a second
 * SQLCipher connection that holds a transaction with a write in it. Each refusal must leave the
 * file's hash unchanged and print one Portuguese line containing none of the listed English words.
 * Backup and restore are also checked for file permissions, partial files and the copy kept before
 * restoring.
 */
#include "app/case_json.h"
#include "store/case_tables.h"
#include "store/database_lock.h"
#include "support/command_runner.h"
#include "support/file_faults.h"
#include "support/temp_db.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

namespace {

using testing_support::command;
using testing_support::CommandRun;
using testing_support::fileHash;
using testing_support::testPassword;

struct Folder {
    QTemporaryDir dir;
    Folder() { EXPECT_EQ(command(dir.path(), {"init"}).code, 0); }
    QString db() const { return QDir(dir.path()).filePath("revadiru.mdb"); }
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Rewrites case.json each call. The name is spliced into the JSON unescaped, so callers pass
    // names without quotes or backslashes.
    void import(const QString& name) const {
        const QString json = file("case.json");
        QFile f(json);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(R"({"Trabalhadores": {"Nome": ")") + name.toUtf8() + "\"}}");
        f.close();
        ASSERT_EQ(command(dir.path(), {"import-case", json}).code, 0);
    }
};

// Messages go out in Portuguese only: none of the engine's or Qt's English.
void expectPortugueseLine(const CommandRun& r) {
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    // Words from English engine or Qt messages, matched case-insensitively, so for example Error
    // is caught too.
    for (const char* english : {"database", "locked", "malformed", "No such file", "denied",
                                "illegal", "unterminated", "garbage", "not a", "error"})
        EXPECT_FALSE(r.err.contains(QLatin1String(english), Qt::CaseInsensitive))
            << r.err.toStdString();
}

// Another connection to the file, keyed, holding a transaction until destroyed.
struct OtherProgram {
    sqlite3* db = nullptr;
    OtherProgram(const QString& path, const char* begin) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray key = testPassword.toUtf8();
        // SQLCipher needs the key set before the first statement, or the file cannot be read.
        sqlite3_key(db, key.constData(), int(key.size()));
        // ok is true only when both the BEGIN and the UPDATE succeeded, so the transaction really
        // holds a pending write.
        ok = sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK &&
             sqlite3_exec(db, "UPDATE Trabalhadores SET rg = 'x';", nullptr, nullptr, nullptr) ==
                 SQLITE_OK;
    }
    ~OtherProgram() {
        // Rolling back discards the pending update, so the file keeps its content after the test.
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    bool ok = false;
};

} // namespace

TEST(DatabaseCommands, ReadingCommandsWorkOnAReadOnlyFileAndWritingOnesSaySo) {
    Folder f;
    f.import("Ana");
    testing_support::ReadOnlyFile readOnly(f.db());
    // Skipped when the helper cannot make the file read-only for this process.
    if (!readOnly.ok)
        GTEST_SKIP() << "this machine cannot make a file read-only for this process";
    const QByteArray before = fileHash(f.db());
    const CommandRun listed = command(f.dir.path(), {"list"});
    EXPECT_EQ(listed.code, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, "Ana\n");
    EXPECT_EQ(command(f.dir.path(), {"export-case", "Ana"}).code, 0);
    for (const QStringList& write : {QStringList{"settings", "--font", "Arial", "--size", "11"},
                                     QStringList{"import-case", f.file("case.json")}}) {
        const CommandRun r = command(f.dir.path(), write);
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains("protegido contra gravação")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("em uso"));
        expectPortugueseLine(r);
    }
    EXPECT_EQ(fileHash(f.db()), before);
}

// An emptied file and a foreign one: every command refuses and nothing is
// written, neither into the file nor beside it.
TEST(DatabaseCommands, EmptyOrForeignFileChangesNothing) {
    const struct {
        const char* label;
        QByteArray content;
        const char* says;
    } files[] = {{"0-byte", {}, "vazio ou danificado"},
                 {"text", "isto não é um banco de dados\n", "não é um banco de dados"}};
    // Read and write commands together, plus backup and recover with a destination, all of which
    // must refuse.
    const QList<QStringList> commands{{"list"},
                                      {"export-case", "Ana"},
                                      {"settings"},
                                      {"settings", "--font", "Arial", "--size", "11"},
                                      {"backup", "copia.mdb"},
                                      {"recover", "recuperado.mdb"}};
    for (const auto& file : files) {
        for (const QStringList& args : commands) {
            SCOPED_TRACE(std::string(file.label) + " " + args.join(' ').toStdString());
            QTemporaryDir dir;
            const QString db = QDir(dir.path()).filePath("revadiru.mdb");
            QFile out(db);
            out.open(QIODevice::WriteOnly);
            out.write(file.content);
            out.close();
            QStringList absolute = args;
            // Destinations are made absolute inside the temp folder, so any file they wrote would
            // show up in the listing checked below.
            if (args.size() == 2 && args[1].endsWith(".mdb"))
                absolute[1] = QDir(dir.path()).filePath(args[1]);
            const QByteArray before = fileHash(db);
            const CommandRun r = command(dir.path(), absolute);
            EXPECT_NE(r.code, 0);
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(file.says))) << r.err.toStdString();
            expectPortugueseLine(r);
            EXPECT_EQ(fileHash(db), before);
            // Only the database remains in the folder, so no journal, copy or backup folder was
            // created.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                      QStringList{"revadiru.mdb"});
        }
    }
}

TEST(DatabaseCommands, DamagedFileIsNotWrittenAndRecoverSavesTheReadableCases) {
    QTemporaryDir dir;
    const QString db = QDir(dir.path()).filePath("revadiru.mdb");
    QMap<QString, QJsonObject> exported;
    {
        // Created directly with 40 cases, each exported to JSON before the damage as the reference
        // for recovery.
        auto created = store::Database::open(db, testPassword, app::caseSchema(),
                                             store::Database::OpenMode::CreateNew);
        ASSERT_TRUE(created);
        for (const QString& name : testing_support::fillCases(**created, 40))
            exported.insert(name, *app::caseToJson(**created, name));
    }
    ASSERT_EQ(exported.size(), 40);
    // Aims the damage at about the middle of the file, computed in 1024-byte units.
    testing_support::damagePages(db, QFileInfo(db).size() / 1024 / 2, 3);
    const QByteArray before = fileHash(db);

    const QString json = QDir(dir.path()).filePath("nova.json");
    QFile j(json);
    j.open(QIODevice::WriteOnly);
    j.write(R"({"Trabalhadores": {"Nome": "Nova"}})");
    j.close();
    for (const QStringList& write : {QStringList{"import-case", json},
                                     QStringList{"settings", "--font", "Arial", "--size", "11"}}) {
        const CommandRun r = command(dir.path(), write);
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains("danificado")) << r.err.toStdString();
        expectPortugueseLine(r);
    }
    EXPECT_EQ(fileHash(db), before);

    QTemporaryDir target;
    // Recovery writes to another folder and leaves the damaged file unchanged.
    const CommandRun r =
        command(dir.path(), {"recover", QDir(target.path()).filePath("revadiru.mdb")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(fileHash(db), before);
    // Line one names the destination, line two heads the unreadable cases, whose names follow one
    // per line, and an optional further header starts the cases recovered without some part.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Perícias recuperadas em "));
    EXPECT_TRUE(lines[1].startsWith("Perícias que não puderam ser lidas: "));
    // The unreadable cases, up to the list of cases copied without a part.
    QStringList lost = lines.mid(2);
    for (int i = 0; i < lost.size(); ++i)
        if (lost[i].startsWith("Perícias recuperadas sem alguma parte: ")) {
            lost = lost.mid(0, i);
            break;
        }
    EXPECT_FALSE(lost.isEmpty());
    auto recovered = store::Database::open(QDir(target.path()).filePath("revadiru.mdb"),
                                           testPassword, app::caseSchema());
    ASSERT_TRUE(recovered);
    const QStringList saved = *store::caseNames(**recovered);
    EXPECT_FALSE(saved.isEmpty());
    QStringList all = saved + lost;
    // QStringList::sort and QMap keys both order by code point, so saved plus lost must equal
    // exactly the original set.
    all.sort();
    EXPECT_EQ(all, exported.keys());
    // Each recovered case is exactly what it was before the damage.
    for (const QString& name : saved)
        EXPECT_EQ(*app::caseToJson(**recovered, name), exported[name]) << name.toStdString();
}

TEST(DatabaseCommands, BusyDatabaseGivesThePortugueseMessageAndReadsNeedNoWriteLock) {
    Folder f;
    f.import("Ana");
    {
        // BEGIN IMMEDIATE with a pending update still lets list read, so reading needs no write
        // lock.
        OtherProgram writing(f.db(), "BEGIN IMMEDIATE;"); // a write not yet committed
        ASSERT_TRUE(writing.ok);
        const CommandRun listed = command(f.dir.path(), {"list"});
        EXPECT_EQ(listed.code, 0) << listed.err.toStdString();
        EXPECT_EQ(listed.out, "Ana\n");
    }
    // BEGIN EXCLUSIVE blocks readers, so list must fail with exactly this message and nothing
    // else.
    OtherProgram committing(f.db(), "BEGIN EXCLUSIVE;");
    ASSERT_TRUE(committing.ok);
    const CommandRun r = command(f.dir.path(), {"list"});
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(r.err, "O banco de dados está em uso por outro programa. Tente novamente.\n");
}

TEST(DatabaseCommands, BackupWritesACompleteOwnerOnlyCopy) {
    Folder f;
    f.import("Ana");
    f.import("Bruno");
    QTemporaryDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath("copia.mdb");
    const CommandRun r = command(f.dir.path(), {"backup", copy});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Masking out owner and user bits leaves nothing, meaning no group or other access to the
    // copy.
    EXPECT_EQ(QFile::permissions(copy) &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    // The copy is placed under the database's name in another folder to prove it opens with both
    // cases.
    QFile::copy(copy, QDir(elsewhere.path()).filePath("revadiru.mdb"));
    EXPECT_EQ(command(elsewhere.path(), {"list"}).out, "Ana\nBruno\n");
    // A second backup replaces the first only once complete.
    f.import("Carla");
    ASSERT_EQ(command(f.dir.path(), {"backup", copy}).code, 0);
    // The second backup overwrites the first and leaves no .parcial file.
    EXPECT_FALSE(QFile::exists(copy + ".parcial"));

    // Without a destination: the usage, on its own lines.
    const CommandRun usage = command(f.dir.path(), {"backup"});
    EXPECT_NE(usage.code, 0);
    EXPECT_TRUE(usage.err.startsWith("Uso:"));
    EXPECT_TRUE(usage.err.contains("\n  backup DESTINO "));

    const QByteArray before = fileHash(f.db());
    // A backup onto the database itself and one into a folder that does not exist are both
    // refused.
    for (const QString& bad : {f.db(), f.file("sem-pasta/copia.mdb")}) {
        const CommandRun refused = command(f.dir.path(), {"backup", bad});
        EXPECT_NE(refused.code, 0);
        expectPortugueseLine(refused);
    }
    EXPECT_EQ(fileHash(f.db()), before);
}

TEST(DatabaseCommands, RestoreRefusesBadCopiesAndLeavesTheDatabaseAlone) {
    Folder f;
    f.import("Atual");
    QTemporaryDir copies;
    const auto at = [&](const char* name) { return QDir(copies.path()).filePath(name); };
    {
        // Bad copies built directly: one keyed with another password, one whose schema lacks the
        // case tables, a text file and an empty file. inexistente.mdb is never created.
        auto other = store::Database::open(at("outra-senha.mdb"), "outrasenha", app::caseSchema(),
                                           store::Database::OpenMode::CreateNew);
        ASSERT_TRUE(other);
        ASSERT_TRUE(store::createCase(**other, "Ana"));
        store::Schema foreign;
        foreign.addTable({"Clientes", "Nome", {{"Nome", store::Kind::Text}}, {}});
        ASSERT_TRUE(store::Database::open(at("sem-pericias.mdb"), testPassword, foreign,
                                          store::Database::OpenMode::CreateNew));
        QFile text(at("texto.mdb"));
        text.open(QIODevice::WriteOnly);
        text.write("não é uma cópia\n");
        // Opening for writing creates a 0-byte file, which is closed when the temporary goes out
        // of scope.
        QFile(at("vazio.mdb")).open(QIODevice::WriteOnly);
    }
    const struct {
        const char* file;
        const char* says;
    } cases[] = {{"outra-senha.mdb", "senha"},
                 {"sem-pericias.mdb", "faltam as tabelas das perícias"},
                 {"texto.mdb", "não é um banco de dados"},
                 {"vazio.mdb", "vazio ou danificado"},
                 {"inexistente.mdb", "não foi encontrado"}};
    const QByteArray before = fileHash(f.db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CommandRun r = command(f.dir.path(), {"restore", at(c.file)});
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        expectPortugueseLine(r);
        EXPECT_EQ(fileHash(f.db()), before);
    }
    // A refused restore keeps no copy of the current database, so the backups folder is missing or
    // holds no files.
    EXPECT_FALSE(QDir(f.file("backups")).exists() &&
                 !QDir(f.file("backups")).entryList(QDir::Files).isEmpty());
}

TEST(DatabaseCommands, RestoreKeepsTheCurrentFileThenPutsTheCopyInPlace) {
    Folder f;
    f.import("Antes");
    QTemporaryDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath("copia.mdb");
    // The backup holds only the first case; the second is imported after it.
    ASSERT_EQ(command(f.dir.path(), {"backup", copy}).code, 0);
    f.import("Depois");

    // Not while a desktop program holds the database.
    {
        // Holding the database lock as a desktop program would makes restore refuse.
        auto desktop = store::DatabaseLock::acquire(f.db());
        ASSERT_TRUE(desktop.lock);
        const CommandRun refused = command(f.dir.path(), {"restore", copy});
        EXPECT_NE(refused.code, 0);
        EXPECT_TRUE(refused.err.contains("Feche-o e tente novamente."))
            << refused.err.toStdString();
    }
    // Once the lock is released restore succeeds. The replaced file is kept once in backups under
    // the before-restore suffix, and its name is printed.
    const CommandRun r = command(f.dir.path(), {"restore", copy});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(command(f.dir.path(), {"list"}).out, "Antes\n");
    const QStringList kept =
        QDir(f.file("backups")).entryList({"*_antes-de-restaurar.mdb"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(r.out.contains(kept[0]));
    QTemporaryDir check;
    QFile::copy(QDir(f.file("backups")).filePath(kept[0]),
                QDir(check.path()).filePath("revadiru.mdb"));
    // The kept file holds both cases, the state just before the restore.
    EXPECT_EQ(command(check.path(), {"list"}).out, "Antes\nDepois\n");
    EXPECT_TRUE(QFile::exists(copy)); // the user's copy stays where it was

    // An emptied database is replaced too, and kept as it was.
    QFile(f.db()).resize(0);
    ASSERT_EQ(command(f.dir.path(), {"restore", copy}).code, 0);
    EXPECT_EQ(command(f.dir.path(), {"list"}).out, "Antes\n");
}
