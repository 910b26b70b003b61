#pragma once

#include "forms/photo_store.h"
#include "store/database.h"

#include <functional>

namespace app {

// The photo rows of the open case keep their pictures in its database.
class CasePhotoStore : public forms::PhotoStore {
public:
    // `caseKey`: the open case's key, "" while none is open (rows then keep
    // only their paths).
    CasePhotoStore(store::Database* db, std::function<QString()> caseKey);

    std::optional<QString> attach(const QString& pathColumn, const QString& path) override;
    std::optional<Shown> stored(const QString& pathColumn, const QString& path,
                                QSize size) override;

private:
    store::Database* db_;
    std::function<QString()> caseKey_;
};

} // namespace app
