#include "document_fixture.h"

#include <QFile>

using document::Outcome;
using document_tests::fixture;
using document_tests::WriterTest;

namespace {

// The fixture doutrina.docx was written by another word processor: a heading
// in its "Heading 1" style, DejaVu Sans 11 as its default look, a bold
// phrase, a numbered list, a table, a picture and a paragraph in a style of
// its own ("Citacao Doutrina", right aligned).
const QStringList doctrineTexts{"Fundamentação da doença ocupacional",
                                "Texto da doutrina com termo em negrito no meio.",
                                "Primeiro item da lista",
                                "Segundo item da lista",
                                "Célula A1",
                                "Célula B1",
                                "",
                                "Citação final da doutrina."};

TEST_F(WriterTest, ADocxIsMergedAtTheCursorWithItsFormatting) {
    writer.setFont("Times New Roman", 12);
    writer.typeText("11 - QUANTO AO ENTENDIMENTO CIENTÍFICO");
    writer.typeParagraph();
    writer.typeParagraph();
    ASSERT_TRUE(writer.insertDocument(fixture("doutrina.docx")));
    writer.typeText("12 - CONCLUSÃO");

    const auto doc = saveAndRead();
    const QStringList texts = doc.texts();
    ASSERT_EQ(texts.size(), doctrineTexts.size() + 3) << texts.join(" | ").toStdString();
    EXPECT_EQ(texts.mid(2, doctrineTexts.size()), doctrineTexts);
    EXPECT_EQ(texts.last(), "12 - CONCLUSÃO");

    const auto& heading = doc.paragraphs[2];
    EXPECT_EQ(heading.style, "Heading 1");
    EXPECT_TRUE(heading.runs[0].bold);
    EXPECT_EQ(heading.runs[0].size, 16);
    EXPECT_EQ(heading.runs[0].font, "DejaVu Sans") << "the source's default look comes along";

    const auto& body = doc.paragraphs[3];
    ASSERT_EQ(body.runs.size(), 3u);
    EXPECT_FALSE(body.runs[0].bold);
    EXPECT_TRUE(body.runs[1].bold);
    EXPECT_EQ(body.runs[0].font, "DejaVu Sans");
    EXPECT_EQ(body.runs[0].size, 11);

    EXPECT_NE(doc.paragraphs[4].numId, 0);
    EXPECT_EQ(doc.paragraphs[4].numId, doc.paragraphs[5].numId);
    EXPECT_TRUE(doc.paragraphs[6].inTable);
    ASSERT_EQ(doc.paragraphs[8].pictures.size(), 1u);
    EXPECT_TRUE(doc.paragraphs[8].pictures[0].data.startsWith("\x89PNG"));
    EXPECT_EQ(doc.paragraphs[9].alignment, "right");
    EXPECT_EQ(doc.paragraphs[9].style, "Citacao Doutrina");

    // The host's own text keeps the host's look.
    EXPECT_EQ(doc.paragraphs[0].runs[0].font, "Times New Roman");
    EXPECT_EQ(doc.paragraphs.back().runs[0].font, "Times New Roman");
    EXPECT_EQ(doc.paragraphs.back().runs[0].size, 12);
}

TEST_F(WriterTest, TheSameDocumentTwiceGetsItsOwnListsPicturesAndIds) {
    ASSERT_TRUE(writer.insertDocument(fixture("doutrina.docx")));
    writer.typeText("entre as cópias");
    writer.typeParagraph();
    ASSERT_TRUE(writer.insertDocument(fixture("doutrina.docx")));
    const auto doc = saveAndRead(); // checks relationships, styles, lists and ids

    const int first = doc.find("Primeiro item");
    const int second = doc.find("Primeiro item", first + 1);
    ASSERT_GE(second, 0);
    EXPECT_NE(doc.paragraphs[size_t(first)].numId, doc.paragraphs[size_t(second)].numId)
        << "each copy numbers its list from 1";
    const QByteArray styles = doc.parts.at("word/styles.xml");
    EXPECT_EQ(styles.count("w:val=\"Heading 1\""), 1) << "mapped by name, not copied twice";
    EXPECT_EQ(doc.find("entre as cópias"), first + int(doctrineTexts.size()) - 2);
}

TEST_F(WriterTest, AMissingDocumentIsToldApartFromAnUnreadableOne) {
    QFile broken(path("quebrado.docx"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK\x03\x04 este zip termina aqui");
    broken.close();
    QFile notWord(path("planilha.docx"));
    ASSERT_TRUE(notWord.open(QIODevice::WriteOnly));
    notWord.close();

    struct Case {
        QString path;
        Outcome::Code code;
    };
    const std::vector<Case> cases{{path("nao_existe.docx"), Outcome::Code::Missing},
                                  {QString(), Outcome::Code::Missing},
                                  {broken.fileName(), Outcome::Code::Unreadable},
                                  {dir.path(), Outcome::Code::Unreadable}};
    writer.typeText("o laudo continua");
    for (const Case& c : cases) {
        const Outcome result = writer.insertDocument(c.path);
        EXPECT_EQ(result.code(), c.code) << c.path.toStdString();
        EXPECT_FALSE(result.message().isEmpty());
    }
    EXPECT_EQ(saveAndRead().texts(), QStringList{"o laudo continua"});
}

TEST_F(WriterTest, AnOldFormatDocumentNeedsOfficeToBeInserted) {
    const Outcome result = writer.insertDocument(fixture("antigo.doc"));
    EXPECT_EQ(result.code(), Outcome::Code::NeedsOffice);
}

} // namespace
