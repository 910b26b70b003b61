#include "support/temp_db.h"

#include "app/case_schema.h"

#include <QDir>

namespace testing_support {

TempDatabase::TempDatabase() {
    auto opened = store::Database::open(path(), testPassword, app::caseSchema(),
                                        store::Database::OpenMode::CreateNew);
    if (opened)
        db = std::move(*opened);
}

QString TempDatabase::path() const { return QDir(dir.path()).filePath("revadiru.mdb"); }

std::unique_ptr<store::Database> TempDatabase::reopen() {
    db.reset();
    auto opened = store::Database::open(path(), testPassword, app::caseSchema());
    return opened ? std::move(*opened) : nullptr;
}

} // namespace testing_support
