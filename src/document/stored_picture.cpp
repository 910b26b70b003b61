#include "document/stored_picture.h"

#include "document/docx_package.h"
#include "document/work_folder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace document {

namespace {

QString digestOf(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

std::optional<PictureToStore> pictureToStore(const QString& path, const PictureEmbedding& options) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    const WorkFolder work;
    if (!work.isValid())
        return std::nullopt;
    const std::optional<PreparedPicture> prepared =
        preparePicture(path, DocxPackage::reportTextWidthEmu(), work.path(), options);
    if (!prepared)
        return std::nullopt;
    QFile file(prepared->file);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    PictureToStore picture{file.readAll(), prepared->extension, QFileInfo(path).fileName(),
                           digestOf(path)};
    if (picture.bytes.isEmpty() || picture.sha256.isEmpty())
        return std::nullopt;
    return picture;
}

bool sameFile(const QString& path, const QString& sha256) {
    return !sha256.isEmpty() && QFileInfo(path).isFile() && digestOf(path) == sha256;
}

} // namespace document
