#include "store/automatic_copy.h"

#include "store/backup.h"
#include "store/backup_rotation.h"
#include "store/database_notes.h"
#include "store/own_connection.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace store {

namespace {

// Pages per step: a save waits at most for one step.
constexpr int pagesPerStep = 256;

bool syncPath(const QString& path, int flags = O_RDONLY) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool isDue(const QString& databasePath, const FileStamp& now, const QDateTime& at) {
    const auto last = DatabaseNotes(databasePath).lastCopy();
    if (!last ||
        !QFileInfo::exists(QDir(backupFolderOf(databasePath)).filePath(last->fileName)))
        return true;
    if (last->source.size == now.size && last->source.counter == now.counter)
        return false; // nothing changed since
    // One a day; a clock set back to an earlier day makes copies again.
    return last->when.date() != at.date();
}

QString copyFailure(int code, const QString& copy) {
    switch (code & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("Não há espaço em disco para gravar a cópia \"%1\".")
            .arg(QDir::toNativeSeparators(copy));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral("O banco de dados está danificado e não pôde ser copiado por "
                              "inteiro; use \"Recuperar dados…\".");
    default:
        return QStringLiteral("Não foi possível gravar a cópia \"%1\" (código %2).")
            .arg(QDir::toNativeSeparators(copy))
            .arg(code);
    }
}

// Copies every page of `source` into the new file `partial`, step by step.
AutomaticCopy::Outcome copyPages(const QString& source, const QString& partial,
                                 const QString& password, WriteGate& gate,
                                 const std::atomic<bool>& cancel,
                                 const std::function<void(int)>& progress, int& code) {
    OwnConnection from(source, password, OwnConnection::Access::ReadOnly);
    if (!from.isOpen()) {
        code = from.errorCode();
        return AutomaticCopy::Outcome::Failed;
    }
    OwnConnection to(partial, password, OwnConnection::Access::Create);
    if (!to.get()) {
        code = to.errorCode();
        return AutomaticCopy::Outcome::Failed;
    }
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup) {
        code = sqlite3_extended_errcode(to.get());
        return AutomaticCopy::Outcome::Failed;
    }
    int rc = SQLITE_OK;
    int busyRounds = 0;
    while (!cancel.load()) {
        {
            const auto hold = gate.holdForRead();
            rc = sqlite3_backup_step(backup, pagesPerStep);
        }
        if (rc == SQLITE_DONE)
            break;
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
            // Another program writing the file: wait for it, a while.
            if (++busyRounds > 600)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        if (rc != SQLITE_OK)
            break;
        const int total = sqlite3_backup_pagecount(backup);
        if (progress && total > 0)
            progress(int(100LL * (total - sqlite3_backup_remaining(backup)) / total));
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        code = rc;
        return cancel.load() ? AutomaticCopy::Outcome::Stopped : AutomaticCopy::Outcome::Failed;
    }
    // The copy opens with the password before it is given a copy's name.
    if (sqlite3_exec(to.get(), "SELECT count(*) FROM sqlite_master;", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        code = sqlite3_extended_errcode(to.get());
        return AutomaticCopy::Outcome::Failed;
    }
    return AutomaticCopy::Outcome::Made;
}

} // namespace

AutomaticCopy makeAutomaticCopy(const QString& databasePath, const QString& password,
                                WriteGate& gate, const std::atomic<bool>& cancel,
                                const QDateTime& now,
                                const std::function<void(int percent)>& progress) {
    const auto stamp = FileStamp::of(databasePath);
    if (!stamp)
        return {AutomaticCopy::Outcome::Failed, {},
                QStringLiteral("O banco de dados não pôde ser lido para a cópia.")};
    if (!isDue(databasePath, *stamp, now))
        return {};
    auto folder = makeBackupFolder(databasePath);
    if (!folder)
        return {AutomaticCopy::Outcome::Failed, {}, folder.error().message};
    const QDir dir(*folder);
    // Left by a copy that was interrupted (the program killed meanwhile).
    for (const QString& left : dir.entryList({QStringLiteral("revadiru-*.mdb.parcial")}, QDir::Files))
        QFile::remove(dir.filePath(left));
    QStorageInfo disk(*folder);
    disk.refresh();
    if (disk.bytesAvailable() < qint64(spaceNeededPerDatabaseSize) * stamp->size)
        return {AutomaticCopy::Outcome::LowDisk, {}, lowDiskMessage};

    const QString copy = newDatedCopyName(*folder, {}, now);
    const QString partial = copy + QStringLiteral(".parcial");
    {
        const int fd = ::open(QFile::encodeName(partial).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return {AutomaticCopy::Outcome::Failed, {}, copyFailure(SQLITE_CANTOPEN, copy)};
        ::close(fd);
    }
    int code = 0;
    AutomaticCopy::Outcome outcome =
        copyPages(databasePath, partial, password, gate, cancel, progress, code);
    if (outcome == AutomaticCopy::Outcome::Made &&
        (!syncPath(partial, O_RDWR) ||
         ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(copy).constData()) !=
             0)) {
        outcome = AutomaticCopy::Outcome::Failed;
        code = SQLITE_IOERR;
    }
    if (outcome != AutomaticCopy::Outcome::Made) {
        QFile::remove(partial);
        return {outcome, {},
                outcome == AutomaticCopy::Outcome::Failed ? copyFailure(code, copy) : QString()};
    }
    syncPath(*folder, O_RDONLY | O_DIRECTORY);
    const QString name = QFileInfo(copy).fileName();
    DatabaseNotes(databasePath).recordCopy({*stamp, now, name});
    QFile::remove(dir.filePath(QStringLiteral("ultima-copia.sha256"))); // an older program's note
    rotateCopies(*folder, password, now, name);
    return {AutomaticCopy::Outcome::Made, copy, {}};
}

} // namespace store
