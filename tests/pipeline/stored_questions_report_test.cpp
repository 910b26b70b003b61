// Chapters 13 to 15 with stored questions: each question and its answer,
// labelled and bold; an unanswered one listed by the review and asked about
// before "GERAR LAUDO" writes. A chapter with a memo only reads as before.
#include "pipeline_fixture.h"

#include "report/question_answers.h"
#include "report/unanswered_questions.h"
#include "support/command_runner.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

using namespace pipeline_tests;
using store::Question;

namespace {

struct CaseWithQuestions : CaseOnScreens {
    std::vector<Question> stored;
    std::vector<Question> questions() override { return stored; }
};

struct StoredQuestions : ::testing::Test {
    QTemporaryDir dir;
    CaseWithQuestions c;
    void SetUp() override {
        fillFullCase(c, dir.path());
        set(c.main(), "Option43", ""); // the defendant's questions were presented
        set(c.main(), "campo(34)", "Texto antigo que não sai no laudo.");
        c.stored = {
            {2, 0, 1, "1", "Queira o Sr. Perito informar se há doença.", "Não há doença."},
            {2, 0, 2, "2.a", "Há incapacidade?", "Não."},
            {2, 0, 3, "3", "Qual o grau de perda?", ""},
            {2, 1, 1, "1", "Esclareça o laudo.", ""}, // a later round: not in the report
            {1, 0, 1, "1", "Pergunta guardada do autor.", "Sim."},
        };
    }
    QStringList chapter(const testing_support::DocxDocument& doc, const QString& from,
                        const QString& to) {
        return between(doc, from, to);
    }
};

} // namespace

TEST_F(StoredQuestions, TheChapterListsEachQuestionAndItsAnswer) {
    const Generated g = generate(c, dir.filePath("laudo.docx"));
    ASSERT_TRUE(g.doc.ok) << g.doc.error.toStdString();
    EXPECT_EQ(chapter(g.doc, "14 - QUESITOS DA RECLAMADA", "15 - QUESITOS DO JUIZ"),
              (QStringList{"14 - QUESITOS DA RECLAMADA", "",
                           "Quesito 1: Queira o Sr. Perito informar se há doença.",
                           "Resposta: Não há doença.", "", "Quesito 2.a: Há incapacidade?",
                           "Resposta: Não.", "", "Quesito 3: Qual o grau de perda?", "Resposta:",
                           ""}));
    // The claimant's chapter has stored questions too; the judge's a memo only.
    EXPECT_EQ(chapter(g.doc, "13 - QUESITOS DO(A) AUTOR(A)", "14 - QUESITOS DA RECLAMADA"),
              (QStringList{"13 - QUESITOS DO(A) AUTOR(A)", "",
                           "Quesito 1: Pergunta guardada do autor.", "Resposta: Sim.", ""}));
    EXPECT_EQ(chapter(g.doc, "15 - QUESITOS DO JUIZ", "16 - BIBLIOGRAFIA"),
              (QStringList{"15 - QUESITOS DO JUIZ", "", "1) Há nexo?", ""}));

    const int question = g.doc.find("Quesito 2.a: ");
    ASSERT_GE(question, 0);
    const auto& runs = g.doc.paragraphs[size_t(question)].runs;
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "Quesito 2.a: ");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(g.doc.paragraphs[size_t(question)].alignment, "both");
    const auto& answer = g.doc.paragraphs[size_t(question) + 1].runs;
    EXPECT_EQ(answer[0].text, "Resposta: ");
    EXPECT_TRUE(answer[0].bold);
    EXPECT_FALSE(answer[1].bold);
}

TEST_F(StoredQuestions, NotPresentedWinsOverStoredQuestions) {
    set(c.main(), "Option44", "");
    const Generated g = generate(c, dir.filePath("laudo.docx"));
    EXPECT_EQ(chapter(g.doc, "14 - QUESITOS DA RECLAMADA", "15 - QUESITOS DO JUIZ"),
              (QStringList{"14 - QUESITOS DA RECLAMADA", "", "Não foram apresentados.", ""}));
    EXPECT_TRUE(report::unansweredStoredQuestions(c).empty());
}

TEST_F(StoredQuestions, TheReviewListsTheUnansweredOneAndGenerationAsks) {
    QStringList listed;
    for (const auto& q : report::unansweredQuestions(c))
        listed << QStringLiteral("%1 %2").arg(q.chapter).arg(q.question);
    EXPECT_EQ(listed, QStringList{"14 Quesito 3 da reclamada"});

    c.stored.push_back({3, 0, 1, "I", "Há nexo?", " "});
    set(c.main(), "Option46", "");
    testing_support::ScriptedDialogs dialogs;
    dialogs.answers = {forms::Dialogs::Answer::No, forms::Dialogs::Answer::Yes};
    EXPECT_FALSE(report::confirmUnansweredStoredQuestions(c, dialogs));
    EXPECT_TRUE(report::confirmUnansweredStoredQuestions(c, dialogs));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Há 2 quesitos sem resposta. Gerar o laudo assim mesmo?");
    EXPECT_EQ(dialogs.shown[0].defaultButton, forms::Dialogs::Answer::No);

    c.stored = {};
    EXPECT_TRUE(report::confirmUnansweredStoredQuestions(c, dialogs));
    EXPECT_EQ(dialogs.shown.size(), 2u) << "nothing asked without unanswered questions";
}

// The command line asks nothing: an unanswered question is written with
// "Resposta:" alone.
TEST(StoredQuestionsCommand, TheReportCommandWritesWithoutAsking) {
    QTemporaryDir dir;
    using testing_support::command;
    ASSERT_EQ(command(dir.path(), {"init"}).code, 0);
    const QString file = testing_support::writeFile(
        dir.path(), "caso.json",
        R"({"Trabalhadores": {"Nome": "Ana", "quesitosr": "Foram apresentados."},
            "Quesitos": [{"parte": 2, "rodada": 0, "numero": 1, "rotulo": "1",
                          "pergunta": "Há doença?", "resposta": ""}]})");
    ASSERT_EQ(command(dir.path(), {"import-case", file}).code, 0);
    const QString out = dir.filePath("laudo.docx");
    const auto r = command(dir.path(), {"report", "Ana", "--output", out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const auto doc = testing_support::readDocx(out);
    EXPECT_EQ(between(doc, "14 - QUESITOS DA RECLAMADA", "15 - QUESITOS DO JUIZ"),
              (QStringList{"14 - QUESITOS DA RECLAMADA", "", "Quesito 1: Há doença?", "Resposta:",
                           ""}));
}
