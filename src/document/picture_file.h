#pragma once

#include <QByteArray>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

#include <optional>

namespace document {

// English Metric Units, the length unit of document drawings.
constexpr qint64 emuPerInch = 914400;
constexpr qint64 emuPerCm = 360000;

// What a picture file is, read from its header (a JPEG is not decoded).
struct PictureFile {
    QString path;
    QByteArray format; // "jpeg", "png", "gif", "bmp", "tiff", "emf", "wmf" or another
                       // format the toolkit reads
    // The part's file extension and content type when the file is embedded
    // as it is; empty when its format must be converted first.
    QString extension;
    QString contentType;
    QSize pixels; // as stored, before any orientation; empty for metafiles
    // A JPEG's EXIF orientation: how the stored pixels must be turned or
    // mirrored to stand upright.
    QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone;
    qint64 widthEmu = 0; // natural size as shown, the orientation applied
    qint64 heightEmu = 0;

    bool isMetafile() const { return pixels.isEmpty(); }
    bool upright() const { return transformation == QImageIOHandler::TransformationNone; }
    // The orientation turns the picture a quarter: width and height swap.
    bool turned() const { return transformation & QImageIOHandler::TransformationRotate90; }
};

// Reads what `path` is. JPG, PNG, GIF, BMP and TIFF can be embedded as they
// are, EMF and WMF too; any other format the toolkit can read must become a
// PNG. nullopt when the file is missing or not a picture we can read.
std::optional<PictureFile> probePicture(const QString& path);

} // namespace document
