// "ESCLARECIMENTOS PERICIAIS": a supplementary round's questions and
// answers in a document of their own, read back from the .docx.
#include "pipeline_fixture.h"

#include "document/docx_writer.h"
#include "report/clarifications.h"
#include "support/command_runner.h"
#include "support/test_files.h"

using namespace pipeline_tests;
using store::Question;

namespace {

// The first number of each question is its party (1 the claimant, 2 the defendant, 3 the judge, as
// the headings below show) and the second its round: round 1 holds two questions, round 2 one, and
// round 0 holds the first questions, which no clarifications document prints.
struct CaseWithRounds : CaseOnScreens {
    std::vector<Question> stored{
        {1, 0, 1, "1", "Há doença?", "Sim."},
        {1, 1, 1, "1", "Esclareça o grau da perda.", "Perda leve, de 10%."},
        {3, 1, 1, "I", "Confirma o nexo?", ""},
        {2, 2, 1, "1", "Outra rodada?", "Sim."},
    };
    // The report reads the questions through this override, so nothing has to be stored in a
    // database.
    std::vector<Question> questions() override { return stored; }
};

} // namespace

TEST(Clarifications, TheDocumentReadBack) {
    QTemporaryDir dir;
    CaseWithRounds c;
    fillFullCase(c, dir.path());
    // Round 1 counts the claimant's and the judge's question, 2 in all; round 3 has none.
    EXPECT_EQ(report::clarificationQuestionCount(c, 1), 2);
    EXPECT_EQ(report::clarificationQuestionCount(c, 3), 0);
    // An empty path is passed to the writer here; the document is only saved by the saveAs call
    // below.
    document::DocxWriter writer{QString()};
    report::writeClarifications(writer, c, {"Arial", 11}, 1, reportDay);
    const QString path = dir.filePath("esclarecimentos.docx");
    ASSERT_TRUE(writer.saveAs(path));
    const auto doc = testing_support::readDocx(path);
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    EXPECT_TRUE(doc.problems().isEmpty()) << doc.problems().join('\n').toStdString();
    QStringList texts = doc.texts();
    // Trailing empty paragraphs are dropped, so the comparison ends at the signature.
    while (!texts.isEmpty() && texts.back().isEmpty())
        texts.removeLast();
    const QStringList expected{
        "ESCLARECIMENTOS PERICIAIS",
        "",
        "",
        "EXMO. SR. DR. JUIZ DA 1ª VARA DO TRABALHO DE CAMPINAS",
        "",
        "",
        "Ref. Processo:  0001234-56.2024.5.15.0001",
        "Reclamante:     " + c.principal().text("campo(1)").toUpper(),
        texts.value(8), // the defendants as the cover joins them
        "",
        "",
        "Dr. João Pereira, Perito Judicial nomeado nos autos do processo em epígrafe, vem, "
        "respeitosamente, prestar os esclarecimentos solicitados, nos seguintes termos:",
        "",
        "QUESITOS COMPLEMENTARES DO(A) AUTOR(A)",
        "",
        "Quesito 1: Esclareça o grau da perda.",
        "Resposta: Perda leve, de 10%.",
        "",
        "QUESITOS COMPLEMENTARES DO JUIZ",
        "",
        "Quesito I: Confirma o nexo?",
        "Resposta:",
        "",
        "",
        "",
        "Campinas, 5 de março de 2026",
        "",
        "",
        "",
        QString(33, '_'),
        "Dr. João Pereira",
        "CRM 54321",
    };
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(texts.value(8).startsWith("Reclamada:      METALÚRGICA ALFA"));
    // Beyond the text, the title is bold and centred, the place and date are right-aligned, and
    // the body uses the font passed to writeClarifications.
    const int title = doc.find("ESCLARECIMENTOS PERICIAIS");
    EXPECT_TRUE(doc.paragraphs[size_t(title)].runs[0].bold);
    EXPECT_EQ(doc.paragraphs[size_t(title)].alignment, "center");
    EXPECT_EQ(doc.paragraphs[size_t(doc.find("Campinas, 5"))].alignment, "right");
    EXPECT_EQ(doc.paragraphs[size_t(doc.find("Dr. João Pereira, Perito"))].runs[0].font, "Arial");
}

TEST(Clarifications, TheCommandWritesARoundAndRefusesAnEmptyOne) {
    QTemporaryDir dir;
    using testing_support::command;
    ASSERT_EQ(command(dir.path(), {"init"}).code, 0);
    // Party 2 in round 1 makes the document head its question "DA RECLAMADA".
    const QString file = testing_support::writeFile(
        dir.path(), "caso.json",
        R"({"Trabalhadores": {"Nome": "Ana"},
            "Quesitos": [{"parte": 2, "rodada": 1, "numero": 1, "rotulo": "1",
                          "pergunta": "Esclareça.", "resposta": "Esclarecido."}]})");
    ASSERT_EQ(command(dir.path(), {"import-case", file}).code, 0);
    const QString out = dir.filePath("e.docx");
    const auto written = command(dir.path(), {"clarifications", "Ana", "1", "--output", out});
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    const auto doc = testing_support::readDocx(out);
    EXPECT_GE(doc.find("QUESITOS COMPLEMENTARES DA RECLAMADA"), 0);
    EXPECT_GE(doc.find("Resposta: Esclarecido."), 0);

    // Each of these is refused: a round with no questions, round 0, an unknown case and an output
    // that is not .docx; each gives a single line of error and writes no file.
    for (const QStringList& refused :
         {QStringList{"clarifications", "Ana", "2", "--output", dir.filePath("f.docx")},
          QStringList{"clarifications", "Ana", "0", "--output", dir.filePath("f.docx")},
          QStringList{"clarifications", "Bia", "1", "--output", dir.filePath("f.docx")},
          QStringList{"clarifications", "Ana", "1", "--output", dir.filePath("f.txt")}}) {
        const auto r = command(dir.path(), refused);
        EXPECT_NE(r.code, 0);
        EXPECT_EQ(r.err.count('\n'), 1);
        EXPECT_FALSE(QFile::exists(dir.filePath("f.docx")));
    }
    // The message for an empty round names the round asked for.
    EXPECT_TRUE(command(dir.path(), {"clarifications", "Ana", "2", "--output", dir.filePath("f.docx")})
                    .err.contains("não tem quesitos complementares na rodada 2"));
}
