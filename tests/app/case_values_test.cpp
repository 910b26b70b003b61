/*
 * Tests four helpers for case values. The first decodes a stored sex-and-laterality string. The
 * second builds autocomplete lists: it drops empties, sorts ignoring case, breaks ties by exact
 * text and keeps each exact text once. The third fills the screen's suggestion boxes from every
 * case in a temporary database. The last checks that an AutocompleteLists object reused across
 * openings keeps the boxes in step with the file.
 */
#include "app/case_record.h"
#include "app/principal_screen.h"
#include "app/sex_laterality.h"
#include "store/case_tables.h"
#include "support/temp_db.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using app::decodeSexLaterality;

// The rows show a leading "feminino" or "masculino" is split off as sex, and whatever follows
// becomes laterality. Any other text is laterality whole, e.g. "femininoX" gives "feminino" and
// "X", while "ambidest" gives laterality only. An empty value gives neither.
TEST(SexLaterality, StoredValuesDecodeByLengthAndPrefix) {
    struct Case {
        QString stored;
        std::optional<QString> sex, laterality;
    };
    const Case cases[] = {
        {"", std::nullopt, std::nullopt},
        {"destro", std::nullopt, "destro"},
        {"canhoto", std::nullopt, "canhoto"},
        {"feminino", "feminino", std::nullopt},
        {"ambidest", std::nullopt, "ambidest"},
        {"masculino", "masculino", std::nullopt},
        {"femininoX", "feminino", "X"},
        {"ambidestro", std::nullopt, "ambidestro"},
        {"femininodestro", "feminino", "destro"},
        {"masculinocanhoto", "masculino", "canhoto"},
        {"masculinoambidestro", "masculino", "ambidestro"},
    };
    for (const Case& c : cases) {
        const auto d = decodeSexLaterality(c.stored);
        EXPECT_EQ(d.sex, c.sex) << qPrintable(c.stored);
        EXPECT_EQ(d.laterality, c.laterality) << qPrintable(c.stored);
    }
}

// "" is dropped and repeats collapse, but "Pedreiro" and "pedreiro" both stay; the tie on
// case-folded text is broken by exact order, putting "Pedreiro" first.
TEST(Autocomplete, SortedIgnoringCaseWithoutRepeats) {
    EXPECT_EQ(app::autocompleteItems(
                  {"pedreiro", "Motorista", "", "Pedreiro", "pedreiro", "ajudante", "Pedreiro"}),
              (QStringList{"ajudante", "Motorista", "Pedreiro", "pedreiro"}));
}

// Thousands of near-duplicate professions give what sorting and removing
// repeats one at a time gave: each text once, ignoring case, exact order within.
TEST(Autocomplete, ThousandsOfNearDuplicatesKeepEachTextOnce) {
    // Builds 20000 values from seven bases, and every fifth value gets i % 300 appended. The empty
    // base then yields numbered texts, e.g. i = 25 gives "25", and empty strings otherwise.
    QStringList values;
    for (int i = 0; i < 20000; ++i)
        values << QStringList{"Soldador",
                              "soldador",
                              "SOLDADOR",
                              "Soldador ",
                              "",
                              "Soldadora",
                              "Operador de máquinas"}[i % 7] +
                      (i % 5 == 0 ? QString::number(i % 300) : QString());
    // The reference result drops empties, then stable-sorts by case-insensitive compare with exact
    // compare as tie-break. Finally it removes neighbouring exact repeats.
    QStringList expected = values;
    expected.removeAll(QString());
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    // i advances only when neighbours differ, so a run of any length shrinks to one entry.
    for (qsizetype i = 0; i + 1 < expected.size();) {
        if (expected[i] == expected[i + 1])
            expected.removeAt(i + 1);
        else
            ++i;
    }
    const QStringList items = app::autocompleteItems(values);
    EXPECT_EQ(items, expected);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items.contains("Operador de máquinas"));
    // The anchored pattern leaves out "Soldador " with its trailing space and "Soldadora"; the
    // three that remain differ only in case.
    EXPECT_EQ(
        items.filter(QRegularExpression("^soldador$", QRegularExpression::CaseInsensitiveOption))
            .size(),
        3); // "SOLDADOR", "Soldador", "soldador": letter case tells them apart
}

// Four cases each store a profession plus one other column, one of them empty.
TEST(Autocomplete, ListsAreFilledFromEveryCase) {
    testing_support::TempDatabase tmp;
    ASSERT_TRUE(tmp.db);
    const std::pair<QString, store::Row> cases[] = {
        {"Ana", {{"profissao", "Soldador"}, {"epi9", "Luvas"}}},
        {"Bia", {{"profissao", "Soldador"}, {"fun9", "Operadora"}}},
        {"Caio", {{"profissao", "Costureira"}, {"naturalidade", "Recife"}}},
        {"Dora", {{"profissao", "soldador"}, {"epc10", ""}}},
    };
    for (const auto& [name, row] : cases) {
        ASSERT_TRUE(store::createCase(*tmp.db, name));
        ASSERT_TRUE(tmp.db->update(store::mainTable, name, row));
    }
    forms::Form form(app::principalScreen());
    // A typed text with the modified flag cleared shows that filling replaces only the list items.
    // The box's text stays, and the form is not marked modified.
    form.setText("Combo2(2)", "digitado");
    form.setModified(false);
    app::fillAutocompleteLists(*tmp.db, form);
    // "Soldador" from two cases appears once; Dora's "soldador" stays separate because case
    // differs.
    EXPECT_EQ(form.items("Combo2(2)"), (QStringList{"Costureira", "Soldador", "soldador"}));
    EXPECT_EQ(form.text("Combo2(2)"), "digitado");
    EXPECT_EQ(form.items("Combo2(3)"), QStringList{"Recife"});
    EXPECT_EQ(form.items("Combo48"), QStringList{"Luvas"});
    EXPECT_EQ(form.items("Combo52"), QStringList{"Operadora"});
    // A list is expected empty when no case stores a non-empty value for it.
    EXPECT_TRUE(form.items("Combo59(12)").isEmpty());
    EXPECT_FALSE(form.isModified());
}

// Kept between openings, the lists still follow the file: a value stored
// meanwhile appears, one no case holds any more goes, and a box emptied in
// between is filled again.
TEST(CaseValues, AutocompleteListsFollowTheFileBetweenOpenings) {
    testing_support::TempDatabase tmp;
    ASSERT_TRUE(tmp.db);
    for (const QString& name : {QStringLiteral("Ana"), QStringLiteral("Bia")}) {
        ASSERT_TRUE(store::createCase(*tmp.db, name));
        ASSERT_TRUE(tmp.db->update(store::mainTable, name, {{"profissao", "Soldador"}}));
    }
    forms::Form form(app::principalScreen());
    // One AutocompleteLists object is reused for all four fills, as it would be between openings.
    app::AutocompleteLists lists;
    lists.fill(*tmp.db, form);
    EXPECT_EQ(form.items("Combo2(2)"), QStringList{"Soldador"});

    ASSERT_TRUE(tmp.db->update(store::mainTable, "Bia", {{"profissao", "Pedreiro"}}));
    lists.fill(*tmp.db, form);
    // A value stored since the last fill appears.
    EXPECT_EQ(form.items("Combo2(2)"), (QStringList{"Pedreiro", "Soldador"}));

    ASSERT_TRUE(tmp.db->update(store::mainTable, "Ana", {{"profissao", "Pedreiro"}}));
    lists.fill(*tmp.db, form);
    // "Soldador" is gone because no case holds it any more.
    EXPECT_EQ(form.items("Combo2(2)"), QStringList{"Pedreiro"});

    // The box is emptied on the form while the file is unchanged. The next fill must still refill
    // it, so fill cannot skip a box just because the file is the same.
    form.setItems("Combo2(2)", {});
    lists.fill(*tmp.db, form);
    EXPECT_EQ(form.items("Combo2(2)"), QStringList{"Pedreiro"});
}
