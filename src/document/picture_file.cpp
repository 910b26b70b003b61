#include "document/picture_file.h"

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

PictureFile metafile(const char* format, const char* contentType, qint64 widthEmu,
                     qint64 heightEmu) {
    PictureFile p;
    p.format = format;
    p.extension = QString::fromLatin1(format);
    p.contentType = QString::fromLatin1(contentType);
    p.widthEmu = widthEmu;
    p.heightEmu = heightEmu;
    return p;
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
    return metafile("emf", "image/x-emf", w * 360, h * 360);
}

// Windows metafile, with or without the placeable header that gives its size.
std::optional<PictureFile> windowsMetafile(const QByteArray& bytes) {
    if (bytes.size() >= 22 && readLe<quint32>(bytes, 0) == 0x9AC6CDD7) {
        const qint64 w = readLe<qint16>(bytes, 10) - readLe<qint16>(bytes, 6);
        const qint64 h = readLe<qint16>(bytes, 12) - readLe<qint16>(bytes, 8);
        const qint64 unitsPerInch = readLe<quint16>(bytes, 14);
        if (w <= 0 || h <= 0 || unitsPerInch == 0)
            return std::nullopt;
        return metafile("wmf", "image/x-wmf", w * emuPerInch / unitsPerInch,
                        h * emuPerInch / unitsPerInch);
    }
    const bool plainHeader = bytes.size() >= 18 &&
                             (readLe<quint16>(bytes, 0) == 1 || readLe<quint16>(bytes, 0) == 2) &&
                             readLe<quint16>(bytes, 2) == 9;
    if (!plainHeader)
        return std::nullopt;
    // No size recorded: a modest square, as word processors do.
    return metafile("wmf", "image/x-wmf", 2 * emuPerInch, 2 * emuPerInch);
}

quint16 readBe16(const QByteArray& b, qsizetype offset) {
    return quint16((quint8(b[offset]) << 8) | quint8(b[offset + 1]));
}

// A JPEG's size and resolution from its markers, read segment by segment
// without decoding the image: a photograph of several megabytes costs a few
// small reads. The orientation comes from its EXIF block.
std::optional<PictureFile> jpeg(QFile& file) {
    if (!file.seek(0) || file.read(2) != QByteArray("\xFF\xD8", 2))
        return std::nullopt;
    int dotsPerMeterX = 0, dotsPerMeterY = 0, width = 0, height = 0;
    for (qint64 pos = 2; width <= 0;) {
        if (!file.seek(pos))
            return std::nullopt;
        const QByteArray header = file.read(4);
        if (header.size() < 2 || quint8(header[0]) != 0xFF)
            return std::nullopt;
        const quint8 marker = quint8(header[1]);
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (header.size() < 4 || marker == 0xDA) // image data before any frame header
            return std::nullopt;
        const qint64 length = readBe16(header, 2);
        if (length < 2 || pos + 2 + length > file.size())
            return std::nullopt;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame || marker == 0xE0) {
            const QByteArray body = file.read(std::min<qint64>(length - 2, 16));
            if (startOfFrame && body.size() >= 5) {
                height = readBe16(body, 1);
                width = readBe16(body, 3);
                if (width <= 0 || height <= 0)
                    return std::nullopt;
            } else if (marker == 0xE0 && body.size() >= 12 &&
                       body.left(5) == QByteArray("JFIF\0", 5)) {
                const int units = quint8(body[7]); // 1: per inch, 2: per centimetre
                const double perMeter = units == 1 ? 1 / 0.0254 : units == 2 ? 100.0 : 0;
                dotsPerMeterX = int(readBe16(body, 8) * perMeter + 0.5);
                dotsPerMeterY = int(readBe16(body, 10) * perMeter + 0.5);
            }
        }
        pos += 2 + length;
    }
    PictureFile p;
    p.format = "jpeg";
    p.extension = QStringLiteral("jpg");
    p.contentType = QStringLiteral("image/jpeg");
    p.pixels = QSize(width, height);
    file.seek(0);
    QImageReader reader(&file, "jpeg");
    p.transformation = reader.transformation();
    p.widthEmu = toEmu(width, dotsPerMeterX);
    p.heightEmu = toEmu(height, dotsPerMeterY);
    if (p.turned())
        std::swap(p.widthEmu, p.heightEmu);
    return p;
}

} // namespace

std::optional<PictureFile> probePicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray start = file.read(4096);
    if (start.isEmpty())
        return std::nullopt;
    std::optional<PictureFile> picture = enhancedMetafile(start);
    if (!picture)
        picture = windowsMetafile(start);
    if (!picture)
        picture = jpeg(file);
    if (picture) {
        picture->path = path;
        return picture;
    }

    file.seek(0);
    QImageReader reader(&file);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return std::nullopt;
    // The resolution comes with the decoded image; the decode also tells a
    // readable file from a damaged one.
    const QImage probe = reader.read();
    if (probe.isNull())
        return std::nullopt;
    PictureFile p;
    p.path = path;
    p.format = format;
    for (const Embedded& e : embeddedFormats)
        if (format == e.format) {
            p.extension = QString::fromLatin1(e.extension);
            p.contentType = QString::fromLatin1(e.contentType);
        }
    p.pixels = probe.size();
    p.widthEmu = toEmu(p.pixels.width(), probe.dotsPerMeterX());
    p.heightEmu = toEmu(p.pixels.height(), probe.dotsPerMeterY());
    return p;
}

} // namespace document
