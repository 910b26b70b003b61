// The report's PDF for the courts' e-filing: PDF/A-2b, A4, its own page count,
// made to fit a size limit by reducing the photographs.
#include "document/court_pdf.h"
#include "document/office.h"
#include "document_fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray digest(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// The horizontal resolution of every image the PDF holds (pdfimages' x-ppi).
std::vector<int> imageResolutions(const QString& pdf) {
    std::vector<int> out;
    const QStringList lines = run("pdfimages", {"-list", pdf}).split('\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList cols = line.simplified().split(' ');
        if (cols.size() > 12 && cols[2] == "image")
            out.push_back(cols[12].toInt());
    }
    return out;
}

class CourtPdfTest : public document_tests::WriterTest {
protected:
    void SetUp() override {
        if (document::office::program().isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed";
    }
    document::DocxWriter office{document::office::program()};

    // A photograph that JPEG cannot squeeze: random pixels.
    QString noisyPhoto(const QString& name, QSize size) const {
        QImage image(size, QImage::Format_RGB32);
        auto* random = QRandomGenerator::global();
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = random->generate() | 0xff000000u;
        }
        const QString p = path(name);
        EXPECT_TRUE(image.save(p, "JPEG", 92));
        return p;
    }

    // A short report: a title, `photos` photographs and, on a page of its own,
    // the closing's page count.
    QString report(int photos) {
        office.setFont("Times New Roman", 12);
        office.typeText("LAUDO MÉDICO PERICIAL");
        office.typeParagraph();
        for (int i = 1; i <= photos; ++i) {
            EXPECT_TRUE(office.addPicture(noisyPhoto(QString("foto%1.jpg").arg(i), {1600, 1200})));
            office.typeParagraph();
        }
        office.pageBreak();
        office.typeText("O presente laudo contém ");
        office.addPageCount();
        office.typeText(" folhas.");
        office.typeParagraph();
        saveAndRead(office);
        return path("laudo.docx");
    }

    static int statedPages(const QString& docx) {
        const auto doc = testing_support::readDocx(docx);
        const auto m = QRegularExpression(R"(contém (\d+) folhas)").match(doc.texts().join('\n'));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
};

} // namespace

TEST_F(CourtPdfTest, IsAnA4PdfAWithTheReportsOwnPageCountAndLeavesTheDocxAlone) {
    const QString docx = report(1);
    const QByteArray before = digest(docx);
    const QString pdf = path("laudo.pdf");

    const document::CourtPdf made =
        document::saveCourtPdf(document::office::program(), docx, pdf, 10 * 1024 * 1024);

    ASSERT_TRUE(made.saved) << made.message.toStdString();
    EXPECT_TRUE(made.fits);
    EXPECT_FALSE(made.reduced);
    EXPECT_EQ(made.bytes, QFileInfo(pdf).size());
    EXPECT_EQ(made.pages, statedPages(docx));
    EXPECT_GE(made.pages, 2);
    EXPECT_TRUE(made.message.startsWith("PDF para o processo eletrônico salvo em"))
        << made.message.toStdString();
    EXPECT_EQ(digest(docx), before);

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("<pdfaid:part>2</pdfaid:part>"));
    EXPECT_TRUE(bytes.contains("<pdfaid:conformance>B</pdfaid:conformance>"));
    const QString info = run("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+595\.\d+ x 841\.\d+ pts \(A4\))")))
        << info.toStdString();
    const QStringList fonts = run("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QRegularExpression(R"(\s+yes\s+yes\s+)"))) << font.toStdString();
}

TEST_F(CourtPdfTest, ReducesThePhotographsUntilTheLimitIsMet) {
    const QString docx = report(3);
    const document::CourtPdf full = document::saveCourtPdf(document::office::program(), docx,
                                                           path("cheio.pdf"), 1024LL * 1024 * 1024);
    ASSERT_TRUE(full.saved) << full.message.toStdString();
    ASSERT_FALSE(full.reduced);

    const qint64 limit = full.bytes / 3;
    const QString pdf = path("laudo.pdf");
    const document::CourtPdf made =
        document::saveCourtPdf(document::office::program(), docx, pdf, limit);

    ASSERT_TRUE(made.saved) << made.message.toStdString();
    EXPECT_TRUE(made.fits);
    EXPECT_TRUE(made.reduced);
    EXPECT_LE(made.bytes, limit);
    EXPECT_EQ(QFileInfo(pdf).size(), made.bytes);
    EXPECT_EQ(made.pages, full.pages);
    EXPECT_TRUE(made.message.contains(
        QString("As fotografias foram reduzidas a %1 dpi").arg(made.photoDpi)))
        << made.message.toStdString();
    const std::vector<int> resolutions = imageResolutions(pdf);
    EXPECT_EQ(resolutions.size(), 3u);
    for (int dpi : resolutions) {
        EXPECT_LE(dpi, made.photoDpi + 1);
        EXPECT_GE(dpi, 149) << "never below 150 dpi at the printed size";
    }
}

TEST_F(CourtPdfTest, SavesTheSmallestResultAndSaysSoWhenNothingFits) {
    const QString docx = report(1);
    const QString pdf = path("laudo.pdf");
    const document::CourtPdf made =
        document::saveCourtPdf(document::office::program(), docx, pdf, 1024);

    ASSERT_TRUE(made.saved) << made.message.toStdString();
    EXPECT_FALSE(made.fits);
    EXPECT_EQ(made.photoDpi, 150);
    EXPECT_EQ(QFileInfo(pdf).size(), made.bytes);
    EXPECT_TRUE(made.message.startsWith("O PDF para o processo eletrônico não coube no limite de "
                                        "0,0 MB"))
        << made.message.toStdString();
    EXPECT_TRUE(made.message.contains("foi salvo em " + pdf));
}

TEST(CourtPdf, WithoutLibreOfficeItSaysWhatIsMissingAndWritesNothing) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("laudo.pdf");
    const document::CourtPdf made =
        document::saveCourtPdf(QString(), dir.filePath("laudo.docx"), pdf, 1024);
    EXPECT_FALSE(made.saved);
    EXPECT_EQ(made.saved.code(), document::Outcome::Code::NeedsOffice);
    EXPECT_TRUE(made.message.contains("LibreOffice"));
    EXPECT_FALSE(QFile::exists(pdf));
}
