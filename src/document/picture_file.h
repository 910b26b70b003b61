#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace document {

// English Metric Units, the length unit of document drawings.
constexpr qint64 emuPerInch = 914400;
constexpr qint64 emuPerCm = 360000;

// A picture ready to be embedded: its bytes as the document will hold them,
// the part's file extension and content type, and its natural size.
struct PictureFile {
    QByteArray bytes;
    QString extension;
    QString contentType;
    qint64 widthEmu = 0;
    qint64 heightEmu = 0;
};

// Reads the picture at `path`. JPG, PNG, GIF, BMP and TIFF are embedded as
// they are, EMF and WMF too; any other format the toolkit can read becomes a
// PNG. nullopt when the file is missing or not a picture we can read.
std::optional<PictureFile> loadPicture(const QString& path);

} // namespace document
