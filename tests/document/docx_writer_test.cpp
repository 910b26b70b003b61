#include "document_fixture.h"

using document::Alignment;
using document_tests::WriterTest;
using testing_support::DocxParagraph;

namespace {

TEST_F(WriterTest, RunsCarryFontSizeBoldAndUnderline) {
    writer.setFont("Verdana", 20);
    writer.setBold(true);
    writer.setUnderline(true);
    writer.typeText("NOTIFICAÇÃO DE VISTORIA");
    writer.typeParagraph();
    writer.setFontSize(12);
    writer.setUnderline(!writer.underline()); // read and toggled, as the letters do
    writer.setBold(false);
    writer.typeText("Corpo ");
    writer.setFontName("Arial");
    writer.typeText("em Arial");
    EXPECT_FALSE(writer.underline());
    EXPECT_EQ(writer.fontSize(), 12);

    const auto doc = saveAndRead();
    ASSERT_EQ(doc.paragraphs.size(), 2u);
    const auto& title = doc.paragraphs[0].runs.at(0);
    EXPECT_EQ(title.text, "NOTIFICAÇÃO DE VISTORIA");
    EXPECT_EQ(title.font, "Verdana");
    EXPECT_EQ(title.size, 20);
    EXPECT_TRUE(title.bold);
    EXPECT_TRUE(title.underline);
    const auto& body = doc.paragraphs[1].runs;
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].font, "Verdana");
    EXPECT_EQ(body[0].size, 12);
    EXPECT_FALSE(body[0].bold);
    EXPECT_FALSE(body[0].underline);
    EXPECT_EQ(body[1].font, "Arial");
    EXPECT_EQ(doc.paragraphs[1].text, "Corpo em Arial");
}

TEST_F(WriterTest, HalfPointSizesSurvive) {
    writer.setFont("Calibri", 10.5);
    writer.typeText("x");
    EXPECT_EQ(saveAndRead().paragraphs[0].runs[0].size, 10.5);
}

TEST_F(WriterTest, AlignmentHoldsUntilChangedAndAppliesToTheCurrentParagraph) {
    const std::vector<std::pair<Alignment, QString>> cases{{Alignment::Center, "center"},
                                                           {Alignment::Right, "right"},
                                                           {Alignment::Justify, "both"},
                                                           {Alignment::Left, "left"}};
    for (const auto& [alignment, expected] : cases) {
        writer.typeText("antes ");
        writer.setAlignment(alignment); // the paragraph already begun takes it too
        writer.typeText("depois");
        writer.typeParagraph();
        writer.typeText("seguinte");
        writer.typeParagraph();
    }
    const auto doc = saveAndRead();
    ASSERT_EQ(doc.paragraphs.size(), cases.size() * 2 + 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(doc.paragraphs[2 * i].text, "antes depois");
        EXPECT_EQ(doc.paragraphs[2 * i].alignment, cases[i].second);
        EXPECT_EQ(doc.paragraphs[2 * i + 1].alignment, cases[i].second);
    }
}

TEST_F(WriterTest, ResetReturnsToLeftAlignedPlainParagraphs) {
    writer.setAlignment(Alignment::Justify);
    writer.typeText("justificado");
    writer.typeParagraph();
    writer.resetParagraphFormat();
    writer.typeText("após a redefinição");
    const auto doc = saveAndRead();
    EXPECT_EQ(doc.paragraphs[0].alignment, "both");
    EXPECT_EQ(doc.paragraphs[1].alignment, "left");
    EXPECT_EQ(writer.alignment(), Alignment::Left);
}

TEST_F(WriterTest, LineFeedsStartNewLinesAndTwoParagraphEndsLeaveABlankLine) {
    writer.setAlignment(Alignment::Justify);
    writer.typeText("1. Preliminares\n2. Identificação\r\n3. Participantes\r4. Fim\tcom tab");
    writer.typeParagraph();
    writer.typeParagraph();
    writer.typeText("depois da linha em branco");
    const auto doc = saveAndRead();
    EXPECT_EQ(doc.texts(), QStringList({"1. Preliminares", "2. Identificação", "3. Participantes",
                                        "4. Fim\tcom tab", "", "depois da linha em branco"}));
    for (const DocxParagraph& p : doc.paragraphs)
        EXPECT_EQ(p.alignment, "both");
}

TEST_F(WriterTest, PageBreakPutsTheFollowingTextOnANewPage) {
    writer.typeText("capa");
    writer.pageBreak();
    writer.setBold(true);
    writer.typeText("1 - PRELIMINARES");
    const auto doc = saveAndRead();
    ASSERT_EQ(doc.paragraphs.size(), 2u);
    EXPECT_EQ(doc.paragraphs[0].text, "capa");
    EXPECT_TRUE(doc.paragraphs[0].pageBreak);
    EXPECT_EQ(doc.paragraphs[1].text, "1 - PRELIMINARES");
    EXPECT_FALSE(doc.paragraphs[1].pageBreak);
}

TEST_F(WriterTest, TextsThatXmlCannotHoldStillMakeAValidDocument) {
    const QStringList texts{R"(<Ana & "Bia">)", QString("controle\x01\x02\x1b fim"),
                            QString("sub") + QChar(0xD800) + "stituto",
                            QString("emoji ") + QString::fromUtf8("\xF0\x9F\x98\x80"),
                            "]]> e &amp;"};
    for (const QString& t : texts) {
        writer.typeText(t);
        writer.typeParagraph();
    }
    const auto doc = saveAndRead();
    EXPECT_EQ(
        doc.texts().mid(0, texts.size()),
        QStringList({R"(<Ana & "Bia">)", "controle fim", "substituto",
                     QString("emoji ") + QString::fromUtf8("\xF0\x9F\x98\x80"), "]]> e &amp;"}));
}

TEST_F(WriterTest, PageCountWithoutOfficeIsEstimatedFromPageBreaks) {
    writer.typeText("um");
    writer.pageBreak();
    writer.typeText("dois");
    writer.pageBreak();
    writer.typeText("O presente laudo contém ");
    writer.addPageCount();
    writer.typeText(" folhas");
    const auto doc = saveAndRead();
    EXPECT_EQ(doc.paragraphs.back().text, "O presente laudo contém 3 folhas");
    const QByteArray xml = doc.parts.at("word/document.xml");
    EXPECT_TRUE(xml.contains("NUMPAGES")) << "a field the word processor recomputes";
}

} // namespace
