/*
 * Takes and describes a per-database lock file so that only one desktop program edits a database
 * at a time. `acquire` opens or creates the file beside the database and tries a non-blocking
 * exclusive flock. On success it writes this process's user, host and pid into the file.
 * `readHolder` parses that same text back, so a refused attempt can name the holder, and the two
 * message builders turn such a holder into text for the user. The lock object keeps the descriptor
 * open, since closing it drops the flock, and its destructor removes the file.
 */
#include "store/database_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

LockHolder thisProgram() {
    LockHolder me;
    // The user name comes from the password database; the USER environment variable is the
    // fallback when the uid has no entry there.
    if (const passwd* pw = ::getpwuid(::getuid()))
        me.user = QString::fromLocal8Bit(pw->pw_name);
    else
        me.user = qEnvironmentVariable("USER");
    me.host = QSysInfo::machineHostName();
    me.pid = ::getpid();
    return me;
}

QByteArray describe(const LockHolder& h) {
    return QStringLiteral("user=%1\nhost=%2\npid=%3\n").arg(h.user, h.host).arg(h.pid).toUtf8();
}

std::optional<LockHolder> readHolder(int fd) {
    char buffer[4096];
    // pread reads at most 4096 bytes from offset 0 and leaves the descriptor's offset untouched.
    // An empty or unreadable file gives nullopt, not an empty holder.
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    if (n <= 0)
        return std::nullopt;
    LockHolder h;
    for (const QString& line : QString::fromUtf8(buffer, int(n)).split('\n')) {
        // A value keeps any further '=' signs ("host=a=b" gives host "a=b"). Lines with other
        // prefixes are ignored, and a pid that does not parse becomes 0.
        const QString value = line.section('=', 1);
        if (line.startsWith("user="))
            h.user = value;
        else if (line.startsWith("host="))
            h.host = value;
        else if (line.startsWith("pid="))
            h.pid = value.toLongLong();
    }
    return h;
}

bool processAlive(qint64 pid) {
    // Signal 0 only probes whether the process exists. EPERM means it exists but belongs to
    // another user, so it still counts as alive. errno is read only when kill has failed.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The file at `path` is still the one `fd` refers to: a program that lets go
// removes the file, and a lock on the removed file guards nothing.
bool stillAtPath(int fd, const QByteArray& path) {
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

QString DatabaseLock::lockPath(const QString& databasePath) {
    return databasePath + QStringLiteral(".lock");
}

DatabaseLock::Attempt DatabaseLock::acquire(const QString& databasePath) {
    const QString path = lockPath(databasePath);
    const QByteArray native = QFile::encodeName(path);
    const LockHolder me = thisProgram();
    // Each round that finds the file replaced between opening and locking starts over on the new
    // file, for at most five rounds.
    for (int round = 0; round < 5; ++round) {
        // Readable by others, so a colleague's program can say who holds it.
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // Without write access, a read-only descriptor can still carry the flock; the holder text
        // then cannot be written.
        if (fd < 0 && (errno == EACCES || errno == EROFS))
            fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            break;
        // The holder is read before locking, so a refusal can still report who holds the lock.
        const std::optional<LockHolder> recorded = readHolder(fd);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                ::close(fd);
                // heldBy is set even when the file names no one; the caller then gets an empty
                // holder.
                return {nullptr, recorded.value_or(LockHolder{}), std::nullopt, {}};
            }
            // No OS lock on this file system: only a program of this machine
            // whose process is gone can be told dead.
            if (recorded && recorded->pid != me.pid &&
                (recorded->host != me.host || processAlive(recorded->pid))) {
                ::close(fd);
                return {nullptr, recorded, std::nullopt, {}};
            }
        }
        // A holder that let go in the meantime has unlinked the file, so this lock is on an orphan
        // and the loop retries.
        if (!stillAtPath(fd, native)) {
            ::close(fd);
            continue;
        }
        Attempt attempt;
        // Read again once locked: this is whatever an earlier holder left behind, which is present
        // only when that holder ended without removing the file.
        attempt.tookOver = readHolder(fd);
        const QByteArray text = describe(me);
        // A failed truncate or write does not refuse the lock. fsync runs only after a successful
        // write.
        if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.constData(), size_t(text.size()), 0) > 0)
            ::fsync(fd);
        attempt.lock.reset(new DatabaseLock(fd, path));
        return attempt;
    }
    return {nullptr, std::nullopt, std::nullopt,
            QStringLiteral("Não foi possível criar o arquivo de bloqueio \"%1\".")
                .arg(QFileInfo(path).absoluteFilePath())};
}

DatabaseLock::DatabaseLock(int fd, QString path)
    : fd_(fd)
    , path_(std::move(path)) {}

DatabaseLock::~DatabaseLock() {
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

QString DatabaseLock::inUseMessage(const QString& databasePath, const LockHolder& holder) {
    // Only the non-empty parts are named. A holder with user "x" and no host gives " (usuário x)",
    // and one with neither gives no parenthesis at all.
    QStringList who;
    if (!holder.user.isEmpty())
        who << QStringLiteral("usuário %1").arg(holder.user);
    if (!holder.host.isEmpty())
        who << QStringLiteral("computador %1").arg(holder.host);
    const QString by = who.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(who.join(", "));
    return QStringLiteral("O banco de dados \"%1\" já está aberto em outro programa ZENTRAVICO%2. "
                          "Para que as alterações de um não apaguem as do outro, ele foi aberto "
                          "aqui somente para leitura: feche o outro programa e abra este "
                          "novamente para editar.")
        .arg(QFileInfo(databasePath).absoluteFilePath(), by);
}

QString DatabaseLock::writeRefusedMessage(const LockHolder& holder) {
    QString who;
    if (!holder.user.isEmpty())
        who += QStringLiteral(" de %1").arg(holder.user);
    if (!holder.host.isEmpty())
        who += QStringLiteral(" em %1").arg(holder.host);
    return QStringLiteral("O banco de dados está aberto no programa ZENTRAVICO%1. Feche-o e tente "
                          "novamente.")
        .arg(who);
}

} // namespace store
