#include "store/own_connection.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>

namespace store {

OwnConnection::OwnConnection(const QString& path, const QString& password, Access access) {
    const int flags = access == Access::ReadOnly    ? SQLITE_OPEN_READONLY
                      : access == Access::ReadWrite ? SQLITE_OPEN_READWRITE
                                                    : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const QByteArray native = QFile::encodeName(path);
    if (sqlite3_open_v2(native.constData(), &db_, flags, nullptr) != SQLITE_OK) {
        error_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
        return;
    }
    const QByteArray key = password.toUtf8();
    sqlite3_key(db_, key.constData(), int(key.size()));
    sqlite3_busy_timeout(db_, 3000);
    if (access == Access::Create)
        return; // nothing to read yet
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        error_ = sqlite3_extended_errcode(db_);
}

OwnConnection::~OwnConnection() {
    sqlite3_close(db_);
}

} // namespace store
