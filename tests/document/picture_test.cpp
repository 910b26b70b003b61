/*
 * Checks how the writer embeds pictures: each case adds files with addPicture, saves and reads
 * back with saveAndRead, then compares paragraphs, picture sizes in EMU and package parts with the
 * source files. Size follows pixels and resolution, capped at the text column; a bad file makes
 * addPicture return false and the text keeps flowing; one file added twice shares one media part.
 */
#include "document/picture_file.h"
#include "document_fixture.h"

#include <QFile>

using document::emuPerInch;
using document_tests::fixture;
using document_tests::WriterTest;

namespace {

// (11906 - 3402) = 8504 twips, times 635 EMU per twip, gives 5,400,040 EMU, the width a too-wide
// picture is shrunk to.
constexpr qint64 textColumnEmu = (11906 - 2 * 1701) * 635; // A4 less 3 cm margins

struct Format {
    const char* file;
    const char* writeAs; // nullptr: a fixture
    const char* contentType;
};

TEST_F(WriterTest, EveryPictureFormatIsEmbeddedInlineAsItIs) {
    const std::vector<Format> formats{
        {"foto.jpg", "JPEG", "image/jpeg"}, {"foto.png", "PNG", "image/png"},
        {"foto.bmp", "BMP", "image/bmp"},   {"foto.tif", "TIFF", "image/tiff"},
        {"tiny.gif", nullptr, "image/gif"}, {"box.emf", nullptr, "image/x-emf"}};
    QStringList files;
    for (const Format& f : formats) {
        const QString p = f.writeAs ? picture(f.file, {96, 48}, f.writeAs) : fixture(f.file);
        files << p;
        // One centred paragraph per picture, so read-back paragraph i belongs to formats[i].
        writer.setAlignment(document::Alignment::Center);
        EXPECT_TRUE(writer.addPicture(p)) << f.file;
        writer.typeParagraph();
    }
    const auto doc = saveAndRead();
    for (size_t i = 0; i < formats.size(); ++i) {
        const auto& para = doc.paragraphs.at(i);
        ASSERT_EQ(para.pictures.size(), 1u) << formats[i].file;
        QFile original(files[int(i)]);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // Identical bytes show the file went into the package unchanged.
        EXPECT_EQ(para.pictures[0].data, original.readAll()) << "embedded, not linked";
        EXPECT_EQ(para.alignment, "center");
    }
    // Natural size: 96 x 48 pixels at 96 dpi is one inch by half an inch.
    EXPECT_EQ(doc.paragraphs[0].pictures[0].widthEmu, emuPerInch);
    EXPECT_EQ(doc.paragraphs[0].pictures[0].heightEmu, emuPerInch / 2);
    // The metafile's frame is 20 mm by 10 mm.
    EXPECT_EQ(doc.paragraphs[5].pictures[0].widthEmu, 2 * document::emuPerCm);
    const QByteArray types = doc.parts.at("[Content_Types].xml");
    for (const Format& f : formats)
        EXPECT_TRUE(types.contains(f.contentType)) << f.contentType;
}

TEST_F(WriterTest, AWidePhotographIsShrunkToTheTextColumnKeepingItsShape) {
    // 4000 px at 72 dpi is about 55.6 inches, far past the column, so width becomes 5,400,040 EMU
    // and height keeps the 3:4 shape at 4,050,030, give or take one EMU of rounding.
    const QString photo = picture("larga.jpg", {4000, 3000}, "JPEG", 72);
    ASSERT_TRUE(writer.addPicture(photo));
    const auto pic = saveAndRead().paragraphs.at(0).pictures.at(0);
    EXPECT_EQ(pic.widthEmu, textColumnEmu);
    EXPECT_NEAR(double(pic.heightEmu), textColumnEmu * 0.75, 1.0);
}

TEST_F(WriterTest, TheFileResolutionGivesTheNaturalSize) {
    // 600 px at 300 dpi is 2 inches, checked to within a hundredth of an inch.
    ASSERT_TRUE(writer.addPicture(picture("300dpi.png", {600, 300}, "PNG", 300)));
    const auto pic = saveAndRead().paragraphs.at(0).pictures.at(0);
    EXPECT_NEAR(double(pic.widthEmu), 2.0 * emuPerInch, emuPerInch / 100.0);
}

TEST_F(WriterTest, AMissingOrUnreadablePictureInsertsNothingAndWritingGoesOn) {
    QFile fake(path("nao_e_foto.jpg"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("isto não é uma fotografia");
    fake.close();
    QFile empty(path("vazia.png"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    writer.typeText("antes");
    // A missing path, text named .jpg, an empty .png and a directory each return false without
    // breaking the paragraph, so both typed pieces join and no media part is stored.
    for (const QString& bad : {path("sumiu.jpg"), fake.fileName(), empty.fileName(), dir.path()})
        EXPECT_FALSE(writer.addPicture(bad)) << bad.toStdString();
    writer.typeText(" depois");
    const auto doc = saveAndRead();
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    EXPECT_EQ(doc.paragraphs[0].text, "antes depois");
    EXPECT_TRUE(doc.paragraphs[0].pictures.empty());
    for (const auto& [name, data] : doc.parts)
        EXPECT_FALSE(name.startsWith("word/media/")) << name.toStdString();
}

TEST_F(WriterTest, ThePictureUsedTwiceIsStoredOnce) {
    const QString figure = picture("figura.png", {40, 40}, "PNG");
    ASSERT_TRUE(writer.addPicture(figure));
    writer.typeParagraph();
    ASSERT_TRUE(writer.addPicture(figure));
    const auto doc = saveAndRead();
    // Both paragraphs name the same part; below, each name under word/media/ adds true as 1, and
    // only one is expected.
    EXPECT_EQ(doc.paragraphs[0].pictures[0].part, doc.paragraphs[1].pictures[0].part);
    int media = 0;
    for (const auto& [name, data] : doc.parts)
        media += name.startsWith("word/media/");
    EXPECT_EQ(media, 1);
}

} // namespace
