#pragma once

#include "store/database.h"

#include <QTemporaryDir>

#include <memory>

namespace testing_support {

inline const QString testPassword = QStringLiteral("wurdel47");

// A fresh encrypted database with the program's whole schema, in a
// temporary folder removed at the end of the test.
struct TempDatabase {
    TempDatabase();
    QString folder() const { return dir.path(); }
    QString path() const;
    std::unique_ptr<store::Database> reopen(); // closes `db`, opens the file again

    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;
};

} // namespace testing_support
