#include "store/new_database.h"

#include "store/backup_destination.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace store {

namespace {

QString temporaryFor(const QString& path) {
    const QFileInfo info(QFileInfo(path).absoluteFilePath());
    return QDir(info.absolutePath()).filePath(QStringLiteral(".%1.criando").arg(info.fileName()));
}

void removeWithCompanions(const QString& path) {
    for (const char* tail : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(tail));
}

// Gives `from` the name `to` unless a file has taken it meanwhile.
bool renameUnlessTaken(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return true;
    }
    // A file system without hard links: the check and the rename are apart,
    // but only a creation racing this one could come between them.
    return errno != EEXIST && !QFileInfo::exists(to) &&
           ::rename(source.constData(), target.constData()) == 0;
}

void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

Error exists(const QString& path) {
    return Error{Error::Code::Invalid,
                 QStringLiteral("O banco de dados \"%1\" já existe e não foi alterado.")
                     .arg(QFileInfo(path).absoluteFilePath())};
}

} // namespace

Result<std::unique_ptr<Database>> createDatabase(const QString& path, const QString& password,
                                                 const Schema& schema) {
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return exists(path);
    const QString temporary = temporaryFor(path);
    removeWithCompanions(temporary);
    {
        auto made = Database::open(temporary, password, schema, Database::OpenMode::CreateNew);
        if (!made) {
            removeWithCompanions(temporary);
            return Error{made.error().code,
                         QString(made.error().message)
                             .replace(QFileInfo(temporary).absoluteFilePath(),
                                      QFileInfo(path).absoluteFilePath())};
        }
    } // closed: every page written
    if (!syncFile(temporary) || !renameUnlessTaken(temporary, path)) {
        const bool taken = QFileInfo::exists(path);
        removeWithCompanions(temporary);
        if (taken)
            return exists(path);
        return Error{Error::Code::Io,
                     QStringLiteral("Não foi possível criar o banco de dados \"%1\".")
                         .arg(QFileInfo(path).absoluteFilePath())};
    }
    syncFolder(QFileInfo(path).absolutePath());
    return Database::open(path, password, schema, Database::OpenMode::Existing);
}

} // namespace store
