// Loading and saving the mental-disorders screen: every column of cap82 and
// the method template of a new case. Case files and older databases:
// exam_columns_test.
#include "mental_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace mental = exams::mental_disorders;

namespace {

const forms::Screen& screen() {
    return *mental::screen();
}

// The stored format of the module, as the case file names it.
QStringList expectedColumns() {
    QStringList c{"mental",       "mentaldigi",  "sintomamental", "fotomental1",
                  "localmental1", "fotomental2", "localmental2"};
    for (int i = 1; i <= 21; ++i)
        c << QStringLiteral("cm%1").arg(i);
    for (int i = 1; i <= 8; ++i)
        c << QStringLiteral("s%1").arg(i);
    return c;
}

} // namespace

TEST(MentalStore, ColumnsOfTheStoredFormat) {
    QStringList columns = columnNames(screen());
    EXPECT_EQ(columns.removeDuplicates(), 0);
    QStringList expected = expectedColumns();
    columns.sort();
    expected.sort();
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(columns.size(), 36);
    EXPECT_TRUE(screen().duplicates().isEmpty()) << screen().duplicates().join(",").toStdString();

    // All in cap82, the symptoms as numbers, none shared with another module.
    testing_support::TempDatabase t;
    const store::TableDef* cap82 = t.db->schema().table("cap82");
    ASSERT_TRUE(cap82);
    for (const QString& c : columns)
        EXPECT_TRUE(cap82->column(c)) << c.toStdString();
    for (int i = 1; i <= 21; ++i)
        EXPECT_EQ(cap82->column(QStringLiteral("cm%1").arg(i))->kind, store::Kind::Integer) << i;
    for (const char* text : {"mental", "s1", "s8", "localmental2"})
        EXPECT_EQ(cap82->column(text)->kind, store::Kind::Text) << text;
    for (const char* elsewhere : {"cap8", "cap83"})
        for (const QString& c : columns)
            EXPECT_FALSE(t.db->schema().table(elsewhere)->column(c))
                << elsewhere << " " << c.toStdString();
    for (const auto& [table, defs] : exams::examColumns()) {
        QStringList names;
        for (const store::ColumnDef& d : defs)
            names << d.name;
        EXPECT_EQ(names.removeDuplicates(), 0) << table.toStdString();
    }
}

// Every column goes through the screen and back unchanged.
TEST(MentalStore, EveryColumnRoundTrips) {
    MentalFixture f;
    store::Row written = sampleRow(screen());
    EXPECT_EQ(written.size(), 36);
    written["s2"] = store::Value(QStringLiteral("14 meses")); // typed into an editable list
    f.storeMental(written);

    f.mental();
    ASSERT_TRUE(f.forms.unload(mentalCheck).ok());
    const store::Row back = f.storedMental();
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_EQ(back.value(it.key()).text(), it.value().text()) << it.key().toStdString();
}

// A new case: the first page, lists empty, the method template in the box;
// closing stores them.
TEST(MentalStore, NewCaseOpensWithTheTemplate) {
    MentalFixture f;
    forms::Form& form = f.mental();
    EXPECT_TRUE(form.isVisible(exams::names::partPage(1)));
    EXPECT_FALSE(form.isVisible(exams::names::partPage(2)));
    EXPECT_EQ(form.text("Text1(0)"), mental::methodTemplate());
    for (const char* list : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo9"})
        EXPECT_EQ(form.text(list), "") << list;
    EXPECT_FALSE(form.isModified());
    ASSERT_TRUE(f.forms.unload(mentalCheck).ok());
    const store::Row row = f.storedMental();
    EXPECT_EQ(row["mentaldigi"].text(), mental::methodTemplate());
    EXPECT_EQ(row["cm1"].integer(), 0);
    EXPECT_EQ(row["cm21"].integer(), 0);
    EXPECT_EQ(row["s8"].text(), "");
}

// A case without its cap82 row opens with the template and stores nothing.
TEST(MentalStore, CaseWithoutItsRow) {
    MentalFixture f;
    ASSERT_TRUE(f.t.db->remove("cap82", caseKey).ok());
    forms::Form& form = f.mental();
    EXPECT_EQ(form.text("Text1(0)"), mental::methodTemplate());
    form.setText("Combo1", "Digitação livre");
    f.forms.unload(mentalCheck);
    const auto row = f.t.db->seek("cap82", caseKey);
    ASSERT_TRUE(row.ok());
    EXPECT_FALSE(row->has_value());
}

// What the expert enters survives closing and reopening; the stored choices
// show and hide as choosing them does.
TEST(MentalStore, EditsSurviveReopening) {
    MentalFixture f;
    {
        forms::Form& form = f.mental();
        form.setText("Combo1", "Digitação livre");
        form.setText("Text1(0)", "Periciando vigil, orientado, humor deprimido.");
        form.setText("Combo2", mental::symptomsPresent);
        form.setChecked("Check2", true);
        form.setChecked("Check17", true);
        form.click(mental::continueButton);
        form.setText("Combo6", "Tratamento medicamentoso");
        form.setText("Combo7", "Uso de benzodiazepínicos"); // typed
        form.setText("Combo9", "Moderado");
        form.setText("campo(107)", "Entrevista");
        form.setText("campo(110)", "/fotos/entrevista.jpg");
        form.setText("Text1(1)", "Sem ideação suicida atual.");
    }
    ASSERT_TRUE(f.forms.unload(mentalCheck).ok());
    EXPECT_FALSE(f.forms.isLoaded(mentalCheck));

    forms::Form& again = f.mental();
    EXPECT_TRUE(again.isVisible(exams::names::partPage(1))); // opens on the first page
    EXPECT_TRUE(again.isShown("Text1(0)"));
    EXPECT_EQ(again.text("Text1(0)"), "Periciando vigil, orientado, humor deprimido.");
    EXPECT_TRUE(again.isShown("Check1"));
    EXPECT_TRUE(again.checked("Check2"));
    EXPECT_TRUE(again.checked("Check17"));
    EXPECT_FALSE(again.checked("Check1"));
    EXPECT_EQ(again.text("Combo7"), QStringLiteral("Uso de benzodiazepínicos"));
    EXPECT_EQ(again.text("Text1(1)"), QStringLiteral("Sem ideação suicida atual."));
    EXPECT_FALSE(again.isModified());
    const store::Row row = f.storedMental();
    EXPECT_EQ(row["mental"].text(), QStringLiteral("Digitação livre"));
    EXPECT_EQ(row["sintomamental"].text(), mental::symptomsPresent);
    EXPECT_EQ(row["cm2"].integer(), 1);
    EXPECT_EQ(row["cm17"].integer(), 1);
    EXPECT_EQ(row["cm3"].integer(), 0);
    EXPECT_EQ(row["s4"].text(), "Tratamento medicamentoso");
    EXPECT_EQ(row["s5"].text(), QStringLiteral("Uso de benzodiazepínicos"));
    EXPECT_EQ(row["s7"].text(), "Moderado");
    EXPECT_EQ(row["fotomental1"].text(), "Entrevista");
    EXPECT_EQ(row["localmental2"].text(), "/fotos/entrevista.jpg");
    EXPECT_EQ(row["s8"].text(), QStringLiteral("Sem ideação suicida atual."));
}
