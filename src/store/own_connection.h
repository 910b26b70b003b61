#pragma once

#include <QString>

struct sqlite3;

namespace store {

// A connection of its own to an encrypted database file, for work in another
// thread than the program's connection (the automatic copy, the weekly
// check). Closes itself.
class OwnConnection {
public:
    enum class Access { ReadOnly, ReadWrite, Create };
    OwnConnection(const QString& path, const QString& password, Access access);
    ~OwnConnection();
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    // The key was taken (the first read worked); else `errorCode()` says why.
    bool isOpen() const { return db_ && error_ == 0; }
    int errorCode() const { return error_; }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    int error_ = 0;
};

} // namespace store
