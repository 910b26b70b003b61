// What makes a written document read as a finished one: headings kept with
// their text, page numbers after the cover, and the title and author the
// file carries (in the .docx and in the court's PDF).
#include "document/court_pdf.h"
#include "document/office.h"
#include "document_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <pugixml.hpp>

using document_tests::WriterTest;

namespace {

pugi::xml_document parsed(const testing_support::DocxDocument& doc, const QString& part) {
    pugi::xml_document xml;
    const auto it = doc.parts.find(part);
    EXPECT_NE(it, doc.parts.end()) << part.toStdString();
    if (it != doc.parts.end())
        EXPECT_TRUE(xml.load_buffer(it->second.constData(), size_t(it->second.size())))
            << part.toStdString();
    return xml;
}

QString text(pugi::xml_node n) {
    return QString::fromUtf8(n.text().get());
}

TEST_F(WriterTest, AKeptParagraphAndTheBlankOnesAfterItStayWithTheNextText) {
    writer.typeText("Texto anterior.");
    writer.typeParagraph();
    writer.typeParagraph();
    writer.setBold(true);
    writer.typeText("9 - HISTÓRICO OCUPACIONAL E ATESTADOS");
    writer.setBold(false);
    writer.keepWithNext();
    writer.typeParagraph();
    writer.typeParagraph();
    writer.setAlignment(document::Alignment::Justify); // a format change is no content
    writer.typeText("O texto do capítulo.");
    writer.typeParagraph();
    writer.typeText("Mais texto.");
    writer.typeParagraph();
    writer.setAlignment(document::Alignment::Center);
    ASSERT_TRUE(writer.addPicture(picture("foto.png", {300, 200}, "PNG")));
    writer.keepWithNext();
    writer.typeParagraph();
    writer.typeText("Legenda da foto");

    const auto doc = saveAndRead();
    struct Expected {
        QString text;
        bool kept;
    };
    const Expected expected[] = {{"Texto anterior.", false},
                                 {"", false},
                                 {"9 - HISTÓRICO OCUPACIONAL E ATESTADOS", true},
                                 {"", true},
                                 {"O texto do capítulo.", false},
                                 {"Mais texto.", false},
                                 {"", true}, // the picture
                                 {"Legenda da foto", false}};
    ASSERT_EQ(doc.paragraphs.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& p = doc.paragraphs[i];
        EXPECT_EQ(p.text, expected[i].text) << i;
        EXPECT_EQ(p.keepWithNext, expected[i].kept) << i;
        EXPECT_EQ(p.keepLines, expected[i].kept) << i;
    }
    EXPECT_EQ(doc.paragraphs[4].alignment, "both");
    EXPECT_EQ(doc.paragraphs[6].pictures.size(), 1u);
    EXPECT_EQ(doc.paragraphs[7].alignment, "center");
}

TEST_F(WriterTest, PagesAfterTheCoverAreNumberedInTheFooter) {
    writer.setFont("Arial", 12);
    writer.numberPagesAfterFirst();
    writer.typeText("CAPA");
    writer.pageBreak();
    writer.typeText("1 - PRELIMINARES");
    const auto doc = saveAndRead();

    const pugi::xml_document main = parsed(doc, "word/document.xml");
    const pugi::xml_node section = main.document_element().child("w:body").child("w:sectPr");
    ASSERT_TRUE(section);
    EXPECT_TRUE(section.child("w:titlePg")) << "the cover has a footer of its own";
    const pugi::xml_document rels = parsed(doc, "word/_rels/document.xml.rels");
    std::map<QString, QString> footers; // type -> part
    for (pugi::xml_node ref : section.children("w:footerReference")) {
        const QString id = QString::fromUtf8(ref.attribute("r:id").value());
        for (pugi::xml_node rel : rels.document_element().children("Relationship"))
            if (id == QString::fromUtf8(rel.attribute("Id").value()))
                footers[QString::fromUtf8(ref.attribute("w:type").value())] =
                    "word/" + QString::fromUtf8(rel.attribute("Target").value());
    }
    ASSERT_EQ(footers.size(), 2u);

    const pugi::xml_document cover = parsed(doc, footers["first"]);
    EXPECT_EQ(cover.document_element().select_nodes("//w:t").size(), 0u);
    EXPECT_EQ(cover.document_element().select_nodes("//w:instrText").size(), 0u);

    const pugi::xml_document other = parsed(doc, footers["default"]);
    QString shown;
    for (const auto& t : other.document_element().select_nodes("//w:t"))
        shown += text(t.node());
    EXPECT_EQ(shown, "Página 1 de 1");
    QStringList fields;
    for (const auto& i : other.document_element().select_nodes("//w:instrText"))
        fields << text(i.node()).trimmed();
    EXPECT_EQ(fields, QStringList({"PAGE", "NUMPAGES"}));
    EXPECT_EQ(QString::fromUtf8(
                  other.document_element().select_node("//w:jc").node().attribute("w:val").value()),
              "center");
    for (const auto& r : other.document_element().select_nodes("//w:rPr")) {
        EXPECT_EQ(QString::fromUtf8(r.node().child("w:rFonts").attribute("w:ascii").value()),
                  "Arial");
        EXPECT_EQ(r.node().child("w:sz").attribute("w:val").as_int(), 18);
    }
}

TEST_F(WriterTest, ADocumentWithoutPageNumbersHasNoFooter) {
    writer.typeText("Carta");
    const auto doc = saveAndRead();
    for (const auto& [name, bytes] : doc.parts)
        EXPECT_FALSE(name.contains("footer")) << name.toStdString();
    EXPECT_FALSE(doc.parts.at("word/document.xml").contains("footerReference"));
}

TEST_F(WriterTest, EveryDocumentCarriesItsTitleAuthorDatesAndLanguage) {
    struct Case {
        QString title, author;
    };
    const Case cases[] = {
        {"Laudo Médico Pericial – Ana Souza – Processo 0001234-56.2024.5.15.0001",
         "Dr. Carlos Alberto Mendes"},
        {"Aceite da perícia", "Dra. Beatriz & Filhos <Perícias>"},
        {"", ""}, // a writer not told keeps the parts, empty
    };
    int n = 0;
    for (const Case& c : cases) {
        document::DocxWriter w{QString()};
        if (!c.title.isEmpty())
            w.setDocumentInfo(c.title, c.author);
        w.typeText("x");
        const auto doc = saveAndRead(w, QString("doc%1.docx").arg(++n));

        const pugi::xml_document core = parsed(doc, "docProps/core.xml");
        const pugi::xml_node props = core.document_element();
        EXPECT_STREQ(props.name(), "cp:coreProperties");
        EXPECT_EQ(text(props.child("dc:title")), c.title);
        EXPECT_EQ(text(props.child("dc:creator")), c.author);
        EXPECT_EQ(text(props.child("dc:language")), "pt-BR");
        const QRegularExpression w3c(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$)");
        for (const char* date : {"dcterms:created", "dcterms:modified"}) {
            EXPECT_TRUE(w3c.match(text(props.child(date))).hasMatch()) << date;
            EXPECT_STREQ(props.child(date).attribute("xsi:type").value(), "dcterms:W3CDTF");
        }
        const pugi::xml_document app = parsed(doc, "docProps/app.xml");
        EXPECT_EQ(text(app.document_element().child("Application")), "ZENTRAVICO");

        const pugi::xml_document rels = parsed(doc, "_rels/.rels");
        QStringList targets;
        for (pugi::xml_node rel : rels.document_element().children("Relationship"))
            targets << QString::fromUtf8(rel.attribute("Target").value());
        EXPECT_TRUE(targets.contains("docProps/core.xml"));
        EXPECT_TRUE(targets.contains("docProps/app.xml"));
        const QByteArray types = doc.parts.at("[Content_Types].xml");
        EXPECT_TRUE(types.contains(R"(PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml")"));
        EXPECT_TRUE(types.contains(R"(PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml")"));
    }
}

QString output(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class OfficeLayoutTest : public WriterTest {
protected:
    void SetUp() override {
        if (document::office::program().isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed";
    }
    document::DocxWriter office{document::office::program()};
};

TEST_F(OfficeLayoutTest, TheCourtPdfCarriesTheTitleAndAuthorAndStaysPdfA2b) {
    const QString title = "Laudo Médico Pericial – Ana Souza – Processo 0001234-56.2024.5.15.0001";
    office.setDocumentInfo(title, "Dr. Carlos Alberto Mendes");
    office.numberPagesAfterFirst();
    office.typeText("CAPA");
    office.pageBreak();
    office.typeText("1 - PRELIMINARES");
    saveAndRead(office);
    const QString pdf = path("laudo.pdf");
    const document::CourtPdf made = document::saveCourtPdf(
        document::office::program(), path("laudo.docx"), pdf, 10 * 1024 * 1024);
    ASSERT_TRUE(made.saved) << made.message.toStdString();

    const QString info = output("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+" + QRegularExpression::escape(title))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Author:\s+Dr\. Carlos Alberto Mendes)")))
        << info.toStdString();
    const QString xmp = output("pdfinfo", {"-meta", pdf});
    EXPECT_TRUE(xmp.contains(QRegularExpression("<dc:title>.*" + QRegularExpression::escape(title),
                                                QRegularExpression::DotMatchesEverythingOption)))
        << xmp.toStdString();
    EXPECT_TRUE(xmp.contains(QRegularExpression("<dc:creator>.*Dr\\. Carlos Alberto Mendes",
                                                QRegularExpression::DotMatchesEverythingOption)));
    EXPECT_TRUE(xmp.contains("<pdfaid:part>2</pdfaid:part>"));
    EXPECT_TRUE(xmp.contains("<pdfaid:conformance>B</pdfaid:conformance>"));

    // The footer: none on the cover, "Página 2 de 2" on the next page.
    EXPECT_EQ(output("pdftotext", {"-f", "1", "-l", "1", pdf, "-"}).simplified(), "CAPA");
    EXPECT_EQ(output("pdftotext", {"-f", "2", "-l", "2", pdf, "-"}).simplified(),
              "1 - PRELIMINARES Página 2 de 2");
}

TEST_F(OfficeLayoutTest, APhotoLimitWithRoomFor225DpiGets225) {
    QImage image(2400, 1800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 251, (x ^ y) % 253));
    ASSERT_TRUE(image.save(path("foto.jpg"), "JPEG", 95));
    office.typeText("LAUDO");
    office.typeParagraph();
    ASSERT_TRUE(office.addPicture(path("foto.jpg")));
    saveAndRead(office);
    const QString docx = path("laudo.docx");

    // The sizes of each step, measured the way the court PDF makes them.
    std::map<int, qint64> sizes;
    for (const document::office::PdfExport step : {document::office::PdfExport{300, 75},
                                                   document::office::PdfExport{225, 75},
                                                   document::office::PdfExport{150, 75}}) {
        QTemporaryDir work;
        auto made = document::office::convertToPdfA(document::office::program(), docx, step,
                                                    work.path());
        ASSERT_TRUE(made) << made.error().message.toStdString();
        sizes[step.maxDpi] = QFileInfo(*made).size();
    }
    ASSERT_LT(sizes[225], sizes[300]);
    ASSERT_LT(sizes[150], sizes[225]);

    struct Case {
        qint64 limit;
        int dpi;
    };
    const Case cases[] = {{sizes[225] + 512, 225}, {sizes[150] + 512, 150}};
    for (const Case& c : cases) {
        const document::CourtPdf made = document::saveCourtPdf(document::office::program(), docx,
                                                               path("laudo.pdf"), c.limit);
        ASSERT_TRUE(made.saved) << made.message.toStdString();
        EXPECT_TRUE(made.fits);
        EXPECT_EQ(made.photoDpi, c.dpi) << c.limit;
        EXPECT_LE(made.bytes, c.limit);
    }
}

} // namespace
