#include "app/case_schema.h"
#include "store/case_tables.h"
#include "store/database_lock.h"
#include "support/command_runner.h"
#include "support/file_faults.h"
#include "support/temp_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::command;
using testing_support::CommandRun;
using testing_support::fileHash;
using testing_support::testPassword;

// A database with one case, and a case file to import beside it.
struct Office {
    QTemporaryDir dir;
    Office() {
        EXPECT_EQ(command(dir.path(), {"init"}).code, 0);
        write("ana.json", R"({"Trabalhadores": {"Nome": "Ana"}})");
        EXPECT_EQ(command(dir.path(), {"import-case", file("ana.json")}).code, 0);
        write("bia.json", R"({"Trabalhadores": {"Nome": "Bia"}})");
    }
    QString db() const { return file("revadiru.mdb"); }
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void write(const QString& name, const QByteArray& text) const {
        QFile f(file(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    QStringList files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }
};

// A process number that belongs to no running program: a child that ended.
qint64 endedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// A desktop program holds the database (its lock file names this process,
// alive): every command that writes is refused with who holds it and the
// file stays byte for byte; the commands that only read still work.
TEST(WriterLock, WritingCommandsAreRefusedBesideAHoldingProgramAndReadingOnesWork) {
    Office office;
    QTemporaryDir elsewhere;
    const QString copy = QDir(elsewhere.path()).filePath("copia.mdb");
    ASSERT_EQ(command(office.dir.path(), {"backup", copy}).code, 0);

    auto desktop = store::DatabaseLock::acquire(office.db());
    ASSERT_TRUE(desktop.lock);
    const QByteArray before = fileHash(office.db());
    const QStringList writers[] = {
        {"import-case", office.file("bia.json")},
        {"rename", "Ana", "Ana Maria"},
        {"settings", "--font", "Arial", "--size", "11"},
        {"restore", copy},
    };
    for (const QStringList& args : writers) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CommandRun r = command(office.dir.path(), args);
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.startsWith("O banco de dados está aberto no programa ZENTRAVICO de "))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(" em " + QSysInfo::machineHostName()));
        EXPECT_TRUE(r.err.endsWith("Feche-o e tente novamente.\n"));
        EXPECT_EQ(r.err.count('\n'), 1);
        EXPECT_EQ(fileHash(office.db()), before);
    }

    const QString report = QDir(elsewhere.path()).filePath("laudo.docx");
    const QStringList readers[] = {
        {"list"},
        {"export-case", "Ana"},
        {"settings"},
        {"backup", QDir(elsewhere.path()).filePath("outra-copia.mdb")},
        {"recover", QDir(elsewhere.path()).filePath("recuperado.mdb")},
        {"report", "Ana", "--output", report},
    };
    for (const QStringList& args : readers) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CommandRun r = command(office.dir.path(), args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
    }
    EXPECT_EQ(command(office.dir.path(), {"list"}).out, "Ana\n");
    EXPECT_TRUE(QFileInfo(report).size() > 0);
    EXPECT_EQ(fileHash(office.db()), before);

    // Once the desktop program is closed, the same commands write.
    desktop.lock.reset();
    EXPECT_EQ(command(office.dir.path(), {"rename", "Ana", "Ana Maria"}).code, 0);
    EXPECT_EQ(command(office.dir.path(), {"list"}).out, "Ana Maria\n");
    EXPECT_FALSE(QFile::exists(store::DatabaseLock::lockPath(office.db())));
}

// The lock file of a program that ended (a crash) stops nobody.
TEST(WriterLock, ALockLeftByAnEndedProgramDoesNotStopAWrite) {
    Office office;
    office.write("revadiru.mdb.lock", QStringLiteral("user=perito2\nhost=%1\npid=%2\n")
                                          .arg(QSysInfo::machineHostName())
                                          .arg(endedProcess())
                                          .toUtf8());
    const CommandRun r = command(office.dir.path(), {"import-case", office.file("bia.json")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(command(office.dir.path(), {"list"}).out, "Ana\nBia\n");
}

TEST(BackupDestination, TheDatabaseAndItsCompanionFilesAreRefusedHoweverNamed) {
    Office office;
    QTemporaryDir links;
    const auto link = [&](const QString& name, const QString& target) {
        const QString at = QDir(links.path()).filePath(name);
        QFile::link(target, at);
        return at;
    };
    // The companions need not exist: a backup must not make one either.
    const QString relative =
        QDir::current().relativeFilePath(office.file("revadiru.mdb-journal"));
    const QStringList refused{
        office.db(),
        office.file("revadiru.mdb-journal"),
        office.file("revadiru.mdb-wal"),
        office.file("revadiru.mdb-shm"),
        office.file("revadiru.mdb.lock"),
        relative,
        office.dir.path() + "/./backups/../revadiru.mdb",
        link("ligacao.mdb", office.db()),
        link("ligacao-wal.mdb", office.file("revadiru.mdb-wal")),
    };
    const QByteArray before = fileHash(office.db());
    for (const QString& destination : refused) {
        SCOPED_TRACE(destination.toStdString());
        const CommandRun r = command(office.dir.path(), {"backup", destination});
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE(r.err.contains("A cópia não pode ser gravada sobre")) << r.err.toStdString();
        EXPECT_EQ(fileHash(office.db()), before);
        EXPECT_EQ(office.files(), (QStringList{"ana.json", "bia.json", "revadiru.mdb"}));
    }
}

// A backup killed half-way leaves its temporary under a hidden name, never
// the destination's; the next backup into that folder removes it.
TEST(BackupDestination, AKilledBackupsTemporaryIsRemovedByTheNextBackup) {
    Office office;
    QTemporaryDir target;
    const QString copy = QDir(target.path()).filePath("copia.mdb");
    const qint64 gone = endedProcess();
    const QString partial = QDir(target.path()).filePath(QStringLiteral(".copia.mdb.%1.parcial").arg(gone));
    for (const QString& leftover : {partial, partial + "-journal"}) {
        QFile f(leftover);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // A temporary of a copy still being written (by this live process) stays.
    const QString inProgress =
        QDir(target.path()).filePath(QStringLiteral(".outra.mdb.%1.parcial").arg(::getppid()));
    QFile(inProgress).open(QIODevice::WriteOnly);

    const CommandRun r = command(office.dir.path(), {"backup", copy});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(target.path())
                  .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QFileInfo(inProgress).fileName(), "copia.mdb"}));
    QTemporaryDir check;
    QFile::copy(copy, QDir(check.path()).filePath("revadiru.mdb"));
    EXPECT_EQ(command(check.path(), {"list"}).out, "Ana\n");
}

TEST(BackupDestination, ADamagedDatabaseIsSaidToBeDamaged) {
    QTemporaryDir dir;
    const QString db = QDir(dir.path()).filePath("revadiru.mdb");
    {
        auto made = store::Database::open(db, testPassword, app::caseSchema(),
                                          store::Database::OpenMode::CreateNew);
        ASSERT_TRUE(made);
        testing_support::fillCases(**made, 40);
    }
    testing_support::damagePages(db, QFileInfo(db).size() / 1024 / 2, 3);
    QTemporaryDir target;
    const CommandRun r =
        command(dir.path(), {"backup", QDir(target.path()).filePath("copia.mdb")});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains("danificado")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Recuperar dados")) << r.err.toStdString();
    EXPECT_TRUE(QDir(target.path())
                    .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// `init` builds the file under a hidden name and gives it its name complete:
// what an interrupted one leaves is that hidden file, never an empty
// database that every command refuses; the next `init` starts over.
TEST(AtomicInit, AnInterruptedInitLeavesNoDatabaseAndTheNextOneWorks) {
    QTemporaryDir dir;
    const QString leftover = QDir(dir.path()).filePath(".revadiru.mdb.criando");
    QFile(leftover).open(QIODevice::WriteOnly); // cut off before its first page
    const CommandRun missing = command(dir.path(), {"list"});
    EXPECT_NE(missing.code, 0);
    EXPECT_FALSE(missing.err.contains("vazio")) << missing.err.toStdString();

    const CommandRun made = command(dir.path(), {"init"});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"revadiru.mdb"});
    EXPECT_EQ(command(dir.path(), {"list"}).code, 0);
    // A second init leaves the first database alone.
    const QByteArray before = fileHash(QDir(dir.path()).filePath("revadiru.mdb"));
    const CommandRun again = command(dir.path(), {"init"});
    EXPECT_NE(again.code, 0);
    EXPECT_TRUE(again.err.contains("já existe")) << again.err.toStdString();
    EXPECT_EQ(fileHash(QDir(dir.path()).filePath("revadiru.mdb")), before);
}
