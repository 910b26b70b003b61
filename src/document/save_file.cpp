#include "document/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace document {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The user's message for a failed write, by the system's reason; never the
// system's own (English) text.
Outcome writeFailure(const QString& path, int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Outcome::failure(Outcome::Code::Failed,
                                QStringLiteral("Não há espaço em disco para salvar o arquivo %1. "
                                               "Libere espaço e tente novamente; o arquivo "
                                               "anterior foi mantido.")
                                    .arg(shown(path)));
    case EACCES:
    case EPERM:
    case EROFS:
        return Outcome::failure(Outcome::Code::Failed,
                                QStringLiteral("Não foi possível salvar o arquivo %1: a pasta "
                                               "não permite gravação.")
                                    .arg(shown(path)));
    default:
        return Outcome::failure(
            Outcome::Code::Failed,
            QStringLiteral("Não foi possível salvar o arquivo %1.").arg(shown(path)));
    }
}

// Writes all of `size` bytes at `data` to `fd`. Returns 0 or the errno.
int writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(size, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

FileContent bytesContent(const QByteArray& bytes) {
    return [&bytes](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); };
}

// Creates `path` exclusively with `mode`, writes the content and flushes it
// to the disk; 0 or an errno. Nothing is left behind on failure. With
// `keptOpen` the file stays open, and locked (flock) as a temporary in use,
// until the caller closes it.
int createAndWrite(const QByteArray& path, const FileContent& content, mode_t mode,
                   int* keptOpen = nullptr) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return errno;
    if (keptOpen)
        ::flock(fd, LOCK_EX);
    int error = content(fd);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if ((!keptOpen || error != 0) && ::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(path.constData());
    else if (keptOpen)
        *keptOpen = fd;
    return error;
}

// Removes the temporaries of saves that were killed before their rename
// (".laudo.docx.k3j9a.tmp"): a save in progress keeps its temporary locked.
void removeAbandonedTemporaries(const QString& folder) {
    static const QRegularExpression temporaryName(QStringLiteral("^\\..+\\.[0-9a-z]+\\.tmp$"));
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!temporaryName.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// The permissions a replaced file keeps; a new one gets the usual ones.
mode_t modeFor(const QByteArray& target) {
    struct stat st {};
    if (::stat(target.constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes a rename inside `folder` durable.
void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Outcome openElsewhereOutcome(const QString& path) {
    return Outcome::failure(Outcome::Code::OpenElsewhere,
                            QStringLiteral("O arquivo %1 encontra-se aberto.\nNão é possível "
                                           "substituí-lo.")
                                .arg(shown(path)));
}

Outcome readOnlyOutcome(const QString& path) {
    return Outcome::failure(Outcome::Code::Failed,
                            QStringLiteral("O arquivo %1 está protegido contra gravação. Escolha "
                                           "outro nome ou retire a proteção.")
                                .arg(shown(path)));
}

bool openInAnotherProgram(const QString& path) {
    const QFileInfo info(path);
    const QString dir = info.absolutePath() + "/";
    const QString name = info.fileName();
    // Word shortens long names by their first characters.
    const QStringList locks{".~lock." + name + "#", "~$" + name, "~$" + name.mid(1),
                            "~$" + name.mid(2)};
    for (const QString& lock : locks)
        if (QFileInfo::exists(dir + lock))
            return true;
    return false;
}

FileContent copyOfFile(const QString& source) {
    return [source](int fd) {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return EIO;
        QByteArray piece(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = in.read(piece.data(), piece.size());
            if (n < 0)
                return EIO;
            if (n == 0)
                return 0;
            if (const int error = writeAll(fd, piece.constData(), n); error != 0)
                return error;
        }
    };
}

Outcome saveFileAtomically(const QString& path, const QByteArray& bytes) {
    return saveFileAtomically(path, bytesContent(bytes));
}

Outcome saveFileAtomically(const QString& path, const FileContent& content) {
    const QFileInfo info(path);
    if (info.isDir())
        return Outcome::failure(Outcome::Code::Failed,
                                QStringLiteral("%1 é uma pasta, não um arquivo.").arg(shown(path)));
    if (openInAnotherProgram(path))
        return openElsewhereOutcome(path);
    if (info.exists() && !info.isWritable())
        return readOnlyOutcome(path);

    const QString folder = info.absolutePath();
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // A hidden name beside the target, so that the rename stays on one disk.
    const QByteArray temporary =
        QFile::encodeName(folder + "/." + info.fileName() + "." +
                          QString::number(QRandomGenerator::global()->generate(), 36) + ".tmp");
    removeAbandonedTemporaries(folder);
    int held = -1;
    if (const int error = createAndWrite(temporary, content, modeFor(target), &held); error != 0)
        return writeFailure(path, error);
    const bool renamed = ::rename(temporary.constData(), target.constData()) == 0;
    const int renameError = errno;
    ::close(held);
    if (!renamed) {
        const int error = renameError;
        ::unlink(temporary.constData());
        // The new file was complete; only putting it in place failed.
        return info.exists() && error != ENOSPC ? openElsewhereOutcome(path)
                                                : writeFailure(path, error);
    }
    syncFolder(folder);
    return Outcome::success();
}

Outcome writeNewPrivateFile(const QString& path, const QByteArray& bytes) {
    return writeNewPrivateFile(path, bytesContent(bytes));
}

Outcome writeNewPrivateFile(const QString& path, const FileContent& content) {
    if (const int error = createAndWrite(QFile::encodeName(path), content, 0600); error != 0)
        return writeFailure(path, error);
    return Outcome::success();
}

} // namespace document
