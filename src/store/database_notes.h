#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>

namespace store {

// What a database file looks like from outside, read without reading it
// through: its size, its modification time and the four bytes of SQLite's
// file change counter (header bytes 24..27). In an encrypted file those bytes
// are ciphertext of the first page, which is written again, under a fresh
// nonce, by every change: they differ after any change as the counter does.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = -1;
    QByteArray counter;

    static std::optional<FileStamp> of(const QString& path);
    bool operator==(const FileStamp&) const = default;
};

// What the program notes about its database between runs (the state at its
// last clean close, the last full check, the last automatic copy), in a small
// owner-only file in the backup folder. Each change rewrites the file whole
// and atomically; a missing or unreadable file reads as "nothing noted".
class DatabaseNotes {
public:
    explicit DatabaseNotes(QString databasePath);

    // The file as it was when the desktop program last closed it cleanly.
    std::optional<FileStamp> cleanClose() const;
    void recordCleanClose(); // the file as it is now
    void forgetCleanClose();

    // When SQLite's full check last passed on this file.
    std::optional<QDateTime> lastFullCheck() const;
    void recordFullCheck(const QDateTime& when);

    // The last automatic copy: the file's stamp then, when, and its name.
    struct Copy {
        FileStamp source;
        QDateTime when;
        QString fileName;
    };
    std::optional<Copy> lastCopy() const;
    void recordCopy(const Copy& copy);

    static QString notesPath(const QString& databasePath);

private:
    QMap<QString, QString> read() const;
    void update(const QMap<QString, QString>& changes) const; // an empty value removes the key
    QString databasePath_;
};

} // namespace store
