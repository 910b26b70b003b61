#include "document/picture_file.h"
#include "document_fixture.h"
#include "support/exif_jpeg.h"
#include "support/test_files.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>

using document::emuPerInch;
using document_tests::WriterTest;
using testing_support::fileHash;
using testing_support::withExifOrientation;

namespace {

constexpr qint64 textColumnEmu = (11906 - 2 * 1701) * 635; // A4 less 3 cm margins

QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// The embedded picture's pixels exactly as stored, no orientation applied.
QImage storedPixels(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    return reader.read();
}

// Grain over a smooth colour, which compresses like a photograph.
QImage photograph(QSize size, QImage::Format format = QImage::Format_RGB32, int seed = 1) {
    QImage image(size, format);
    QRandomGenerator random{quint32(seed)};
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(random.bounded(40));
            line[x] = qRgba((x * 200 / size.width() + n) & 255, (y * 200 / size.height() + n) & 255,
                            (90 + n) & 255, format == QImage::Format_ARGB32 && x < 20 ? 0 : 255);
        }
    }
    return image;
}

// The embedded part's kind, by its name and its first bytes.
QString kind(const testing_support::DocxPicture& pic) {
    if (pic.part.endsWith(".jpg") && pic.data.startsWith("\xFF\xD8"))
        return "jpeg";
    if (pic.part.endsWith(".png") && pic.data.startsWith("\x89PNG"))
        return "png";
    return pic.part;
}

bool near(QRgb a, QColor b) {
    return std::abs(qRed(a) - b.red()) < 40 && std::abs(qGreen(a) - b.green()) < 40 &&
           std::abs(qBlue(a) - b.blue()) < 40;
}

class PhotoTest : public WriterTest {
protected:
    QString writeFile(const QString& name, const QByteArray& bytes) {
        return testing_support::writeFile(dir.path(), name, bytes);
    }
};

// A photograph stored sideways: red, green, blue and yellow quarters, read
// left to right and top to bottom as the camera stored them.
struct Orientation {
    int tag;
    bool turned;
    QColor topLeft, topRight, bottomLeft, bottomRight; // as the picture stands
};

TEST_F(PhotoTest, APhoneJpegIsEmbeddedUprightAsItsOrientationSays) {
    const QColor red(Qt::red), green(Qt::green), blue(Qt::blue), yellow(Qt::yellow);
    const std::vector<Orientation> cases{
        {1, false, red, green, blue, yellow},
        {3, false, yellow, blue, green, red},
        {6, true, blue, red, yellow, green},
        {8, true, green, yellow, red, blue},
    };
    QImage stored(240, 120, QImage::Format_RGB32);
    QPainter paint(&stored);
    paint.fillRect(0, 0, 120, 60, red);
    paint.fillRect(120, 0, 120, 60, green);
    paint.fillRect(0, 60, 120, 60, blue);
    paint.fillRect(120, 60, 120, 60, yellow);
    paint.end();
    const QByteArray jpeg = encoded(stored, "JPEG", 95);
    for (const Orientation& c : cases) {
        const QString file =
            writeFile(QStringLiteral("celular%1.jpg").arg(c.tag), withExifOrientation(jpeg, c.tag));
        ASSERT_TRUE(writer.addPicture(file)) << c.tag;
        writer.typeParagraph();
    }
    const auto doc = saveAndRead();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Orientation& c = cases[i];
        const auto& pic = doc.paragraphs.at(i).pictures.at(0);
        const QImage image = storedPixels(pic.data);
        const QSize upright = c.turned ? QSize(120, 240) : QSize(240, 120);
        ASSERT_EQ(image.size(), upright) << c.tag;
        // Shown at 96 dpi upright: the box is turned with the picture.
        EXPECT_EQ(pic.widthEmu, upright.width() * emuPerInch / 96) << c.tag;
        EXPECT_EQ(pic.heightEmu, upright.height() * emuPerInch / 96) << c.tag;
        const int w = image.width(), h = image.height();
        EXPECT_TRUE(near(image.pixel(w / 4, h / 4), c.topLeft)) << c.tag;
        EXPECT_TRUE(near(image.pixel(3 * w / 4, h / 4), c.topRight)) << c.tag;
        EXPECT_TRUE(near(image.pixel(w / 4, 3 * h / 4), c.bottomLeft)) << c.tag;
        EXPECT_TRUE(near(image.pixel(3 * w / 4, 3 * h / 4), c.bottomRight)) << c.tag;
    }
    // An upright photograph at a modest resolution goes in as it is.
    EXPECT_EQ(doc.paragraphs[0].pictures[0].data, withExifOrientation(jpeg, 1));
}

struct Resolution {
    double maxDpi;
    int widthPixels; // the text column, 15 cm, at that resolution
};

TEST_F(PhotoTest, APhotographIsReencodedAtTheResolutionAskedForAndTheOriginalIsLeftAlone) {
    const QString photo = writeFile(
        "grande.jpg", withExifOrientation(encoded(photograph({2400, 1800}), "JPEG", 95), 1));
    const QByteArray before = fileHash(photo);
    const QDateTime modified = QFileInfo(photo).lastModified();
    for (const Resolution& r : {Resolution{300, 1772}, Resolution{150, 886}}) {
        document::DocxWriter w{QString(), document::PictureEmbedding{.maxDpi = r.maxDpi}};
        ASSERT_TRUE(w.addPicture(photo));
        const auto pic = saveAndRead(w, QStringLiteral("laudo%1.docx").arg(r.maxDpi))
                             .paragraphs.at(0)
                             .pictures.at(0);
        const QImage image = storedPixels(pic.data);
        EXPECT_EQ(kind(pic), "jpeg");
        EXPECT_EQ(image.width(), r.widthPixels) << r.maxDpi;
        EXPECT_NEAR(image.height(), r.widthPixels * 0.75, 1.0) << r.maxDpi;
        EXPECT_LT(pic.data.size(), QFileInfo(photo).size() / 2) << r.maxDpi;
        // Shown as before: as wide as the text column, its shape kept.
        EXPECT_EQ(pic.widthEmu, textColumnEmu) << r.maxDpi;
        EXPECT_NEAR(double(pic.heightEmu), textColumnEmu * 0.75, 1.0) << r.maxDpi;
        // The file records the resolution it is shown at.
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, r.maxDpi, 1.0) << r.maxDpi;
    }
    EXPECT_EQ(fileHash(photo), before);
    EXPECT_EQ(QFileInfo(photo).lastModified(), modified);
}

struct OtherFormat {
    const char* name;
    QImage::Format pixels;
    const char* embeddedKind;
    bool asItIs;
};

TEST_F(PhotoTest, APngGoesInAsItIsUnlessAnOpaqueOneMakesASmallerJpeg) {
    const std::vector<OtherFormat> cases{
        {"transparente.png", QImage::Format_ARGB32, "png", true},
        {"opaca.png", QImage::Format_RGB32, "jpeg", false},
    };
    for (const OtherFormat& c : cases) {
        const QString file = writeFile(c.name, encoded(photograph({500, 400}, c.pixels), "PNG"));
        ASSERT_GE(QFileInfo(file).size(), 64 * 1024) << c.name;
        ASSERT_TRUE(writer.addPicture(file)) << c.name;
        writer.typeParagraph();
    }
    const auto doc = saveAndRead();
    for (size_t i = 0; i < cases.size(); ++i) {
        const OtherFormat& c = cases[i];
        const auto& pic = doc.paragraphs.at(i).pictures.at(0);
        QFile original(dir.path() + "/" + c.name);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(kind(pic), c.embeddedKind) << c.name;
        EXPECT_EQ(pic.data == original.readAll(), c.asItIs) << c.name;
        EXPECT_LT(pic.data.size(), original.size() + 1) << c.name;
        EXPECT_EQ(storedPixels(pic.data).size(), QSize(500, 400)) << c.name;
        EXPECT_EQ(pic.widthEmu, 500 * emuPerInch / 96) << c.name;
    }
}

struct Change {
    const char* when;
    bool sameWriter;
};

// A picture file rewritten in place (the same size, its modification time
// even put back, as a copy keeping times does) is embedded as it is now.
TEST_F(PhotoTest, APictureChangedOnDiskIsEmbeddedAsItIsNow) {
    for (const Change& c :
         {Change{"within one report", true}, Change{"between two reports", false}}) {
        const QString file = writeFile(QStringLiteral("foto-%1.jpg").arg(c.sameWriter),
                                       encoded(photograph({64, 48}), "JPEG", 90));
        QFile original(file);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray first = original.readAll();
        const QDateTime modified = original.fileTime(QFileDevice::FileModificationTime);
        original.close();

        auto firstWriter = std::make_unique<document::DocxWriter>(QString());
        ASSERT_TRUE(firstWriter->addPicture(file)) << c.when;
        firstWriter->typeParagraph();

        // Another photograph, padded to the same size.
        QByteArray second = encoded(photograph({64, 48}, QImage::Format_RGB32, 2), "JPEG", 40);
        ASSERT_LT(second.size(), first.size());
        second.resize(first.size(), ' ');
        ASSERT_NE(second, first);
        writeFile(QFileInfo(file).fileName(), second);
        QFile changed(file);
        ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
        changed.setFileTime(modified, QFileDevice::FileModificationTime);
        changed.close();

        document::DocxWriter otherWriter{QString()};
        document::DocxWriter& secondWriter = c.sameWriter ? *firstWriter : otherWriter;
        ASSERT_TRUE(secondWriter.addPicture(file)) << c.when;
        const auto later =
            saveAndRead(secondWriter, QStringLiteral("depois%1.docx").arg(c.sameWriter));
        EXPECT_EQ(later.paragraphs.back().pictures.at(0).data, second) << c.when;
        if (c.sameWriter) {
            EXPECT_EQ(later.paragraphs.front().pictures.at(0).data, first) << c.when;
        } else {
            const auto earlier = saveAndRead(*firstWriter, "antes.docx");
            EXPECT_EQ(earlier.paragraphs.front().pictures.at(0).data, first) << c.when;
        }
    }
}

TEST_F(PhotoTest, TheSamePictureUnderTwoNamesIsStoredOnce) {
    const QByteArray bytes = encoded(photograph({64, 48}), "PNG");
    ASSERT_TRUE(writer.addPicture(writeFile("um.png", bytes)));
    writer.typeParagraph();
    ASSERT_TRUE(writer.addPicture(writeFile("outro.png", bytes)));
    const auto doc = saveAndRead();
    EXPECT_EQ(doc.paragraphs[0].pictures[0].part, doc.paragraphs[1].pictures[0].part);
}

} // namespace
