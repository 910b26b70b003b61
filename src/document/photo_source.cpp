#include "document/photo_source.h"

#include <QDir>

#include <algorithm>
#include <QFile>
#include <QFileInfo>

namespace document {

bool PhotoSource::addStored(const QString& path, const QByteArray& bytes,
                            const QString& extension) {
    if (!folder_)
        folder_ = std::make_unique<WorkFolder>();
    if (!folder_->isValid())
        return false;
    const QString file = QDir(folder_->path())
                             .filePath(QStringLiteral("foto-%1.%2")
                                           .arg(stored_.size() + 1)
                                           .arg(extension.isEmpty() ? QStringLiteral("jpg")
                                                                    : extension));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        return false;
    stored_.insert(path, file);
    return true;
}

QString PhotoSource::fileFor(const QString& path, const QString& title) {
    if (path.isEmpty())
        return {};
    if (const QString stored = stored_.value(path); !stored.isEmpty())
        return stored;
    if (QFileInfo(path).isFile())
        return path;
    const bool noted = std::any_of(missing_.begin(), missing_.end(), [&](const MissingPhoto& m) {
        return m.path == path && m.title == title;
    });
    if (!noted)
        missing_.push_back({title, path});
    return {};
}

QString PhotoSource::fileFor(PhotoSource* source, const QString& path, const QString& title) {
    if (source)
        return source->fileFor(path, title);
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

QString missingPhotoWarning(const MissingPhoto& photo) {
    return QStringLiteral("Aviso: a foto '%1' não foi encontrada em %2; o laudo foi gerado sem ela.")
        .arg(photo.title, QDir::toNativeSeparators(photo.path));
}

QString missingPhotoQuestion(const MissingPhoto& photo) {
    return QStringLiteral("A foto '%1' não foi encontrada em %2. Gerar o laudo sem ela?")
        .arg(photo.title, QDir::toNativeSeparators(photo.path));
}

} // namespace document
