/*
 * Tests how Database::open and the store functions behave on files that are empty, damaged,
 * write-protected, held by another SQLite connection or made with an older schema, and how
 * DatabaseLock keeps a second desktop program off a database. Files are opened through openAt,
 * with the test password and the current case schema. Each outcome is checked in two ways: by the
 * returned error code and Portuguese message, and by a fileHash taken before and after, which
 * shows that refusals and read-only opens leave the file byte for byte. The lock tests use either
 * this same process or a forked child as the other holder.
 */
#include "app/case_schema.h"
#include "store/backup.h"
#include "store/case_tables.h"
#include "store/database_lock.h"
#include "store/recovery.h"
#include "store/report_font.h"
#include "support/file_faults.h"
#include "support/temp_db.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace store;
using testing_support::fileHash;
using testing_support::TempDatabase;
using testing_support::testPassword;

namespace {

// By default it opens an existing file with no integrity check; tests pass CreateNew, ReadOnly or
// Check::Quick where the case needs it.
Result<std::unique_ptr<Database>> openAt(const QString& path,
                                         Database::OpenMode mode = Database::OpenMode::Existing,
                                         Database::Check check = Database::Check::None) {
    return Database::open(path, testPassword, app::caseSchema(), mode, check);
}

// A database whose middle pages were overwritten with garbage, and the names
// of the cases it held.
struct DamagedDatabase {
    TempDatabase t;
    QStringList names;
    DamagedDatabase() {
        names = testing_support::fillCases(*t.db, 40);
        saveReportFont(*t.db, {"Arial", 11});
        // Closed first, so that every page is on disk before damagePages overwrites part of the
        // file.
        t.db.reset();
        // The size is taken in 1024-byte units and halved to pick a place near the middle; for
        // example, a file of 204800 bytes gives 200 units, so 100 is passed.
        const qint64 pages = QFileInfo(t.path()).size() / 1024;
        testing_support::damagePages(t.path(), pages / 2, 3);
    }
    QString path() const { return t.path(); }
};

} // namespace

// Only `init` makes a database: an emptied file never becomes an empty database.
TEST(DatabaseSafety, EmptyFileIsRefusedInEveryModeAndStaysEmpty) {
    // Every mode that can open an existing file, with and without a check; CreateNew is left out
    // because only init makes a database.
    const struct {
        const char* label;
        Database::OpenMode mode;
        Database::Check check;
    } cases[] = {{"existing", Database::OpenMode::Existing, Database::Check::None},
                 {"existing, checked", Database::OpenMode::Existing, Database::Check::Quick},
                 {"read-only", Database::OpenMode::ReadOnly, Database::Check::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("revadiru.mdb");
        // Leaves a zero-byte file where the database should be.
        QFile(path).open(QIODevice::WriteOnly);
        auto db = openAt(path, c.mode, c.check);
        ASSERT_FALSE(db);
        EXPECT_EQ(db.error().code, Error::Code::NotADatabase);
        EXPECT_TRUE(db.error().message.contains("está vazio ou danificado"))
            << db.error().message.toStdString();
        // Still zero bytes, with no companion file beside it, so the refusal came before anything
        // was written.
        EXPECT_EQ(QFileInfo(path).size(), 0);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"revadiru.mdb"});
    }
}

TEST(DatabaseSafety, DamagedFileOpensReadOnlyShowsWhatItCanAndWritesNothing) {
    DamagedDatabase d;
    const QByteArray before = fileHash(d.path());
    // The Quick check finds the damage, yet the open succeeds, marked read-only with the reason
    // Damaged, so the cases that can still be read stay visible.
    auto db = openAt(d.path(), Database::OpenMode::Existing, Database::Check::Quick);
    ASSERT_TRUE(db) << db.error().message.toStdString();
    EXPECT_EQ((*db)->readOnlyReason(), Database::ReadOnlyReason::Damaged);
    // Some cases can still be read.
    int readable = 0;
    // Counts cases whose Trabalhadores row can still be found; for cases on damaged pages, seek
    // may fail or return no row.
    for (const QString& name : d.names)
        if (auto row = (*db)->seek("Trabalhadores", name); row && row->has_value())
            ++readable;
    EXPECT_GT(readable, 0);
    // Every kind of write is refused with the reason, before touching the file.
    const Status writes[] = {createCase(**db, "Nova"), saveReportFont(**db, {"Book Antiqua", 13}),
                             (*db)->update("Trabalhadores", d.names[0], {{"rg", "x"}}),
                             deleteCase(**db, d.names[1])};
    for (const Status& s : writes) {
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error().code, Error::Code::ReadOnly);
        EXPECT_TRUE(s.error().message.contains("danificado")) << s.error().message.toStdString();
    }
    // The hash is compared after closing, so anything written while closing would also show up.
    db->reset();
    EXPECT_EQ(fileHash(d.path()), before);
}

TEST(DatabaseSafety, RecoveryCopiesWholeCasesAndListsTheUnreadable) {
    DamagedDatabase d;
    const QByteArray before = fileHash(d.path());
    auto source = openAt(d.path(), Database::OpenMode::ReadOnly);
    ASSERT_TRUE(source);
    const QString target = QDir(d.t.folder()).filePath("recuperado.mdb");
    auto destination = openAt(target, Database::OpenMode::CreateNew);
    ASSERT_TRUE(destination);
    // Reads from the damaged file opened read-only and writes into a fresh one; each case goes
    // either whole into saved or by name into lost.
    auto recovery = recoverCases(**source, **destination);
    ASSERT_TRUE(recovery) << recovery.error().message.toStdString();
    EXPECT_FALSE(recovery->saved.isEmpty());
    EXPECT_FALSE(recovery->lost.isEmpty());
    QStringList all = recovery->saved + recovery->lost;
    // Sorted so the check does not depend on the order in which recovery reports the names.
    all.sort();
    EXPECT_EQ(all, d.names); // every case is either copied or named as lost

    // A copied case is whole: all five rows, its long text intact.
    auto copied = caseNames(**destination);
    ASSERT_TRUE(copied);
    // The target holds exactly the saved cases, in the same order that caseNames reports them.
    EXPECT_EQ(*copied, recovery->saved);
    // Each case table holds one row per saved case, so no case was copied only in part.
    for (const auto& table : caseTables)
        EXPECT_EQ(*(*destination)->count(table.name), recovery->saved.size()) << table.name;
    for (const QString& name : recovery->saved) {
        auto row = (*destination)->seek("Trabalhadores", name);
        ASSERT_TRUE(row && row->has_value());
        // mid(5).toInt() takes the number after a name's first five characters; toInt drops
        // leading zeros, so a tail of "07" expects rg to be "7" and queixas to start with "Queixa
        // 7: ".
        EXPECT_EQ((**row)["rg"].text(), QString::number(name.mid(5).toInt()));
        EXPECT_TRUE((**row)["queixas"].text().startsWith(
            QStringLiteral("Queixa %1: ").arg(name.mid(5).toInt())));
    }
    source->reset();
    EXPECT_EQ(fileHash(d.path()), before);
}

TEST(DatabaseSafety, ReadOnlyFileOpensForReadingAndRefusesWrites) {
    TempDatabase t;
    ASSERT_TRUE(createCase(*t.db, "Ana"));
    t.db.reset();
    // ReadOnlyFile makes the database unwritable for this process; ok is false where that cannot
    // be done, and the test is then skipped rather than failed.
    testing_support::ReadOnlyFile readOnly(t.path());
    if (!readOnly.ok)
        GTEST_SKIP() << "this machine cannot make a file read-only for this process";
    const QByteArray before = fileHash(t.path());
    // This is a plain Existing open: the file's protection alone makes it read-only, with the
    // reason Protected.
    auto db = openAt(t.path());
    ASSERT_TRUE(db) << db.error().message.toStdString();
    EXPECT_EQ((*db)->readOnlyReason(), Database::ReadOnlyReason::Protected);
    EXPECT_EQ(*caseNames(**db), QStringList{"Ana"});
    const Status s = createCase(**db, "Bia");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().code, Error::Code::ReadOnly);
    EXPECT_TRUE(s.error().message.contains("protegido contra gravação"));
    // The message must not fall back to the in-use wording, so a protected file is told apart from
    // a busy one.
    EXPECT_FALSE(s.error().message.contains("em uso"));
    db->reset();
    EXPECT_EQ(fileHash(t.path()), before);
}

// A database held by another connection: the engine's English never shows.
TEST(DatabaseSafety, LockedDatabaseGivesThePortugueseBusyMessage) {
    TempDatabase t;
    ASSERT_TRUE(createCase(*t.db, "Ana"));
    // A second raw SQLCipher connection on the same file; it needs the same key through
    // sqlite3_key before it can touch the encrypted pages.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(t.path()).constData(), &other,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    const QByteArray key = testPassword.toUtf8();
    sqlite3_key(other, key.constData(), int(key.size()));
    // BEGIN EXCLUSIVE plus a pending update leaves the other connection holding the file, so the
    // update below cannot write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE Trabalhadores SET rg = 'x';", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // Runs while the other transaction is still open; the rollback and close must come after it,
    // or the lock would already be gone.
    const Status s = t.db->update("Trabalhadores", "Ana", {{"rg", "1"}});
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().code, Error::Code::Busy);
    EXPECT_EQ(s.error().message,
              "O banco de dados está em uso por outro programa. Tente novamente.");
}

// An up-to-date file opens without the write lock: another program's pending
// write does not stop it.
TEST(DatabaseSafety, OpeningAnUpToDateFileTakesNoWriteLock) {
    TempDatabase t;
    ASSERT_TRUE(createCase(*t.db, "Ana"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(t.path()).constData(), &other,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    const QByteArray key = testPassword.toUtf8();
    sqlite3_key(other, key.constData(), int(key.size()));
    // BEGIN IMMEDIATE takes the write lock but still lets readers in, so an open that needed to
    // write would fail here.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE Trabalhadores SET rg = 'x';", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // Must succeed while the other write is pending, which shows that opening an up-to-date file
    // writes nothing.
    auto db = openAt(t.path());
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(db) << db.error().message.toStdString();
    EXPECT_EQ(*caseNames(**db), QStringList{"Ana"});
}

TEST(DatabaseSafety, ReadOnlyOlderFileReadsMissingColumnsAsNull) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("revadiru.mdb");
    {
        // Made with baseSchema, the older layout that the read-only open below reads through the
        // current schema.
        auto db = Database::open(path, testPassword, baseSchema(), Database::OpenMode::CreateNew);
        ASSERT_TRUE(db);
        ASSERT_TRUE(createCase(**db, "Antigo"));
    }
    const QByteArray before = fileHash(path);
    auto db = openAt(path, Database::OpenMode::ReadOnly);
    ASSERT_TRUE(db) << db.error().message.toStdString();
    // Asks for queixas, a column the older file lacks; opened read-only, the table is not altered
    // and the value comes back null.
    auto rows = (*db)->scan("Trabalhadores", {"Nome", "queixas"});
    ASSERT_TRUE(rows) << rows.error().message.toStdString();
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_TRUE(rows->front()["queixas"].isNull());
    db->reset();
    EXPECT_EQ(fileHash(path), before);
}

// --- One desktop program per database ---------------------------------------

TEST(DatabaseLock, SecondProgramIsToldWhoHoldsItAndTheLockGoesWithItsHolder) {
    QTemporaryDir dir;
    const QString db = QDir(dir.path()).filePath("revadiru.mdb");
    // This process takes the lock first; tookOver is empty because no earlier lock file existed.
    auto first = DatabaseLock::acquire(db);
    ASSERT_TRUE(first.lock) << first.error.toStdString();
    EXPECT_FALSE(first.tookOver);

    // A second acquire is refused even from the holding process, and heldBy reports this machine's
    // host name and this pid.
    auto second = DatabaseLock::acquire(db);
    EXPECT_FALSE(second.lock);
    ASSERT_TRUE(second.heldBy);
    EXPECT_EQ(second.heldBy->host, QSysInfo::machineHostName());
    EXPECT_EQ(second.heldBy->pid, qint64(::getpid()));
    const QString message = DatabaseLock::inUseMessage(db, *second.heldBy);
    EXPECT_TRUE(message.contains("já está aberto em outro programa ZENTRAVICO"));
    EXPECT_TRUE(message.contains(QSysInfo::machineHostName()));
    EXPECT_TRUE(message.contains("somente para leitura"));

    // Releasing the lock removes its file, so a fresh acquire succeeds.
    first.lock.reset();
    EXPECT_FALSE(QFile::exists(DatabaseLock::lockPath(db)));
    EXPECT_TRUE(DatabaseLock::acquire(db).lock);
}

// Another process holds the lock, then dies without a word (kill -9): its
// lock file stays behind and is taken over.
TEST(DatabaseLock, ACrashedProgramsLockIsTakenOver) {
    QTemporaryDir dir;
    const QString db = QDir(dir.path()).filePath("revadiru.mdb");
    const QByteArray lockFile = QFile::encodeName(DatabaseLock::lockPath(db));
    // The pipe makes the parent wait until the child holds the flock and has written its record.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The record names pid 1 on another host, so neither the refusal nor the takeover below can
    // rest on a check of a local process.
    if (child == 0) { // only system calls in the child
        const int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT, 0644);
        ::flock(fd, LOCK_EX);
        const char text[] = "user=perito2\nhost=consultorio\npid=1\n";
        ::pwrite(fd, text, sizeof text - 1, 0);
        ::write(ready[1], "x", 1);
        // The child waits forever, keeping its flock until it is killed.
        for (;;)
            ::pause();
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // Refused while the child's flock is held; the user and host in heldBy come from the record
    // the child wrote.
    auto refused = DatabaseLock::acquire(db);
    EXPECT_FALSE(refused.lock);
    ASSERT_TRUE(refused.heldBy);
    EXPECT_EQ(refused.heldBy->user, "perito2");
    EXPECT_EQ(refused.heldBy->host, "consultorio");
    EXPECT_TRUE(DatabaseLock::inUseMessage(db, *refused.heldBy)
                    .contains("(usuário perito2, computador consultorio)"));

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // SIGKILL ends the child with no cleanup, so its file stays, but the kernel drops the flock
    // when the child's descriptors close.
    ASSERT_TRUE(QFile::exists(DatabaseLock::lockPath(db))); // left behind by the crash
    // The record is unchanged since the refusal; only the released flock lets this acquire take
    // over, and tookOver returns the old holder's details.
    auto taken = DatabaseLock::acquire(db);
    ASSERT_TRUE(taken.lock);
    ASSERT_TRUE(taken.tookOver);
    EXPECT_EQ(taken.tookOver->user, "perito2");
}
