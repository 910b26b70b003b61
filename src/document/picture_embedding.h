#pragma once

#include <QString>

#include <optional>

namespace document {

// How pictures go into a document. Photographs are embedded at no more than
// `maxDpi` at the size they are printed, turned upright: a phone's 12
// megapixels shown 16 cm wide need less than a quarter of their pixels. A
// document that must fit a size limit asks for less (150 dpi still prints
// sharply).
struct PictureEmbedding {
    double maxDpi = 300;
    int jpegQuality = 88;
    // PNG, GIF, BMP and TIFF files below this size are embedded as they are:
    // a small drawing gains little from becoming a JPEG and loses its edges.
    qint64 keepFilesBelow = 64 * 1024;
};

// A picture ready to be embedded: the file that holds it as the document
// will, its part's extension and content type, and its size as shown.
struct PreparedPicture {
    QString file;
    QString extension;
    QString contentType;
    qint64 widthEmu = 0;
    qint64 heightEmu = 0;
};

// Prepares the picture at `path` to be shown at its natural size, never
// wider than `maxWidthEmu`; the file to embed is written into `folder` (the
// original is only read).
//
// A JPEG is turned upright as its EXIF orientation says and re-encoded when
// it is turned or holds more than `maxDpi` at that size; otherwise it is
// copied as it is. PNG, GIF, BMP and TIFF are copied as they are, unless
// they hold no transparency and a JPEG at `maxDpi` is smaller; EMF and WMF
// are copied; any other format the toolkit reads becomes a PNG (or a
// smaller JPEG, on the same terms). nullopt when `path` is missing, not a
// picture we can read, or the folder cannot be written.
std::optional<PreparedPicture> preparePicture(const QString& path, qint64 maxWidthEmu,
                                              const QString& folder,
                                              const PictureEmbedding& options = {});

} // namespace document
