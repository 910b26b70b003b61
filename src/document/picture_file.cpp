#include "document/picture_file.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <cmath>

namespace document {

namespace {

struct Embedded {
    QByteArray format; // as the image reader names it
    const char* extension;
    const char* contentType;
};

// Formats word processors read as they are.
const Embedded embeddedFormats[] = {
    {"jpeg", "jpg", "image/jpeg"}, {"png", "png", "image/png"},   {"gif", "gif", "image/gif"},
    {"bmp", "bmp", "image/bmp"},   {"tiff", "tif", "image/tiff"},
};

constexpr double defaultDpi = 96.0;

qint64 toEmu(int pixels, int dotsPerMeter) {
    // Files record whole dots per inch; per metre they come back rounded.
    const double dpi =
        dotsPerMeter > 0 ? std::max(1.0, std::round(dotsPerMeter * 0.0254)) : defaultDpi;
    return qint64(pixels / dpi * emuPerInch + 0.5);
}

template <typename T> T readLe(const QByteArray& b, int offset) {
    return qFromLittleEndian<T>(b.constData() + offset);
}

// Enhanced metafile: EMR_HEADER record with the " EMF" signature; its frame
// rectangle is in hundredths of a millimetre.
std::optional<PictureFile> enhancedMetafile(const QByteArray& bytes) {
    if (bytes.size() < 88 || readLe<quint32>(bytes, 0) != 1 ||
        readLe<quint32>(bytes, 40) != 0x464D4520)
        return std::nullopt;
    const qint64 w = readLe<qint32>(bytes, 32) - readLe<qint32>(bytes, 24);
    const qint64 h = readLe<qint32>(bytes, 36) - readLe<qint32>(bytes, 28);
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return PictureFile{bytes, "emf", "image/x-emf", w * 360, h * 360};
}

// Windows metafile, with or without the placeable header that gives its size.
std::optional<PictureFile> windowsMetafile(const QByteArray& bytes) {
    if (bytes.size() >= 22 && readLe<quint32>(bytes, 0) == 0x9AC6CDD7) {
        const qint64 w = readLe<qint16>(bytes, 10) - readLe<qint16>(bytes, 6);
        const qint64 h = readLe<qint16>(bytes, 12) - readLe<qint16>(bytes, 8);
        const qint64 unitsPerInch = readLe<quint16>(bytes, 14);
        if (w <= 0 || h <= 0 || unitsPerInch == 0)
            return std::nullopt;
        return PictureFile{bytes, "wmf", "image/x-wmf", w * emuPerInch / unitsPerInch,
                           h * emuPerInch / unitsPerInch};
    }
    const bool plainHeader = bytes.size() >= 18 &&
                             (readLe<quint16>(bytes, 0) == 1 || readLe<quint16>(bytes, 0) == 2) &&
                             readLe<quint16>(bytes, 2) == 9;
    if (!plainHeader)
        return std::nullopt;
    // No size recorded: a modest square, as word processors do.
    return PictureFile{bytes, "wmf", "image/x-wmf", 2 * emuPerInch, 2 * emuPerInch};
}

quint16 readBe16(const QByteArray& b, qsizetype offset) {
    return quint16((quint8(b[offset]) << 8) | quint8(b[offset + 1]));
}

// A JPEG's size and resolution from its markers, without decoding it: a
// photograph of several megabytes costs microseconds instead of a decode.
std::optional<PictureFile> jpeg(const QByteArray& bytes) {
    if (bytes.size() < 4 || quint8(bytes[0]) != 0xFF || quint8(bytes[1]) != 0xD8)
        return std::nullopt;
    int dotsPerMeterX = 0, dotsPerMeterY = 0, width = 0, height = 0;
    for (qsizetype pos = 2; pos + 4 <= bytes.size();) {
        if (quint8(bytes[pos]) != 0xFF)
            return std::nullopt;
        const quint8 marker = quint8(bytes[pos + 1]);
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        const qsizetype length = readBe16(bytes, pos + 2);
        if (length < 2 || pos + 2 + length > bytes.size())
            return std::nullopt;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame && length >= 7) {
            height = readBe16(bytes, pos + 5);
            width = readBe16(bytes, pos + 7);
            break;
        }
        if (marker == 0xE0 && length >= 14 && bytes.mid(pos + 4, 5) == QByteArray("JFIF\0", 5)) {
            const int units = quint8(bytes[pos + 11]); // 1: per inch, 2: per centimetre
            const double perMeter = units == 1 ? 1 / 0.0254 : units == 2 ? 100.0 : 0;
            dotsPerMeterX = int(readBe16(bytes, pos + 12) * perMeter + 0.5);
            dotsPerMeterY = int(readBe16(bytes, pos + 14) * perMeter + 0.5);
        }
        if (marker == 0xDA) // image data follows; no frame header seen
            return std::nullopt;
        pos += 2 + length;
    }
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return PictureFile{bytes, "jpg", "image/jpeg", toEmu(width, dotsPerMeterX),
                       toEmu(height, dotsPerMeterY)};
}

} // namespace

std::optional<PictureFile> loadPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    if (auto emf = enhancedMetafile(bytes))
        return emf;
    if (auto wmf = windowsMetafile(bytes))
        return wmf;
    if (auto photo = jpeg(bytes))
        return photo;

    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (format.isEmpty())
        return std::nullopt;

    for (const Embedded& e : embeddedFormats) {
        if (format != e.format)
            continue;
        // The resolution comes with the decoded image.
        const QImage probe = reader.read();
        if (probe.isNull())
            return std::nullopt;
        const QSize pixels = size.isValid() ? size : probe.size();
        return PictureFile{bytes, e.extension, e.contentType,
                           toEmu(pixels.width(), probe.dotsPerMeterX()),
                           toEmu(pixels.height(), probe.dotsPerMeterY())};
    }

    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG"))
        return std::nullopt;
    return PictureFile{png, "png", "image/png", toEmu(image.width(), image.dotsPerMeterX()),
                       toEmu(image.height(), image.dotsPerMeterY())};
}

} // namespace document
