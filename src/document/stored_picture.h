#pragma once

#include "document/picture_embedding.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace document {

// A photograph as a case keeps it in its database: prepared exactly as the
// report embeds it (upright by its EXIF orientation, at most `maxDpi` at its
// printed size in the report's text column), so the stored copy is all the
// report ever needs.
struct PictureToStore {
    QByteArray bytes;  // the picture file to keep
    QString extension; // its format as a file extension: jpg, png, gif, bmp, tif, emf, wmf
    QString name;      // the original file's name
    QString sha256;    // digest of the original file, hex
};

// Reads the picture at `path` (only reads it). nullopt when it is missing or
// not a picture this program can read.
std::optional<PictureToStore> pictureToStore(const QString& path,
                                             const PictureEmbedding& options = {});

// Whether `path` still holds the file whose digest is `sha256`.
bool sameFile(const QString& path, const QString& sha256);

} // namespace document
