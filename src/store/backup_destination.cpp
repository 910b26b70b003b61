/*
 * Guards and supports the writing of a database copy. It refuses destinations that reach the
 * database or the files working beside it, and it names the hidden temporary a copy is written
 * under. It removes temporaries left by processes that are gone, turns a copy failure into a
 * damaged-database message when a quick check finds damage, and flushes a file to disk.
 * Destination checks combine `resolved`, which compares path strings after following links, with
 * `sameInode`, which compares device and inode. The temporary's name carries the process number,
 * which `removeAbandonedPartialCopies` reads back through `partialName`.
 */
#include "store/backup_destination.h"

#include "store/database_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

// What `path` names once symbolic links and relative parts are resolved;
// the file itself need not exist.
QString resolved(const QString& path) {
    // Starts from the absolute path, so a relative destination is compared as seen from the
    // current folder.
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    // At most 32 hops, so a loop of links ends. Qt's symLinkTarget gives an absolute path, so each
    // hop starts afresh.
    for (int hop = 0; hop < 32 && info.isSymLink(); ++hop)
        info = QFileInfo(info.symLinkTarget());
    // Only the folder is canonicalized, since the file itself may not exist. canonicalFilePath is
    // empty for a folder that does not exist, and then the absolute folder is used as it is.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir(folder.isEmpty() ? info.absolutePath() : folder).filePath(info.fileName());
}

// Two names of one existing file (a hard link too).
bool sameInode(const QString& a, const QString& b) {
    // If either stat fails, for example because the destination does not exist yet, the result is
    // false, so a new file never matches by inode.
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool processGone(qint64 pid) {
    // True only when kill with signal 0 reports ESRCH. A process that exists but cannot be
    // signalled (EPERM) counts as alive. This process is never counted as gone, and pid > 0 keeps
    // kill from addressing a process group.
    return pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

const QRegularExpression& partialName() {
    // Matches the names partialCopyPath builds, ".<name>.<pid>.parcial", and the journal, WAL and
    // index files SQLite may create beside them. Capture group 1 is the process number.
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.(\\d+)\\.parcial(-journal|-wal|-shm)?$"));
    return pattern;
}

} // namespace

Status checkBackupDestination(const QString& databasePath, const QString& destination) {
    const QString target = resolved(destination);
    // Both sides are resolved, so a relative path or a symbolic link reaching the database is
    // caught. sameInode catches a hard link.
    if (target == resolved(databasePath) || sameInode(destination, databasePath))
        return Error{
            Error::Code::Invalid,
            QStringLiteral("A cópia não pode ser gravada sobre o próprio banco de dados.")};
    // The same two tests are made against each working file, including the lock file DatabaseLock
    // names and the pending-edits journal with its own journal.
    for (const QString& companion :
         {databasePath + QStringLiteral("-journal"), databasePath + QStringLiteral("-wal"),
          databasePath + QStringLiteral("-shm"), DatabaseLock::lockPath(databasePath),
          // The journal of edits not yet stored, and its own journal.
          databasePath + QStringLiteral(".pending"),
          databasePath + QStringLiteral(".pending-journal")})
        if (target == resolved(companion) || sameInode(destination, companion))
            return Error{Error::Code::Invalid,
                         QStringLiteral("A cópia não pode ser gravada sobre \"%1\", um arquivo "
                                        "que o banco de dados usa enquanto está aberto. Escolha "
                                        "outro nome; nada foi alterado.")
                             .arg(QDir::toNativeSeparators(QFileInfo(companion).fileName()))};
    return success();
}

QString partialCopyPath(const QString& destination) {
    const QFileInfo info(QFileInfo(destination).absoluteFilePath());
    // For example, "/a/b/copia.mdb" written by process 4242 becomes
    // "/a/b/.copia.mdb.4242.parcial", hidden and in the destination's folder.
    return QDir(info.absolutePath())
        .filePath(QStringLiteral(".%1.%2.parcial").arg(info.fileName()).arg(::getpid()));
}

void removeAbandonedPartialCopies(const QString& folder) {
    const QDir dir(folder);
    // Hidden entries are listed because every temporary's name starts with a dot.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (const QRegularExpressionMatch m = partialName().match(name);
            m.hasMatch() && processGone(m.captured(1).toLongLong()))
            QFile::remove(dir.filePath(name));
}

Error copyFailure(const Database& db, const QString& password, const Error& failed) {
    // Invalid and Missing failures are returned as they are, without opening the database again.
    if (failed.code == Error::Code::Invalid || failed.code == Error::Code::Missing)
        return failed;
    // A page that fails its check reads as an engine fault; the quick check
    // tells a damaged database from a destination that could not be written.
    auto checked = Database::open(db.path(), password, db.schema(), Database::OpenMode::ReadOnly,
                                  Database::Check::Quick);
    // Damage shows either as a read-only open whose reason is Damaged or as an open refused with
    // NotADatabase. Any other open error keeps the original failure.
    const bool damaged = checked ? (*checked)->readOnlyReason() == Database::ReadOnlyReason::Damaged
                                 : checked.error().code == Error::Code::NotADatabase;
    if (!damaged)
        return failed;
    return Error{Error::Code::NotADatabase,
                 QStringLiteral("O banco de dados \"%1\" está danificado e não pôde ser copiado "
                                "por inteiro; a cópia não foi gravada. Use \"Recuperar dados…\" "
                                "no menu Arquivo (comando recover) para copiar as perícias que "
                                "ainda podem ser lidas para um novo banco de dados.")
                     .arg(QDir::toNativeSeparators(QFileInfo(db.path()).absoluteFilePath()))};
}

bool syncFile(const QString& path) {
    // Returns false when the file cannot be opened. The descriptor is closed whether or not fsync
    // succeeds.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace store
