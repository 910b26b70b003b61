/*
 * Tests that a case's question lists are stored per case and party, load in a fixed order, follow
 * rename, deletion, backup and recovery, and appear in older files when they are opened for
 * writing. The fixture gives Ana a judge round and a claimant round and gives Bia one question,
 * all saved through saveQuestions. Each test then reads them back through loadQuestions, by way of
 * stored(). both() is the order that loading yields for Ana: claimant questions come first, even
 * though the judge round was saved first.
 */
#include "app/case_schema.h"
#include "store/case_questions.h"
#include "store/recovery.h"
#include "support/temp_db.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace store;

namespace {

// The second question has an empty last field, and it must come back empty in every comparison
// below.
const std::vector<Question> claimantQuestions{
    {1, 0, 1, "1", "Qual a doença do autor?", "Tendinite."},
    {1, 0, 2, "2.a", "Há incapacidade?", ""},
};
const std::vector<Question> judgeQuestions{{3, 0, 1, "I", "Há nexo causal?", "Não."}};

// Returns what loadQuestions gives, or an empty list after recording a failure. A failed load then
// shows as a failed check and a mismatch instead of dereferencing an empty result.
std::vector<Question> stored(Database& db, const QString& key) {
    auto all = loadQuestions(db, key);
    EXPECT_TRUE(all);
    return all ? *all : std::vector<Question>{};
}

// Claimant questions come before the judge's, although SetUp saves the judge round first, so
// loading does not follow save order.
std::vector<Question> both() {
    std::vector<Question> all = claimantQuestions;
    all.insert(all.end(), judgeQuestions.begin(), judgeQuestions.end());
    return all;
}

struct QuestionsFixture : ::testing::Test {
    testing_support::TempDatabase t;
    void SetUp() override {
        ASSERT_TRUE(createCase(*t.db, "Ana"));
        ASSERT_TRUE(createCase(*t.db, "Bia"));
        ASSERT_TRUE(saveQuestions(*t.db, "Ana", Party::Judge, 0, judgeQuestions));
        ASSERT_TRUE(saveQuestions(*t.db, "Ana", Party::Claimant, 0, claimantQuestions));
        // Bia's only question is the judge's text saved under the claimant party. This gives later
        // checks a second case with exactly one row, kept apart from Ana's.
        ASSERT_TRUE(saveQuestions(*t.db, "Bia", Party::Claimant, 0, {judgeQuestions[0]}));
    }
};

} // namespace

TEST_F(QuestionsFixture, AreStoredInOrderAndSurviveReopening) {
    EXPECT_EQ(stored(*t.db, "Ana"), both());
    // Reopening sends the second comparison through a fresh connection to the same file.
    t.db = t.reopen();
    ASSERT_TRUE(t.db);
    EXPECT_EQ(stored(*t.db, "Ana"), both());
    // Saving one party's round again leaves the other party's as it was,
    // and numbers the new list from 1.
    ASSERT_TRUE(saveQuestions(*t.db, "Ana", Party::Claimant, 0, {claimantQuestions[1]}));
    // claimantQuestions[1] had 2 in its third field; saved alone, it comes back with 1, while the
    // judge row saved earlier is unchanged.
    const std::vector<Question> expected{{1, 0, 1, "2.a", "Há incapacidade?", ""},
                                         judgeQuestions[0]};
    EXPECT_EQ(stored(*t.db, "Ana"), expected);
}

TEST_F(QuestionsFixture, MoveWithARenameAndGoWithADeletion) {
    ASSERT_TRUE(renameCase(*t.db, "Ana", "Ana Maria"));
    EXPECT_TRUE(stored(*t.db, "Ana").empty());
    EXPECT_EQ(stored(*t.db, "Ana Maria"), both());
    ASSERT_TRUE(deleteCase(*t.db, "Ana Maria"));
    EXPECT_TRUE(stored(*t.db, "Ana Maria").empty());
    EXPECT_EQ(stored(*t.db, "Bia").size(), 1u);
    // Only one row is left in the whole table, Bia's; all three of Ana Maria's went with the
    // deletion.
    EXPECT_EQ(*t.db->count("Quesitos"), 1);
}

TEST_F(QuestionsFixture, ARefusedRenameMovesNoQuestion) {
    // Bia already exists, so the rename fails and both cases keep their questions as they were.
    ASSERT_FALSE(renameCase(*t.db, "Ana", "Bia"));
    EXPECT_EQ(stored(*t.db, "Ana"), both());
    EXPECT_EQ(stored(*t.db, "Bia").size(), 1u);
}

TEST_F(QuestionsFixture, TravelWithABackupAndARecovery) {
    const QString copy = QDir(t.folder()).filePath("copia.mdb");
    ASSERT_TRUE(t.db->copyTo(copy, testing_support::testPassword));
    auto backup = Database::open(copy, testing_support::testPassword, app::caseSchema());
    ASSERT_TRUE(backup);
    EXPECT_EQ(stored(**backup, "Ana"), both());

    const QString recovered = QDir(t.folder()).filePath("recuperado.mdb");
    auto target = Database::open(recovered, testing_support::testPassword, app::caseSchema(),
                                 Database::OpenMode::CreateNew);
    ASSERT_TRUE(target);
    auto result = recoverCases(*t.db, **target);
    ASSERT_TRUE(result);
    // Two saved cases, Ana and Bia, because nothing in this source file is damaged.
    EXPECT_EQ(result->saved.size(), 2);
    EXPECT_EQ(stored(**target, "Ana"), both());
    EXPECT_EQ(stored(**target, "Bia").size(), 1u);
}

// A file made before the questions were stored gains the empty table when
// opened; its cases and rows are untouched. Read-only, it reads no questions.
TEST(OlderFileQuestions, GainsTheEmptyTableAndKeepsItsData) {
    testing_support::TempDatabase t;
    t.db.reset();
    QFile::remove(t.path());
    Schema older;
    const Schema current = app::caseSchema();
    // Dropping every table whose name starts with Quesitos makes a file from before questions had
    // their own tables; the memo columns on Trabalhadores stay.
    for (const TableDef& table : current.tables())
        if (!table.name.startsWith("Quesitos"))
            older.addTable(table);
    {
        auto db = Database::open(t.path(), testing_support::testPassword, older,
                                 Database::OpenMode::CreateNew);
        ASSERT_TRUE(db);
        ASSERT_TRUE(createCase(**db, "Ana"));
        ASSERT_TRUE((*db)->update("Trabalhadores", "Ana",
                                  {{"quesitosa", Value("Foram apresentados.")},
                                   {"quesitosamemo", Value("1) Há doença? Resposta: não.")}}));
    }
    {
        // Read-only with the current schema, the missing table is not created, and loadQuestions
        // still succeeds with an empty list.
        auto readOnly = Database::open(t.path(), testing_support::testPassword, app::caseSchema(),
                                       Database::OpenMode::ReadOnly);
        ASSERT_TRUE(readOnly);
        EXPECT_TRUE((*readOnly)->storedColumns("Quesitos").isEmpty());
        EXPECT_TRUE(stored(**readOnly, "Ana").empty());
    }
    // A writable reopen adds the empty table and its index and leaves the old memo text in place.
    auto db = t.reopen();
    ASSERT_TRUE(db);
    EXPECT_FALSE(db->storedColumns("Quesitos").isEmpty());
    EXPECT_EQ(*db->count("Quesitos"), 0);
    EXPECT_EQ((*db->seek("Trabalhadores", "Ana"))->value("quesitosamemo").text(),
              "1) Há doença? Resposta: não.");
    EXPECT_TRUE(db->hasIndex("Quesitos_Primarykey"));
    ASSERT_TRUE(saveQuestions(*db, "Ana", Party::Claimant, 0, claimantQuestions));
    EXPECT_EQ(stored(*db, "Ana"), claimantQuestions);
}
