#include "app/case_record.h"
#include "app/principal_screen.h"
#include "app/sex_laterality.h"
#include "store/case_tables.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

using app::decodeSexLaterality;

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

TEST(Autocomplete, SortedIgnoringCaseWithoutRepeats) {
    EXPECT_EQ(app::autocompleteItems(
                  {"pedreiro", "Motorista", "", "Pedreiro", "pedreiro", "ajudante", "Pedreiro"}),
              (QStringList{"ajudante", "Motorista", "Pedreiro", "pedreiro"}));
}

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
    form.setText("Combo2(2)", "digitado");
    form.setModified(false);
    app::fillAutocompleteLists(*tmp.db, form);
    EXPECT_EQ(form.items("Combo2(2)"), (QStringList{"Costureira", "Soldador", "soldador"}));
    EXPECT_EQ(form.text("Combo2(2)"), "digitado");
    EXPECT_EQ(form.items("Combo2(3)"), QStringList{"Recife"});
    EXPECT_EQ(form.items("Combo48"), QStringList{"Luvas"});
    EXPECT_EQ(form.items("Combo52"), QStringList{"Operadora"});
    EXPECT_TRUE(form.items("Combo59(12)").isEmpty());
    EXPECT_FALSE(form.isModified());
}
