// "GERAR LAUDO" with "Outras" ticked: the document of "OUTRAS DOENÇAS" copied
// into the whole report, or named in the closing message when it is missing
// or cannot be read, after chapter 11's own. (The .doc conversion is shown
// by the section's own tests, without the report's page layout.)
#include "other_diseases_fixture.h"

#include "app/principal_screen.h"
#include "report/case_forms.h"
#include "report/report_generation.h"
#include "scheduling/scheduling_screen.h"

using namespace exams_tests;

namespace {

const QString chapterNine = QStringLiteral("9 - HISTÓRICO OCUPACIONAL E ATESTADOS");

// The main window and the scheduling screen of the case, "Outras" ticked,
// over the case's real examination Forms.
struct ReportFixture : OtherDiseasesFixture {
    forms::Form principal{app::principalScreen()};
    forms::Form scheduling{scheduling::schedulingScreen()};
    report::CaseFormsFrom caseForms{[this]() -> const forms::Form& { return principal; },
                                    [this]() -> const forms::Form& { return scheduling; },
                                    {},
                                    forms};

    ReportFixture() { principal.setChecked("Check4(9)", true); }

    void importDocument(const QString& path) {
        storeOther({{"digitaroutras", 0}, {"localimportar", path}});
    }

    // Runs the command into laudo.docx; `events` gets the report shown,
    // chapter 11 shown and the messages, in order.
    QString run(const QString& office = {}) {
        report::ReportCommand command;
        command.caseOpen = [] { return true; };
        command.showScientificBasis = [this] { events << "capítulo 11"; };
        command.dialogs = &dialogs;
        command.open = [this](const QString& path) {
            events << "laudo aberto";
            doc = testing_support::readDocx(path);
            return true;
        };
        // The saved report's message: "Abrir documento".
        dialogs.onShown = [this](const auto& shown) {
            if (shown.kind != "choice")
                events << shown.text;
        };
        dialogs.choices = {0};
        dialogs.files = {dir.path() + "/laudo.docx"};
        report::ReportSources sources{
            caseForms, {}, QStringLiteral(ZV_BIN_DIR), office, QDate(2026, 3, 5)};
        report::NoProgress progress;
        return report::runReportCommand(command, sources, progress);
    }

    QStringList events;
    testing_support::DocxDocument doc;
};

QString missingMessage(const QString& path) {
    return "O arquivo " + path +
           " presente no capítulo 8 dentro de ''OUTRAS DOENÇAS'' não foi encontrado. Verifique o "
           "local do arquivo.";
}

// The paragraphs from the section's heading up to chapter 9.
QStringList section(const testing_support::DocxDocument& doc) {
    const QStringList texts = doc.texts();
    const qsizetype from = texts.indexOf("OUTRAS DOENÇAS");
    const qsizetype to = texts.indexOf(chapterNine);
    EXPECT_GE(from, 0);
    EXPECT_GT(to, from);
    return from < 0 || to < from ? QStringList() : texts.mid(from, to - from);
}

} // namespace

// Copied in whole, last in chapter 8 (just before chapter 9), nothing told.
TEST(OtherDiseasesReport, DocumentIsCopiedIntoTheReport) {
    ReportFixture f;
    f.principal.setChecked("Check4(8)", true);
    f.importDocument(documentFixture("doutrina.docx"));
    ASSERT_FALSE(f.run().isEmpty());
    EXPECT_EQ(f.events, QStringList{"laudo aberto"});
    EXPECT_EQ(section(f.doc),
              (QStringList{"OUTRAS DOENÇAS", "", "", ""} + doctrineTexts + QStringList{"", ""}));
    EXPECT_LT(f.doc.find("COTOVELOS"), f.doc.find("OUTRAS DOENÇAS"));
}

// Missing: the report is written and shown, then the one message names the
// file and the section; chapter 11 is not shown for it.
TEST(OtherDiseasesReport, MissingDocumentIsNamedAfterTheReportIsShown) {
    ReportFixture f;
    const QString missing = f.dir.path() + "/outras.docx";
    f.importDocument(missing);
    ASSERT_FALSE(f.run().isEmpty());
    EXPECT_EQ(f.events, (QStringList{"laudo aberto", missingMessage(missing)}));
    EXPECT_EQ(f.dialogs.shown.back().title, "Atenção");
    EXPECT_EQ(section(f.doc), (QStringList{"OUTRAS DOENÇAS", "", "", ""}));
}

// Unreadable or not convertible: flagged once, with the section named and why.
TEST(OtherDiseasesReport, UnreadableDocumentIsNamedOnce) {
    ReportFixture f;
    const QString broken = f.file("quebrado.docx", QByteArray("PK\x03\x04", 4) + "lixo");
    f.importDocument(broken);
    ASSERT_FALSE(f.run().isEmpty());
    EXPECT_EQ(f.events,
              (QStringList{"laudo aberto", "O arquivo " + broken +
                                               " presente no capítulo 8 dentro de ''OUTRAS "
                                               "DOENÇAS'' não pôde ser lido."}));

    // A .doc without LibreOffice says what it needs.
    ReportFixture g;
    g.importDocument(documentFixture("antigo.doc"));
    ASSERT_FALSE(g.run().isEmpty());
    ASSERT_EQ(g.events.size(), 2);
    EXPECT_TRUE(g.events[1].startsWith("O arquivo " + documentFixture("antigo.doc") +
                                       " presente no capítulo 8 dentro de ''OUTRAS DOENÇAS'' "
                                       "não pôde ser lido.\nPara inserir o arquivo"))
        << g.events[1].toStdString();
}

// With chapter 11's missing documents: theirs first, each after chapter 11 is
// shown, then the one of "OUTRAS DOENÇAS".
TEST(OtherDiseasesReport, ToldAfterTheChapterElevenDocuments) {
    ReportFixture f;
    const QString basis = f.dir.path() + "/nexo.docx";
    f.principal.setText("campo(42)", basis);
    const QString missing = f.dir.path() + "/outras.docx";
    f.importDocument(missing);
    ASSERT_FALSE(f.run().isEmpty());
    EXPECT_EQ(f.events, (QStringList{"laudo aberto", "capítulo 11",
                                     "O arquivo " + basis +
                                         " não foi encontrado. Verifique o local do arquivo.",
                                     missingMessage(missing)}));
}

// A document missing from a section that is not ticked is no concern.
TEST(OtherDiseasesReport, UntickedSectionTellsNothing) {
    ReportFixture f;
    f.principal.setChecked("Check4(9)", false);
    f.importDocument(f.dir.path() + "/outras.docx");
    ASSERT_FALSE(f.run().isEmpty());
    EXPECT_EQ(f.events, QStringList{"laudo aberto"});
    EXPECT_EQ(f.doc.find("OUTRAS DOENÇAS"), -1);
}
