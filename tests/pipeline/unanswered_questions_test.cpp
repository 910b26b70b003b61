// What the review before generating lists: the questions the report would
// print as an empty place or as an affirmative nobody chose.
#include "pipeline_fixture.h"

#include "report/unanswered_questions.h"

#include <QTemporaryDir>

using namespace pipeline_tests;

namespace {

QStringList listed(report::CaseForms& c) {
    QStringList out;
    for (const auto& q : report::unansweredQuestions(c))
        out << QStringLiteral("%1 %2%3%4")
                   .arg(q.chapter)
                   .arg(q.onScheduling ? "agenda " : "")
                   .arg(q.question)
                   .arg(q.printsAffirmative ? " (sim)" : "");
    return out;
}

} // namespace

TEST(UnansweredQuestions, ANearlyEmptyCaseListsEveryChapterInOrder) {
    CaseOnScreens c;
    set(c.main(), "campo(1)", "Maria da Silva");
    const auto questions = report::unansweredQuestions(c);
    const QStringList all = listed(c);
    ASSERT_FALSE(questions.empty());
    for (std::size_t i = 1; i < questions.size(); ++i)
        EXPECT_LE(questions[i - 1].chapter, questions[i].chapter);
    // Samples of each kind: the general examination lists, the fee in words
    // (on the scheduling screen), the questions with nothing chosen.
    for (const QString& expected :
         {QString("1 agenda Data da perícia"), QString("1 Reclamação Trabalhista decorrente de"),
          QString("7 Cor da pele"), QString("7 A memória está preservada?"),
          QString("7 Mucosas: anictéricas ou ictéricas"),
          QString("13 Os quesitos do(a) autor(a) foram apresentados?"),
          QString("18 agenda Valor dos honorários por extenso"),
          QString("18 Total de horas trabalhadas")})
        EXPECT_TRUE(all.contains(expected)) << expected.toStdString();
    // Questions of sentences the report leaves out are not listed.
    for (const QString& left : all) {
        EXPECT_FALSE(left.contains("prêmios")) << left.toStdString();
        EXPECT_FALSE(left.contains("Ginástica")) << left.toStdString();
        EXPECT_FALSE(left.contains("CNAE")) << left.toStdString();
    }
    EXPECT_EQ(report::chapterTitle(7), "7. Exame Físico Geral");
    EXPECT_EQ(report::chapterTitle(18), "18. Honorários do Perito");
}

TEST(UnansweredQuestions, TheErgonomicAnswersPrintAnAffirmativeWhenLeftEmpty) {
    CaseOnScreens c;
    set(c.main(), "Combo5", "Sim");
    set(c.main(), "Combo3(2)", "Não");
    set(c.main(), "Combo3(4)", "Sim");
    QStringList ergonomic;
    for (const QString& q : listed(c))
        if (q.endsWith("(sim)"))
            ergonomic << q;
    EXPECT_EQ(ergonomic,
              (QStringList{"6 Recebia prêmios por produtividade (sim)",
                           "6 Executava uma atividade monótona (sim)",
                           "6 Existiam restrições para fazer as necessidades fisiológicas (sim)"}));
}

TEST(UnansweredQuestions, AFullCaseHasNothingLeft) {
    QTemporaryDir dir;
    CaseOnScreens c;
    fillFullCase(c, dir.path());
    EXPECT_EQ(listed(c), QStringList{});
    // Emptying one general examination list brings back exactly that question.
    set(c.main(), "Combo19(6)", "");
    EXPECT_EQ(listed(c), QStringList{"7 Estado físico"});
}
