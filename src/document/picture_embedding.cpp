#include "document/picture_embedding.h"

#include "document/picture_file.h"
#include "document/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>

#include <cmath>
#include <memory>

namespace document {

namespace {

struct Shown {
    qint64 widthEmu;
    qint64 heightEmu;
};

// The natural size, shrunk to the column when wider, keeping the shape.
Shown shownSize(const PictureFile& p, qint64 maxWidthEmu) {
    qint64 cx = p.widthEmu, cy = p.heightEmu;
    if (cx > maxWidthEmu) {
        cy = qint64(double(cy) * maxWidthEmu / cx + 0.5);
        cx = maxWidthEmu;
    }
    return {std::max<qint64>(cx, 1), std::max<qint64>(cy, 1)};
}

// The most pixels `shown` needs at `dpi`.
QSize pixelsFor(Shown shown, double dpi) {
    auto pixels = [dpi](qint64 emu) {
        return std::max(1, int(std::ceil(double(emu) * dpi / emuPerInch - 1e-6)));
    };
    return {pixels(shown.widthEmu), pixels(shown.heightEmu)};
}

bool exceeds(QSize pixels, QSize most) {
    return pixels.width() > most.width() || pixels.height() > most.height();
}

qint64 fileSize(const QString& path) {
    return QFileInfo(path).size();
}

// A new owner-only file in `folder`, kept after it is closed.
std::unique_ptr<QTemporaryFile> newFile(const QString& folder, const QString& extension) {
    auto file = std::make_unique<QTemporaryFile>(folder + "/imagem-XXXXXX." + extension);
    file->setAutoRemove(false);
    if (!file->open())
        return nullptr;
    return file;
}

PreparedPicture prepared(const QString& file, const QString& extension, const QString& contentType,
                         Shown shown) {
    return {file, extension, contentType, shown.widthEmu, shown.heightEmu};
}

// The file as it is: a private copy, so that the document holds the picture
// as it was when embedded even if the original changes before the save.
std::optional<PreparedPicture> copied(const PictureFile& p, Shown shown, const QString& folder) {
    auto out = newFile(folder, p.extension);
    if (!out)
        return std::nullopt;
    if (copyOfFile(p.path)(out->handle()) != 0 || !out->flush()) {
        out->remove();
        return std::nullopt;
    }
    return prepared(out->fileName(), p.extension, p.contentType, shown);
}

// Writes `image` into a new file of `folder` in `format`; its recorded
// resolution is the one it is shown at, so that a word processor that
// inserts the file again gives it the same size.
std::optional<PreparedPicture> written(QImage image, const char* format, const QString& extension,
                                       const QString& contentType, Shown shown,
                                       const QString& folder, int quality = -1) {
    image.setDotsPerMeterX(
        int(image.width() / (double(shown.widthEmu) / emuPerInch) / 0.0254 + 0.5));
    image.setDotsPerMeterY(
        int(image.height() / (double(shown.heightEmu) / emuPerInch) / 0.0254 + 0.5));
    auto out = newFile(folder, extension);
    if (!out)
        return std::nullopt;
    QImageWriter writer(out.get(), format);
    writer.setQuality(quality);
    if (!writer.write(image) || !out->flush()) {
        out->remove();
        return std::nullopt;
    }
    return prepared(out->fileName(), extension, contentType, shown);
}

bool holdsTransparency(const QImage& image) {
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) < 255)
                return true;
    }
    return false;
}

enum class Orientation { Apply, Ignore };
enum class Transparency { Allowed, Refused };

// The picture decoded at no more than `maxDpi` at its shown size, one at a
// time: a JPEG is decoded straight at a reduced scale, so memory stays far
// below the photograph's full 48 MB. A null image when it cannot be read
// or, when refused, holds transparency.
QImage decoded(const PictureFile& p, Shown shown, double maxDpi, Orientation orientation,
               Transparency transparency) {
    QImageReader reader(p.path, p.format);
    const bool turned = orientation == Orientation::Apply && p.turned();
    reader.setAutoTransform(orientation == Orientation::Apply);
    const QSize upright = turned ? p.pixels.transposed() : p.pixels;
    const QSize most = pixelsFor(shown, maxDpi);
    const QSize target = exceeds(upright, most) ? most : upright;
    // The reader scales the stored pixels, before turning them.
    if (target != upright)
        reader.setScaledSize(turned ? target.transposed() : target);
    QImage image = reader.read();
    if (image.isNull() || (transparency == Transparency::Refused && holdsTransparency(image)))
        return {};
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image;
}

std::optional<PreparedPicture> asJpeg(const QImage& image, Shown shown, const QString& folder,
                                      const PictureEmbedding& options) {
    if (image.isNull())
        return std::nullopt;
    return written(image, "jpeg", QStringLiteral("jpg"), QStringLiteral("image/jpeg"), shown,
                   folder, options.jpegQuality);
}

// A format word processors do not read becomes a PNG, at its own pixels.
std::optional<PreparedPicture> asPng(const PictureFile& p, Shown shown, const QString& folder) {
    QImageReader reader(p.path, p.format);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return written(image, "png", QStringLiteral("png"), QStringLiteral("image/png"), shown, folder);
}

} // namespace

std::optional<PreparedPicture> preparePicture(const QString& path, qint64 maxWidthEmu,
                                              const QString& folder,
                                              const PictureEmbedding& options) {
    const std::optional<PictureFile> p = probePicture(path);
    if (!p)
        return std::nullopt;
    const Shown shown = shownSize(*p, maxWidthEmu);
    if (p->isMetafile())
        return copied(*p, shown, folder);

    if (p->format == "jpeg") {
        const QSize upright = p->turned() ? p->pixels.transposed() : p->pixels;
        if (p->upright() && !exceeds(upright, pixelsFor(shown, options.maxDpi)))
            return copied(*p, shown, folder);
        if (auto jpeg = asJpeg(
                decoded(*p, shown, options.maxDpi, Orientation::Apply, Transparency::Allowed),
                shown, folder, options))
            return jpeg;
        return copied(*p, shown, folder); // what the toolkit cannot decode goes in as it was
    }

    // Other formats go in as they are (as a PNG when they must be converted),
    // unless an opaque picture makes a smaller JPEG.
    std::optional<PreparedPicture> kept;
    qint64 keptSize = fileSize(path);
    if (p->extension.isEmpty()) {
        kept = asPng(*p, shown, folder);
        if (!kept)
            return std::nullopt;
        keptSize = fileSize(kept->file);
    }
    if (keptSize >= options.keepFilesBelow) {
        if (auto jpeg = asJpeg(
                decoded(*p, shown, options.maxDpi, Orientation::Ignore, Transparency::Refused),
                shown, folder, options)) {
            if (fileSize(jpeg->file) < keptSize) {
                if (kept)
                    QFile::remove(kept->file);
                return jpeg;
            }
            QFile::remove(jpeg->file);
        }
    }
    return kept ? kept : copied(*p, shown, folder);
}

} // namespace document
