// The "OUTRAS DOENÇAS" section of the report, written from the other-diseases
// screen's Form as the report generator finds it: the typed text, or a
// document copied in whole.
#include "other_diseases_fixture.h"

#include <QDir>

#include <functional>

using namespace exams_tests;
using document::Outcome;
namespace other = exams::other_diseases;

namespace {

const QString heading = QStringLiteral("OUTRAS DOENÇAS");

// The paragraphs after the heading.
QStringList afterHeading(const testing_support::DocxDocument& doc) {
    const QStringList texts = doc.texts();
    const qsizetype at = texts.indexOf(heading);
    EXPECT_GE(at, 0) << texts.join(" | ").toStdString();
    return at < 0 ? QStringList() : texts.mid(at + 1);
}

} // namespace

// A screen never opened, with a typed text: the generator loads the stored
// row and writes the text as typed, one paragraph per line, after the
// heading and a blank line. The stored document path is not looked at.
TEST(OtherDiseasesSection, TypedFindingsFromTheStoredRow) {
    OtherDiseasesFixture f;
    f.storeOther({{"digitaroutras", 1},
                  {"digitarmemo", "Hérnia inguinal direita, redutível.\nDor à manobra de "
                                  "Valsalva.\n\nSem sinais de encarceramento."},
                  {"localimportar", documentFixture("doutrina.docx")}});
    const testing_support::DocxDocument doc = f.otherReport();
    EXPECT_EQ(doc.texts(),
              (QStringList{"", "", heading, "", "Hérnia inguinal direita, redutível.",
                           "Dor à manobra de Valsalva.", "", "Sem sinais de encarceramento."}));
    const auto& title = doc.paragraphs.at(2);
    ASSERT_EQ(title.runs.size(), 1u);
    EXPECT_TRUE(title.runs[0].bold);
    EXPECT_EQ(title.runs[0].font, "Times New Roman");
    EXPECT_EQ(title.runs[0].size, 12);
    EXPECT_EQ(title.alignment, "both");
    const auto& body = doc.paragraphs.at(4);
    ASSERT_EQ(body.runs.size(), 1u);
    EXPECT_FALSE(body.runs[0].bold);
    EXPECT_EQ(body.alignment, "both");
    EXPECT_TRUE(f.notCopied.empty());
    EXPECT_FALSE(f.other().isModified());
}

// A new case: the screen opens on "DIGITAR" with nothing typed, so the
// section is the heading and a blank line.
TEST(OtherDiseasesSection, Defaults) {
    OtherDiseasesFixture f;
    EXPECT_EQ(f.otherReport().texts(), (QStringList{"", "", heading, "", ""}));
    EXPECT_TRUE(f.other().isChosen(other::typing));
    EXPECT_TRUE(f.notCopied.empty());
}

struct ImportCase {
    const char* name;
    // The path stored in localimportar, made in the fixture's folder.
    std::function<QString(OtherDiseasesFixture&)> path;
    QStringList afterHeading;
    std::optional<Outcome::Code> told; // what the section tells of the document
};

void PrintTo(const ImportCase& c, std::ostream* os) {
    *os << c.name;
}

// Two blank lines (the heading's and the document's), the document, and the
// empty paragraph the cursor then stands in.
QStringList withDoctrine() {
    return QStringList{"", "", ""} + doctrineTexts + QStringList{""};
}

const ImportCase importCases[] = {
    // The document's whole content, after a blank line.
    {"Docx", [](OtherDiseasesFixture&) { return documentFixture("doutrina.docx"); }, withDoctrine(),
     std::nullopt},
    // Nothing to copy, nothing to tell.
    {"EmptyPath", [](OtherDiseasesFixture&) { return QString(); }, {"", ""}, std::nullopt},
    // Told; the heading and its blank line stay, nothing more is written.
    {"Missing",
     [](OtherDiseasesFixture& f) { return f.dir.path() + "/sumiu.docx"; },
     {"", ""},
     Outcome::Code::Missing},
    // There but not a document: told; the blank line before it stays.
    {"BrokenDocx",
     [](OtherDiseasesFixture& f) {
         return f.file("quebrado.docx", QByteArray("PK\x03\x04", 4) + "não é um pacote");
     },
     {"", "", "", ""},
     Outcome::Code::Unreadable},
    {"Folder",
     [](OtherDiseasesFixture& f) {
         QDir(f.dir.path()).mkdir("pasta.docx");
         return f.dir.path() + "/pasta.docx";
     },
     {"", "", "", ""},
     Outcome::Code::Unreadable},
    // A .doc needs LibreOffice; without it the document is told, not lost silently.
    {"DocWithoutLibreOffice",
     [](OtherDiseasesFixture&) { return documentFixture("antigo.doc"); },
     {"", "", "", ""},
     Outcome::Code::NeedsOffice},
};

class OtherDiseasesImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(OtherDiseasesImport, CopiesTheDocumentOrTellsWhyNot) {
    const ImportCase& c = GetParam();
    OtherDiseasesFixture f;
    const QString path = c.path(f);
    f.storeOther({{"digitaroutras", 0},
                  {"digitarmemo", "Texto digitado antes de escolher o arquivo."},
                  {"localimportar", path}});
    const testing_support::DocxDocument doc = f.otherReport();
    EXPECT_EQ(afterHeading(doc), c.afterHeading);
    if (!c.told) {
        EXPECT_TRUE(f.notCopied.empty());
        return;
    }
    ASSERT_EQ(f.notCopied.size(), 1u);
    EXPECT_EQ(f.notCopied[0].first, path);
    EXPECT_EQ(f.notCopied[0].second.code(), *c.told);
    EXPECT_FALSE(f.notCopied[0].second.message().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Section, OtherDiseasesImport, ::testing::ValuesIn(importCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The merged document keeps its own look: its heading style, its bold
// phrase, its list, table and picture.
TEST(OtherDiseasesSection, MergedDocumentKeepsItsFormatting) {
    OtherDiseasesFixture f;
    f.storeOther({{"digitaroutras", 0}, {"localimportar", documentFixture("doutrina.docx")}});
    const testing_support::DocxDocument doc = f.otherReport();
    const int first = doc.find("Fundamentação da doença ocupacional");
    ASSERT_GT(first, doc.find(heading));
    const auto& title = doc.paragraphs.at(size_t(first));
    EXPECT_EQ(title.style, "Heading 1");
    EXPECT_EQ(title.runs.at(0).font, "DejaVu Sans");
    const auto& body = doc.paragraphs.at(size_t(first + 1));
    ASSERT_EQ(body.runs.size(), 3u);
    EXPECT_TRUE(body.runs[1].bold);
    EXPECT_NE(doc.paragraphs.at(size_t(first + 2)).numId, 0);
    EXPECT_TRUE(doc.paragraphs.at(size_t(first + 4)).inTable);
    ASSERT_EQ(doc.paragraphs.at(size_t(first + 6)).pictures.size(), 1u);
    EXPECT_EQ(doc.paragraphs.at(size_t(first + 7)).alignment, "right");
}

// A .doc goes through LibreOffice first, then in like a .docx.
TEST(OtherDiseasesSection, DocIsConvertedAndCopiedIn) {
    const QString office = document::office::program();
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    OtherDiseasesFixture f;
    f.storeOther({{"digitaroutras", 0}, {"localimportar", documentFixture("antigo.doc")}});
    const QStringList after = afterHeading(f.otherReport(office));
    EXPECT_TRUE(f.notCopied.empty());
    ASSERT_GE(after.size(), 4);
    EXPECT_EQ(after.mid(0, 4), (QStringList{"", "", "", "Documento antigo em formato doc"}));
    EXPECT_TRUE(after.contains("Texto da doutrina com termo em negrito no meio."));
    EXPECT_TRUE(after.contains("Citação final da doutrina."));
}

// Switched from the typed text to a document: the report copies only the
// document in, though the typed text is still stored.
TEST(OtherDiseasesSection, OnlyTheChosenWayIsWritten) {
    OtherDiseasesFixture f;
    f.storeOther({{"digitaroutras", 1}, {"digitarmemo", "Texto que não deve aparecer."}});
    forms::Form& form = f.other();
    EXPECT_EQ(form.text(other::typedText), "Texto que não deve aparecer.");
    form.choose(other::importing);
    form.setText(other::documentPath, documentFixture("doutrina.docx"));
    const QStringList after = afterHeading(f.otherReport());
    EXPECT_EQ(after, withDoctrine());
    EXPECT_FALSE(after.contains("Texto que não deve aparecer."));
}

// Only the fourth pass writes the section, and only when its box is ticked.
TEST(OtherDiseasesSection, FourthPassOnlyAndOnlyWhenTicked) {
    OtherDiseasesFixture f;
    f.storeOther({{"digitaroutras", 1}, {"digitarmemo", "Varizes de membros inferiores."}});
    for (int pass : {2, 3}) {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        exams::writePass(pass, context, f.forms,
                         [](int check) { return check == otherDiseasesCheck; });
        const QString path = f.dir.path() + QStringLiteral("/passe%1.docx").arg(pass);
        ASSERT_TRUE(writer.saveAs(path).ok());
        EXPECT_EQ(lines(testing_support::readDocx(path)), QStringList()) << pass;
    }
    ASSERT_TRUE(f.forms.unload(otherDiseasesCheck).ok());
    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    exams::writePass(4, context, f.forms, [](int check) { return check != otherDiseasesCheck; });
    EXPECT_FALSE(f.forms.isLoaded(otherDiseasesCheck)); // not ticked: not even loaded
}

// The last section of chapter 8: after the elbows, in the fourth pass.
TEST(OtherDiseasesSection, LastOfTheFourthPass) {
    QStringList order;
    for (const exams::Module& m : exams::modules())
        order << m.screen;
    EXPECT_EQ(order.last(), "OUTRAS");

    OtherDiseasesFixture f;
    f.storeOther({{"digitaroutras", 1}, {"digitarmemo", "Varizes de membros inferiores."}});
    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    for (int pass : {2, 3, 4})
        exams::writePass(pass, context, f.forms, [](int) { return true; });
    const QString path = f.dir.path() + "/todos.docx";
    ASSERT_TRUE(writer.saveAs(path).ok());
    const QStringList all = lines(testing_support::readDocx(path));
    ASSERT_EQ(all.count(heading), 1);
    EXPECT_LT(all.indexOf("COTOVELOS"), all.indexOf(heading));
    EXPECT_EQ(all.mid(all.indexOf(heading)),
              (QStringList{heading, "Varizes de membros inferiores."}));
}
