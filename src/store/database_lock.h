#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace store {

// Who holds a database for editing, as written in its lock file.
struct LockHolder {
    QString user;
    QString host;
    qint64 pid = 0;
};

// One desktop program per database: a lock file beside the database
// ("revadiru.mdb.lock") names the program holding it (user, machine, process)
// and carries an OS lock (flock) held for the program's lifetime. The OS drops
// that lock when the process ends, however it ends, so a lock that can be taken
// is stale whatever the file still says. The command line does not take it:
// commands rely on SQLite's own locking.
class DatabaseLock {
public:
    struct Attempt {
        std::unique_ptr<DatabaseLock> lock; // set when this process now holds it
        std::optional<LockHolder> heldBy;   // set when another program holds it
        std::optional<LockHolder> tookOver; // a crashed program's lock taken over
        QString error;                      // neither: the lock file could not be used
    };

    static Attempt acquire(const QString& databasePath);
    static QString lockPath(const QString& databasePath);
    ~DatabaseLock(); // releases the lock and removes the file
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // "O banco de dados … já está aberto no ZENTRAVICO de … no computador …"
    static QString inUseMessage(const QString& databasePath, const LockHolder& holder);
    // A write refused because of `holder`: "O banco de dados está aberto no
    // programa ZENTRAVICO de … em …. Feche-o e tente novamente."
    static QString writeRefusedMessage(const LockHolder& holder);

private:
    DatabaseLock(int fd, QString path);
    int fd_;
    QString path_;
};

} // namespace store
