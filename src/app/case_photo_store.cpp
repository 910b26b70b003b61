/*
 * Connects a form's photo hooks to the database of the open case. The case key comes from the
 * caseKey callback on every call, so it follows whichever case is shown. attach stores a picture
 * through attachPhoto and returns a message only when that fails; stored reads the stored picture
 * back scaled to fit. With no database or an empty key, both do nothing.
 */
#include "app/case_photo_store.h"

#include "app/case_photo_embedding.h"
#include "store/case_photos.h"

#include <QBuffer>
#include <QImageReader>

namespace app {

CasePhotoStore::CasePhotoStore(store::Database* db, std::function<QString()> caseKey)
    : db_(db)
    , caseKey_(std::move(caseKey)) {}

std::optional<QString> CasePhotoStore::attach(const QString& pathColumn, const QString& path) {
    // An empty key, which also results when there is no callback, means no case is open.
    const QString key = caseKey_ ? caseKey_() : QString();
    if (!db_ || key.isEmpty())
        return std::nullopt;
    if (const store::Status s = attachPhoto(*db_, key, pathColumn, path); !s)
        return QStringLiteral("A foto não pôde ser guardada na perícia; o laudo a lerá de %1 "
                              "enquanto o arquivo estiver lá.\n%2")
            .arg(path, s.error().message);
    return std::nullopt;
}

std::optional<forms::PhotoStore::Shown> CasePhotoStore::stored(const QString& pathColumn,
                                                               const QString& path, QSize size) {
    const QString key = caseKey_ ? caseKey_() : QString();
    if (!db_ || key.isEmpty())
        return std::nullopt;
    const auto photo = store::storedPhoto(*db_, key, pathColumn);
    // A photo stored from a different path is not shown, so a row pointed at a new file does not
    // show the older picture.
    if (!photo || !photo->has_value() || (*photo)->path != path)
        return std::nullopt;
    QByteArray bytes = (*photo)->image;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    // Scaled while decoding, keeping the aspect ratio within size: 4000x3000 into 400x400 gives
    // 400x300. Skipped when the image header gives no size.
    if (full.isValid())
        reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return Shown{image, (*photo)->name};
}

} // namespace app
