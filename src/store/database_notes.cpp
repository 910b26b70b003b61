/*
 * Keeps a small key=value text file in the database's backup folder that records facts between
 * runs: the stamp of the database at its last clean close, when the full check last passed, and
 * the stamp, time and name of the last automatic copy. Every reader parses the whole file again.
 * Writers go through `update`, which merges their changes into a fresh read and replaces the file
 * atomically under a process-wide mutex. A stamp is stored as three keys (size, nanosecond
 * modification time, hex counter) and is read back only when all three keys are present.
 */
#include "store/database_notes.h"

#include "store/backup.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

// The background copy and the window's thread both write notes.
std::mutex notesMutex;

const QString cleanSize = QStringLiteral("fechamento.tamanho");
const QString cleanTime = QStringLiteral("fechamento.modificacao");
const QString cleanCounter = QStringLiteral("fechamento.contador");
const QString checkedAt = QStringLiteral("verificacao.em");
const QString copySize = QStringLiteral("copia.tamanho");
const QString copyTime = QStringLiteral("copia.modificacao");
const QString copyCounter = QStringLiteral("copia.contador");
const QString copyAt = QStringLiteral("copia.em");
const QString copyName = QStringLiteral("copia.arquivo");

std::optional<FileStamp> stampFrom(const QMap<QString, QString>& notes, const QString& size,
                                   const QString& time, const QString& counter) {
    // All three keys must exist. Values that fail to parse become 0 or an empty counter rather
    // than an error.
    if (!notes.contains(size) || !notes.contains(time) || !notes.contains(counter))
        return std::nullopt;
    FileStamp s;
    s.size = notes.value(size).toLongLong();
    s.modifiedNs = notes.value(time).toLongLong();
    s.counter = QByteArray::fromHex(notes.value(counter).toLatin1());
    return s;
}

void putStamp(QMap<QString, QString>& notes, const std::optional<FileStamp>& s,
              const QString& size, const QString& time, const QString& counter) {
    // An absent stamp writes empty values, which `update` takes as removal of these three keys.
    notes.insert(size, s ? QString::number(s->size) : QString());
    notes.insert(time, s ? QString::number(s->modifiedNs) : QString());
    notes.insert(counter, s ? QString::fromLatin1(s->counter.toHex()) : QString());
}

std::optional<QDateTime> dateTimeFrom(const QMap<QString, QString>& notes, const QString& key) {
    // A missing key reads as an empty string, which parses to an invalid time and so to nullopt.
    const QDateTime t = QDateTime::fromString(notes.value(key), Qt::ISODateWithMs);
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

} // namespace

std::optional<FileStamp> FileStamp::of(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    char counter[4] = {};
    // The counter is zero-initialised and any pread result of zero or more is accepted. A file
    // shorter than 28 bytes therefore still yields a stamp, with its counter padded by zero bytes.
    const bool ok = ::fstat(fd, &st) == 0 && ::pread(fd, counter, sizeof counter, 24) >= 0;
    ::close(fd);
    if (!ok)
        return std::nullopt;
    FileStamp s;
    s.size = st.st_size;
    // For example, 5 s and 7 ns give 5000000007.
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.counter = QByteArray(counter, sizeof counter);
    return s;
}

DatabaseNotes::DatabaseNotes(QString databasePath)
    : databasePath_(std::move(databasePath)) {}

QString DatabaseNotes::notesPath(const QString& databasePath) {
    return QDir(backupFolderOf(databasePath)).filePath(QStringLiteral("estado-do-banco.txt"));
}

QMap<QString, QString> DatabaseNotes::read() const {
    QMap<QString, QString> notes;
    QFile f(notesPath(databasePath_));
    if (!f.open(QIODevice::ReadOnly))
        return notes;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // The key is the text before the first '='. Lines with no '=' or with an empty key are
        // skipped. When a key appears twice, the later line wins.
        const int equals = line.indexOf('=');
        if (equals > 0)
            notes.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    return notes;
}

void DatabaseNotes::update(const QMap<QString, QString>& changes) const {
    // The mutex is held across the whole read, merge and write, so two writers in this process
    // cannot drop each other's changes.
    const std::lock_guard<std::mutex> hold(notesMutex);
    const QString folder = backupFolderOf(databasePath_);
    // The folder is created owner-only. Any failure other than the folder already existing drops
    // the update silently, as does failing to open the save file.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return;
    QMap<QString, QString> notes = read();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isEmpty())
            notes.remove(it.key());
        else
            notes.insert(it.key(), it.value());
    }
    QSaveFile f(notesPath(databasePath_));
    if (!f.open(QIODevice::WriteOnly))
        return;
    // Owner-only permissions, because the notes sit beside the backup copies.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    for (auto it = notes.begin(); it != notes.end(); ++it)
        f.write((it.key() + '=' + it.value() + '\n').toUtf8());
    // The temporary file replaces the notes only here, so a reader never sees a half-written file.
    f.commit();
}

std::optional<FileStamp> DatabaseNotes::cleanClose() const {
    return stampFrom(read(), cleanSize, cleanTime, cleanCounter);
}

void DatabaseNotes::recordCleanClose() {
    QMap<QString, QString> changes;
    putStamp(changes, FileStamp::of(databasePath_), cleanSize, cleanTime, cleanCounter);
    update(changes);
}

void DatabaseNotes::forgetCleanClose() {
    QMap<QString, QString> changes;
    putStamp(changes, std::nullopt, cleanSize, cleanTime, cleanCounter);
    update(changes);
}

std::optional<QDateTime> DatabaseNotes::lastFullCheck() const {
    return dateTimeFrom(read(), checkedAt);
}

void DatabaseNotes::recordFullCheck(const QDateTime& when) {
    update({{checkedAt, when.toString(Qt::ISODateWithMs)}});
}

std::optional<DatabaseNotes::Copy> DatabaseNotes::lastCopy() const {
    const QMap<QString, QString> notes = read();
    const auto source = stampFrom(notes, copySize, copyTime, copyCounter);
    const auto when = dateTimeFrom(notes, copyAt);
    // A copy counts only when both its stamp and a valid time are present; the file name may be
    // empty.
    if (!source || !when)
        return std::nullopt;
    return Copy{*source, *when, notes.value(copyName)};
}

void DatabaseNotes::recordCopy(const Copy& copy) {
    QMap<QString, QString> changes;
    putStamp(changes, copy.source, copySize, copyTime, copyCounter);
    changes.insert(copyAt, copy.when.toString(Qt::ISODateWithMs));
    changes.insert(copyName, copy.fileName);
    update(changes);
}

} // namespace store
