#include "report/stored_photos.h"

#include "store/case_photos.h"

namespace report {

std::unique_ptr<document::PhotoSource> storedPhotoSource(store::Database* db, const QString& key) {
    auto source = std::make_unique<document::PhotoSource>();
    if (!db || key.isEmpty())
        return source;
    if (auto photos = store::storedPhotos(*db, key))
        for (const store::StoredPhoto& p : *photos)
            source->addStored(p.path, p.image, p.format);
    return source;
}

} // namespace report
