#include "store/backup.h"

#include "store/backup_destination.h"
#include "store/case_tables.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool sameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

Result<QString> privateFolder(const QString& databasePath) {
    const QString folder = backupFolderOf(databasePath);
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return Error{
            Error::Code::Io,
            QStringLiteral("Não foi possível criar a pasta de cópias \"%1\".").arg(shown(folder))};
    ::chmod(native.constData(), 0700);
    return folder;
}

// "revadiru-2026-12-13_18-30-05.mdb", numbered when that second is taken:
// after every copy of that second still there, so that names keep sorting by
// age even when the second's first copies were already rotated away.
QString datedName(const QString& folder, const QString& tail = {},
                  const QDateTime& when = QDateTime::currentDateTime()) {
    const QString stamp = when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    const QString plain = QStringLiteral("revadiru-%1%2.mdb").arg(stamp, tail);
    const QRegularExpression numbered(
        QStringLiteral("^revadiru-%1_(\\d+)%2\\.mdb$")
            .arg(QRegularExpression::escape(stamp), QRegularExpression::escape(tail)));
    int next = QFileInfo::exists(QDir(folder).filePath(plain)) ? 2 : 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (const QRegularExpressionMatch m = numbered.match(name); m.hasMatch())
            next = std::max(next, m.captured(1).toInt() + 1);
    if (next == 0)
        return QDir(folder).filePath(plain);
    return QDir(folder).filePath(QStringLiteral("revadiru-%1_%2%3.mdb")
                                     .arg(stamp)
                                     .arg(next, 3, 10, QLatin1Char('0'))
                                     .arg(tail));
}

Status isCaseDatabase(const Database& copy, const QString& path) {
    for (const CaseTable& table : caseTables)
        if (!copy.storedColumns(table.name).contains(table.key))
            return Error{Error::Code::NotADatabase,
                         QStringLiteral("O arquivo \"%1\" não é uma cópia do banco de dados de "
                                        "perícias: faltam as tabelas das perícias. Nada foi "
                                        "alterado.")
                             .arg(shown(path))};
    return success();
}

} // namespace

QString backupFolderOf(const QString& databasePath) {
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("backups"));
}

Status backupDatabase(Database& db, const QString& destination, const QString& password) {
    if (Status s = checkBackupDestination(db.path(), destination); !s)
        return s;
    if (!QFileInfo(destination).absoluteDir().exists())
        return Error{Error::Code::Missing,
                     QStringLiteral("A pasta \"%1\" não existe; a cópia não foi gravada.")
                         .arg(QDir::toNativeSeparators(QFileInfo(destination).absolutePath()))};
    // Left by interrupted copies: this program's earlier name, and any
    // temporary whose process is gone.
    QFile::remove(destination + QStringLiteral(".parcial"));
    removeAbandonedPartialCopies(QFileInfo(destination).absolutePath());
    const QString partial = partialCopyPath(destination);
    QFile::remove(partial);
    if (Status s = db.copyTo(partial, password); !s)
        return copyFailure(db, password, s.error());
    if (!syncFile(partial)) {
        QFile::remove(partial);
        return Error{
            Error::Code::Io,
            QStringLiteral("Não foi possível gravar a cópia \"%1\".").arg(shown(destination))};
    }
    if (::rename(QFile::encodeName(partial).constData(),
                 QFile::encodeName(destination).constData()) != 0) {
        QFile::remove(partial);
        return Error{
            Error::Code::Io,
            QStringLiteral("Não foi possível gravar a cópia \"%1\".").arg(shown(destination))};
    }
    syncFolder(QFileInfo(destination).absolutePath());
    return success();
}

Result<QString> makeBackupFolder(const QString& databasePath) {
    return privateFolder(databasePath);
}

QString newDatedCopyName(const QString& folder, const QString& tail, const QDateTime& when) {
    return datedName(folder, tail, when);
}

namespace {

// Checks the copy (opens with the password, passes the quick check, holds the
// case tables) and writes it, re-keyed through the backup facility, to `incoming`.
Status prepareIncoming(const QString& copy, const QString& password, const Schema& schema,
                       const QString& incoming) {
    auto opened = Database::open(copy, password, schema, Database::OpenMode::ReadOnly,
                                 Database::Check::Quick);
    if (!opened)
        return Error{opened.error().code,
                     QStringLiteral("A cópia não foi restaurada; nada foi alterado. %1")
                         .arg(opened.error().message)};
    if ((*opened)->readOnlyReason() == Database::ReadOnlyReason::Damaged)
        return Error{Error::Code::NotADatabase,
                     QStringLiteral("A cópia \"%1\" está danificada e não foi restaurada; nada "
                                    "foi alterado.")
                         .arg(shown(copy))};
    if (Status s = isCaseDatabase(**opened, copy); !s)
        return s;
    QFile::remove(incoming);
    return (*opened)->copyTo(incoming, password);
}

// Keeps the current file in the backup folder before it is replaced: a copy
// through the backup facility when it can be read, else (a damaged or emptied
// file) the very file under a second name, which is not a copy.
Result<QString> keepCurrent(const QString& path, Database* db, const QString& password) {
    auto folder = privateFolder(path);
    if (!folder)
        return folder.error();
    const QString kept = datedName(*folder, QStringLiteral("_antes-de-restaurar"));
    Status copied =
        db ? db->copyTo(kept, password) : Status(Error{Error::Code::NotADatabase, QString()});
    if (copied ||
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0)
        return kept;
    return Error{Error::Code::Io,
                 QStringLiteral("O banco de dados atual não pôde ser guardado antes da "
                                "restauração; nada foi alterado. %1")
                     .arg(copied.error().message)};
}

Status putInPlace(const QString& incoming, const QString& path) {
    if (::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(path).constData()) !=
        0) {
        QFile::remove(incoming);
        return Error{Error::Code::Io, QStringLiteral("Não foi possível substituir o banco de dados "
                                                     "\"%1\"; ele não foi alterado.")
                                          .arg(shown(path))};
    }
    syncFolder(QFileInfo(path).absolutePath());
    return success();
}

Result<QString> restore(const QString& path, Database* db, const QString& copy,
                        const QString& password, const Schema& schema) {
    if (sameFile(copy, path))
        return Error{Error::Code::Invalid,
                     QStringLiteral("Escolha uma cópia, não o próprio banco de dados.")};
    const QString incoming = path + QStringLiteral(".restaurando");
    if (Status s = prepareIncoming(copy, password, schema, incoming); !s)
        return s.error();
    auto kept = keepCurrent(path, db, password);
    if (!kept) {
        QFile::remove(incoming);
        return kept.error();
    }
    const Status replaced =
        db ? db->reopenAfter([&] { return putInPlace(incoming, path); }, password)
           : putInPlace(incoming, path);
    if (!replaced)
        return replaced.error();
    return kept;
}

} // namespace

Result<QString> restoreDatabase(Database& db, const QString& copy, const QString& password) {
    return restore(db.path(), &db, copy, password, db.schema());
}

Result<QString> restoreUnreadable(const QString& databasePath, const QString& copy,
                                  const QString& password, const Schema& schema) {
    return restore(databasePath, nullptr, copy, password, schema);
}

} // namespace store
