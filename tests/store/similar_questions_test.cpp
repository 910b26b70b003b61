// Earlier answers: the questions of other cases most like the one being
// answered, through the word index that every write keeps up to date.
#include "store/case_questions.h"
#include "store/similar_questions.h"
#include "support/command_runner.h"
#include "support/temp_db.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace store;

namespace {

struct Earlier : ::testing::Test {
    testing_support::TempDatabase t;
    void SetUp() override {
        add("Ana", Party::Defendant, "Queira o Sr. Perito informar se há nexo causal entre a "
                                     "doença e o trabalho.", "Não há nexo causal.");
        add("Bia", Party::Defendant, "Há incapacidade para o trabalho?", "Não há incapacidade.");
        add("Caio", Party::Claimant, "Há nexo causal entre a doença e o trabalho?",
            "Sim, há nexo.");
        add("Davi", Party::Defendant, "A reclamada fornecia EPI?", "Sim.");
        add("Eva", Party::Defendant, "Existe nexo causal entre a patologia e o trabalho?",
            "Não.");
    }
    void add(const QString& key, Party party, const QString& question, const QString& answer) {
        ASSERT_TRUE(createCase(*t.db, key));
        ASSERT_TRUE(saveQuestions(*t.db, key, party, 0,
                                  {{int(party), 0, 0, "1", question, answer}}));
    }
    QStringList found(const QString& text, const QString& excluded = {}, int party = 2) {
        auto similar = similarQuestions(*t.db, text, 3, excluded, party);
        EXPECT_TRUE(similar);
        QStringList out;
        for (const auto& s : *similar)
            out << QStringLiteral("%1 %2").arg(s.reclamante).arg(s.score, 0, 'f', 2);
        return out;
    }
};

} // namespace

TEST(QuestionWords, IgnoreCaseAccentsPunctuationAndOpenings) {
    EXPECT_EQ(questionWords("Queira o Sr. Perito informar se HÁ nexo causal?"),
              (QStringList{"nexo", "causal"}));
    EXPECT_EQ(questionWords("Pode o Ilmo. Perito esclarecer se há nexo causal..."),
              questionWords("há Nexo  CAUSAL"));
    EXPECT_DOUBLE_EQ(questionSimilarity(questionWords("Há doenças?"), questionWords("há doença")),
                     1.0);
    EXPECT_DOUBLE_EQ(questionSimilarity({"a"}, {}), 0.0);
}

TEST_F(Earlier, IdenticalFirstRewordedFoundOtherPartyLower) {
    const QStringList got = found("Pode o Ilmo. Perito esclarecer se há nexo causal entre a "
                                  "doença e o trabalho?");
    ASSERT_EQ(got.size(), 3) << got.join(", ").toStdString();
    EXPECT_EQ(got[0], "Ana 1.00");  // the same words, the same party
    EXPECT_EQ(got[1], "Caio 1.00"); // the same words, another party: after it
    EXPECT_TRUE(got[2].startsWith("Eva ")) << "reworded";
    // Without a party, by score alone; the case being answered is left out.
    EXPECT_FALSE(found("há nexo causal entre a doença e o trabalho", "Ana", 0).join(",").contains(
        "Ana"));
    EXPECT_TRUE(found("Qual a cor do carro?").isEmpty());
}

TEST_F(Earlier, TheIndexFollowsRenameDeleteAndImport) {
    ASSERT_TRUE(renameCase(*t.db, "Ana", "Ana Maria"));
    EXPECT_EQ(found("nexo causal doença trabalho").value(0), "Ana Maria 1.00");
    ASSERT_TRUE(deleteCase(*t.db, "Ana Maria"));
    EXPECT_FALSE(found("nexo causal doença trabalho").join(",").contains("Ana"));
    // Answers saved again replace the case's index rows.
    ASSERT_TRUE(saveQuestions(*t.db, "Davi", Party::Defendant, 0,
                              {{2, 0, 0, "1", "Havia ginástica laboral?", ""}}));
    EXPECT_TRUE(found("A reclamada fornecia EPI?").filter("Davi").isEmpty());
    EXPECT_EQ(found("havia ginástica laboral").value(0), "Davi 1.00");
    // A case made with its rows in one go (a case file) is indexed too.
    ASSERT_TRUE(createCase(*t.db, "Gil", {},
                           {{"Quesitos", {questionRow({3, 0, 1, "I", "Houve pausas?", "Sim."})}}}));
    EXPECT_EQ(found("houve pausas").value(0), "Gil 1.00");
}

TEST_F(Earlier, TheCommandPrintsJson) {
    const QString folder = t.folder();
    t.db.reset();
    const auto r = testing_support::command(
        folder, {"similar-questions", "Há incapacidade para o trabalho?", "--limit", "1"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray array = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(array.size(), 1);
    const QJsonObject best = array[0].toObject();
    EXPECT_EQ(best["reclamante"].toString(), "Bia");
    EXPECT_EQ(best["parte"].toInt(), 2);
    EXPECT_EQ(best["rotulo"].toString(), "1");
    EXPECT_EQ(best["resposta"].toString(), "Não há incapacidade.");
    EXPECT_DOUBLE_EQ(best["score"].toDouble(), 1.0);
    for (const QStringList& bad : {QStringList{"similar-questions"},
                                   QStringList{"similar-questions", "x", "--limit", "0"}}) {
        const auto refused = testing_support::command(folder, bad);
        EXPECT_NE(refused.code, 0);
        EXPECT_EQ(refused.err.count('\n'), 1);
    }
}
