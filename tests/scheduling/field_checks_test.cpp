/*
 * Checks the form validators for Brazilian-style numbers and clock times, then the suggestion-list
 * helpers that sort ignoring case and drop repeats, either in one list or across parallel lists,
 * and last the lookup that fills a defendant's details from stored scheduling rows. The
 * repeat-removal tests compare against a reference loop defined below, so the cleaning must give
 * the same lists, element for element, on sorted input, on input in stored order and on lists
 * cleaned together.
 */
#include "forms/validation.h"
#include "scheduling/field_checks.h"
#include "scheduling/suggestion_lists.h"
#include "store/case_tables.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

using namespace scheduling;

TEST(FieldChecks, BrazilianNumbers) {
    // The accepted forms show the rules: a comma is the decimal mark, dots group exactly three
    // digits, a leading minus is allowed and surrounding blanks are ignored, so " 150 " passes.
    for (const char* ok : {"800", "1.234,56", "1234,5", "0,50", "12.345.678", "-3,2", " 150 "})
        EXPECT_TRUE(forms::isBrazilianNumber(QString::fromUtf8(ok))) << ok;
    // The rejected forms are English grouping (1,234.56), a dot followed by two or four digits, a
    // comma with nothing on one side, doubled dots, a currency prefix, words and the empty string.
    for (const char* bad :
         {"", "mil reais", "1,234.56", "12.34", "1.2345", "R$ 100", "1,", ",5", "1..2"})
        EXPECT_FALSE(forms::isBrazilianNumber(QString::fromUtf8(bad))) << bad;
}

TEST(FieldChecks, Times) {
    // An empty time gives no message, and 1430 and 14h30 pass alongside hh:mm and hh:mm:ss.
    for (const char* ok : {"00:00", "9:05", "14:30", "23:59", "14:30:00", "", "1430", "14h30"})
        EXPECT_FALSE(forms::validationMessage(forms::Validation::Time, ok)) << ok;
    // 24:00 is refused just like 25:00, and 14h3, with a single minute digit, fails where 14h30
    // passes.
    for (const char* bad : {"25:00", "12:60", "ab:cd", "24:00", "14h3"})
        EXPECT_EQ(forms::validationMessage(forms::Validation::Time, bad),
                  "Digite a hora no formato hh:mm (por exemplo, 14:30).")
            << bad;
}

TEST(FieldChecks, AmountsInBrazilianFormPassTheNumberCheck) {
    // The Number check accepts the same Brazilian format, so 1.234,56 yields no message while a
    // word gets the numeric warning.
    EXPECT_FALSE(forms::validationMessage(forms::Validation::Number, "1.234,56"));
    EXPECT_EQ(forms::validationMessage(forms::Validation::Number, "mil"),
              "Este valor deve ser numérico. Por favor, corrija este dado.");
}

TEST(SuggestionLists, SortedListsLoseEveryRepeatOthersOnlyNeighbours) {
    // After the case-insensitive sort, the two identical "vara a" and the two "Vara B" must sit
    // next to each other, so removing neighbours leaves one copy of each distinct text.
    QStringList sorted{"Vara B", "vara a", "Vara B", "Vara A", "vara a"};
    sortIgnoringCase(sorted);
    removeAdjacentRepeats(sorted);
    EXPECT_EQ(sorted.size(), 3); // "Vara A", "vara a" differ in case and both stay
    EXPECT_EQ(sorted.filter("Vara B").size(), 1);

    // This list is unsorted, so only the two adjacent "Rua 1" at the end merge, and the first "Rua
    // 1" stays because "Rua 2" separates it.
    QStringList stored{"Rua 1", "Rua 2", "Rua 1", "Rua 1"};
    removeAdjacentRepeats(stored);
    EXPECT_EQ(stored, QStringList({"Rua 1", "Rua 2", "Rua 1"}));
}

TEST(SuggestionLists, DefendantListsAreCleanedTogether) {
    // Trace: the first list's repeats sit at original positions 1, 3 and 4, so those positions go
    // from every list, which leaves lists[3] with x1 and x3.
    std::vector<QStringList> lists(8, QStringList{"Alfa", "Alfa", "Beta", "Beta", "Beta"});
    lists[3] = QStringList{"x1", "x2", "x3", "x4", "x5"}; // positions follow the first list
    removeAdjacentRepeatsJointly(lists);
    EXPECT_EQ(lists[0], QStringList({"Alfa", "Beta"}));
    EXPECT_EQ(lists[7], QStringList({"Alfa", "Beta"}));
    EXPECT_EQ(lists[3], QStringList({"x1", "x3"}));
}

namespace {
// The one-by-one removal the lists were cleaned with before: the order
// rules the faster cleaning must keep.
void removeOneByOne(std::vector<QStringList>& lists) {
    // Only the first list is compared. On a repeat, index i+1 is removed from every list long
    // enough to have it, and i stays put, so a run of three or more collapses one element at a
    // time.
    QStringList& first = lists.front();
    for (qsizetype i = 0; i + 1 < first.size();) {
        if (first[i] == first[i + 1]) {
            for (QStringList& list : lists)
                if (i + 1 < list.size())
                    list.removeAt(i + 1);
        } else {
            ++i;
        }
    }
}

// Thousands of near-duplicates: courts differing by a number, by letter case
// or by an accent, most of them repeated next to an equal neighbour.
QStringList nearDuplicates() {
    QStringList values;
    for (int i = 0; i < 6000; ++i) {
        // 37 and 700 share no factor, so n takes each value from 0 to 699 once in every 700 steps.
        // The lowercase text uses n/2, giving 350 values, and it never equals the capitalised,
        // accented one, hence 1050 distinct texts among 14000 entries.
        const int n = (i * 37) % 700;
        values << QStringLiteral("%1ª Vara do Trabalho de São Paulo").arg(n)
               << QStringLiteral("%1ª vara do trabalho de sao paulo").arg(n / 2);
        if (i % 3 == 0)
            values << values.last();
    }
    return values;
}
} // namespace

TEST(SuggestionLists, RepeatsAmongThousandsOfNeighboursGoAsBefore) {
    QStringList sorted = nearDuplicates();
    sortIgnoringCase(sorted);
    // The reference loop takes a vector of lists; here that vector holds a single copy of the
    // sorted list.
    std::vector<QStringList> before{sorted};
    removeOneByOne(before);
    QStringList after = sorted;
    removeAdjacentRepeats(after);
    EXPECT_EQ(after, before.front());
    EXPECT_EQ(after.size(), 700 + 350); // each distinct text once
    // Besides matching the reference, the cleaned list may not have any two equal neighbours.
    for (qsizetype i = 0; i + 1 < after.size(); ++i)
        ASSERT_NE(after[i], after[i + 1]);

    // Stored order (the exam addresses): only neighbours go.
    const QStringList stored = nearDuplicates();
    std::vector<QStringList> storedBefore{stored};
    removeOneByOne(storedBefore);
    QStringList storedAfter = stored;
    removeAdjacentRepeats(storedAfter);
    EXPECT_EQ(storedAfter, storedBefore.front());

    // Lists cleaned together, one of them shorter than the first.
    std::vector<QStringList> jointBefore(8, sorted);
    // List 5 keeps only the first third, so removals past its end are skipped for it while the
    // other lists keep shrinking.
    jointBefore[5] = sorted.mid(0, sorted.size() / 3);
    std::vector<QStringList> jointAfter = jointBefore;
    removeOneByOne(jointBefore);
    removeAdjacentRepeatsJointly(jointAfter);
    EXPECT_EQ(jointAfter, jointBefore);
}

TEST(SuggestionLists, DefendantCompletesFromFirstRowLowestSlot) {
    // Primeiro is created first and holds the name in slots 3 and 5. The expected slot-3 address
    // shows that the first row searched wins over Segundo's slot 1, and that the lowest slot wins
    // within that row.
    testing_support::TempDatabase t;
    ASSERT_TRUE(store::createCase(*t.db, "Primeiro"));
    ASSERT_TRUE(store::createCase(*t.db, "Segundo"));
    ASSERT_TRUE(t.db->update("Agenda", "Primeiro",
                             {{"reclamada3", "Metalúrgica S/A"},
                              {"endereco3", "Rua Três"},
                              {"cnpj3", "11.111"},
                              {"reclamada5", "Metalúrgica S/A"},
                              {"endereco5", "Rua Cinco"}}));
    ASSERT_TRUE(t.db->update("Agenda", "Segundo",
                             {{"reclamada1", "Metalúrgica S/A"},
                              {"endereco1", "Rua Um"},
                              {"reclamada2", "metalúrgica s/a"},
                              {"endereco2", "Rua Dois"}}));
    auto rows = t.db->scan("Agenda");
    ASSERT_TRUE(rows);
    auto found = findDefendant(*rows, "Metalúrgica S/A");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->endereco.text(), "Rua Três");
    EXPECT_EQ(found->cnpj.text(), "11.111");
    EXPECT_TRUE(found->email.isNull()); // leaves its box as it was
    // Matching is case-sensitive: the lowercase name passes over every exact-case entry and lands
    // on Segundo's slot 2.
    EXPECT_EQ(findDefendant(*rows, "metalúrgica s/a")->endereco.text(), "Rua Dois");
    // An unknown name gives an empty result.
    EXPECT_FALSE(findDefendant(*rows, "Outra Ltda"));
}
