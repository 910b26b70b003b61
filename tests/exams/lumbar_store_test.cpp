// Loading and saving the lumbar-spine screen over its two rows: every column
// and the apply states. Case files and older databases: exam_columns_test.
#include "lumbar_fixture.h"

#include "exams/exam_conventions.h"
#include "exams/hands.h"

using namespace exams_tests;

namespace {

// Every helper and test in this file reads the lumbar screen through this reference, so all of
// them see the same column set.
const forms::Screen& screen() {
    return *exams::lumbar::screen();
}
// columnsIn and sampleRows both call tableOf on this with "cap8" as the second argument, so they
// split columns between the two tables in the same way.
const exams::ExamScreen& exam() {
    return exams::lumbar::examScreen();
}

// The stored format of the module, table by table, as the case file names it.
QStringList expectedCap8() {
    // The ten named columns, the 17 photo/place pairs (34), co1 to co6 (6) and three columns for
    // each of tests 11 and 12 (6) give 56 columns for cap8.
    QStringList c{"inspecaocoluna",  "inspecaodigitarcoluna", "descricoluna",
                  "movicoluna",      "descrilesaocoluna",     "palpacoluna",
                  "palpadigicoluna", "lesaopalpacoluna",      "sensicoluna",
                  "sensidigicoluna"};
    for (int i = 1; i <= 17; ++i)
        c << QStringLiteral("fotocoluna%1").arg(i) << QStringLiteral("localcoluna%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        c << QStringLiteral("co%1").arg(i);
    for (int i = 11; i <= 12; ++i)
        c << QStringLiteral("aplicar%1").arg(i) << QStringLiteral("teste%1").arg(i)
          << QStringLiteral("resulteste%1").arg(i);
    return c;
}
// This gives 1 + 4 pairs (8) + three columns for each of tests 13 and 14 (6) = 15 columns for
// cap82, so 71 columns across the two tables.
QStringList expectedCap82() {
    QStringList c{"maistestecoluna"};
    for (int i = 18; i <= 21; ++i)
        c << QStringLiteral("fotocoluna%1").arg(i) << QStringLiteral("localcoluna%1").arg(i);
    for (int i = 13; i <= 14; ++i)
        c << QStringLiteral("aplicar%1").arg(i) << QStringLiteral("teste%1").arg(i)
          << QStringLiteral("resulteste%1").arg(i);
    return c;
}

// The columns are sorted so the comparison with sorted(expected…) does not depend on the order in
// which the screen declares them.
QStringList columnsIn(const QString& table) {
    QStringList columns;
    for (const auto& c : screen().columns())
        if (exam().tableOf(c.name, "cap8") == table)
            columns << c.name;
    columns.sort();
    return columns;
}

QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

// Sample rows for cap8 and cap82.
std::map<QString, store::Row> sampleRows() {
    std::map<QString, store::Row> rows;
    // Each control with a column gets its own sample index, so every column receives a different
    // value and a column read into its neighbour's place would show up.
    int i = 0;
    // Controls without a column are skipped, and each remaining column goes into the row of the
    // table tableOf gives it.
    for (const forms::Control& c : screen().controls())
        if (!c.column.isEmpty())
            rows[exam().tableOf(c.column, "cap8")].insert(c.column, sampleValue(c, i++));
    return rows;
}

} // namespace

TEST(LumbarStore, ColumnsOfTheStoredFormatInBothTables) {
    // If two controls claimed one column they would overwrite each other when saved, and the
    // failure message lists those columns.
    EXPECT_TRUE(screen().duplicates().isEmpty()) << screen().duplicates().join(",").toStdString();
    EXPECT_EQ(columnsIn("cap8"), sorted(expectedCap8()));
    EXPECT_EQ(columnsIn("cap82"), sorted(expectedCap82()));
    // 56 + 15 = 71 must equal the screen's column count, so no column falls outside the two
    // expected lists.
    EXPECT_EQ(expectedCap8().size() + expectedCap82().size(), int(screen().columns().size()));

    // The schema of a fresh temporary database must already define every expected column in its
    // table.
    testing_support::TempDatabase t;
    for (const auto& [table, columns] : {std::pair{QString("cap8"), expectedCap8()},
                                         std::pair{QString("cap82"), expectedCap82()}}) {
        const store::TableDef* def = t.db->schema().table(table);
        ASSERT_TRUE(def);
        for (const QString& c : columns)
            EXPECT_TRUE(def->column(c)) << table.toStdString() << " " << c.toStdString();
    }
    // These three columns must be stored as integers, not text.
    EXPECT_EQ(t.db->schema().table("cap8")->column("co6")->kind, store::Kind::Integer);
    EXPECT_EQ(t.db->schema().table("cap8")->column("aplicar11")->kind, store::Kind::Integer);
    EXPECT_EQ(t.db->schema().table("cap82")->column("aplicar14")->kind, store::Kind::Integer);
    // None shared with the other modules of cap8.
    for (const forms::Screen* other : {exams::hands::screen(), exams::shoulders::screen()})
        for (const auto& c : other->columns())
            EXPECT_FALSE(expectedCap8().contains(c.name)) << c.name.toStdString();
}

// Every column goes through the screen and back unchanged, each to its row.
TEST(LumbarStore, EveryColumnRoundTrips) {
    // Both rows are written before lumbar() loads the form, so the values reach the screen only
    // through loading.
    LumbarFixture f;
    auto written = sampleRows();
    // Exactly two groups means tableOf placed every column in cap8 or cap82.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written["cap8"].size(), expectedCap8().size());
    EXPECT_EQ(written["cap82"].size(), expectedCap82().size());
    f.store(written["cap8"]);
    f.store82(written["cap82"]);

    f.lumbar();
    // Unloading writes the screen back to both rows. Comparing text then checks every column
    // against the value that was loaded into it.
    ASSERT_TRUE(f.forms.unload(lumbarCheck).ok());
    const std::map<QString, store::Row> back{{"cap8", f.stored()}, {"cap82", f.stored82()}};
    for (const auto& [table, row] : written)
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            EXPECT_EQ(back.at(table).value(it.key()).text(), it.value().text())
                << table.toStdString() << " " << it.key().toStdString();
}

// What the expert enters survives closing and reopening, hidden parts too.
TEST(LumbarStore, EditsSurviveReopening) {
    // The scope ends the use of the form reference before unload removes the form.
    LumbarFixture f;
    {
        forms::Form& form = f.lumbar();
        form.setText("Combo1", "Digitação livre");
        form.setText("Text1(0)", "Escoliose lombar de convexidade à direita.");
        form.setText("Combo2", exams::limitedMovements);
        form.setChecked("Check2", true);
        form.setChecked("Check6", true);
        form.setText("Text1(2)", "Dor à flexão.");
        form.setText("campo(13)", "Rotação");
        form.setText("campo(15)", "/fotos/rotacao.jpg");
        form.setText("Combo2", form.items("Combo2").first()); // hides, keeps
        form.setText("Text1(3)", "Contratura paravertebral.");
        form.choose("Option19"); // Lasègue: Sim
        form.setText("Combo13", "Positivo bilateral");
        form.choose("Option18"); // lateral inclination: Não
        form.setText("campo(38)", "Inclinação");
        form.setText("campo(36)", "/fotos/inclinacao.jpg");
        form.setText("Text2", "Teste de Schober: 10 cm para 14 cm.");
    }
    ASSERT_TRUE(f.forms.unload(lumbarCheck).ok());
    // Once unloaded, the form is gone, so f.lumbar() below builds it again from the stored rows.
    EXPECT_FALSE(f.forms.isLoaded(lumbarCheck));

    forms::Form& again = f.lumbar();
    EXPECT_EQ(again.text("Combo1"), "Digitação livre");
    EXPECT_TRUE(again.isVisible("Text1(0)"));
    EXPECT_EQ(again.text("Text1(0)"), "Escoliose lombar de convexidade à direita.");
    EXPECT_TRUE(again.checked("Check2"));
    EXPECT_TRUE(again.checked("Check6"));
    EXPECT_FALSE(again.checked("Check1"));
    EXPECT_EQ(again.text("Text1(2)"), "Dor à flexão.");
    EXPECT_FALSE(again.isVisible(exams::names::movementFrame("Combo2")));
    EXPECT_EQ(again.text("campo(15)"), "/fotos/rotacao.jpg");
    EXPECT_EQ(again.text("Text1(3)"), "Contratura paravertebral.");
    EXPECT_TRUE(again.isChosen("Option19"));
    EXPECT_EQ(again.text("Combo13"), "Positivo bilateral");
    EXPECT_TRUE(again.isChosen("Option18"));
    EXPECT_EQ(again.text("campo(36)"), "/fotos/inclinacao.jpg");
    EXPECT_EQ(again.text("Text2"), "Teste de Schober: 10 cm para 14 cm.");
    // A form that has only just been loaded must not count as modified.
    EXPECT_FALSE(again.isModified());
    const store::Row cap8 = f.stored();
    // Checking Check2 and Check6 is expected to store 1 in co2 and co6.
    EXPECT_EQ(cap8["co2"].integer(), 1);
    EXPECT_EQ(cap8["co6"].integer(), 1);
    EXPECT_EQ(cap8["fotocoluna10"].text(), "Rotação");
    EXPECT_EQ(cap8["aplicar11"].integer(), 1);
    const store::Row cap82 = f.stored82();
    EXPECT_EQ(cap82["aplicar14"].integer(), 0);
    EXPECT_EQ(cap82["fotocoluna21"].text(), "Inclinação");
    EXPECT_EQ(cap82["localcoluna21"].text(), "/fotos/inclinacao.jpg");
    EXPECT_EQ(cap82["maistestecoluna"].text(), "Teste de Schober: 10 cm para 14 cm.");
}

// One loading scenario: the raw value placed in aplicar11 and aplicar13, the apply state expected
// after loading, and whether the test details are shown.
struct ApplyCase {
    const char* name;
    store::Value stored;
    int state;    // after loading
    bool details; // description, result, figure and photos shown
};

// The stored values 1 and 0 load as themselves. The value 2, a missing value and any other value
// such as 7 all load as 2 (unanswered). Details are shown only for 1.
TEST(LumbarStore, ApplyStatesAreRestoredFromBothRows) {
    const std::vector<ApplyCase> cases{
        {"Sim", store::Value(1), 1, true},
        {"Não", store::Value(0), 0, false},
        {"unanswered", store::Value(2), 2, false},
        {"never stored", store::Value(), 2, false},
        {"anything else", store::Value(7), 2, false},
    };
    // Lasègue (cap8) and Derrear-se (cap82) hold the case's value; Valsalva
    // and the lateral inclination were never stored.
    const auto& tests = exams::lumbar::specialTests();
    for (const ApplyCase& c : cases) {
        LumbarFixture f;
        // In the "never stored" case nothing is written, so loading finds no aplicar11 or
        // aplicar13 value.
        if (!c.stored.isNull()) {
            f.store({{"aplicar11", c.stored}});
            f.store82({{"aplicar13", c.stored}});
        }
        forms::Form& form = f.lumbar();
        for (const exams::SpecialTest& t : tests) {
            // Odd test numbers (11 in cap8, 13 in cap82) received the case's value. The even ones
            // (12, 14) must load as unanswered.
            const bool stored = t.number % 2 == 1;
            EXPECT_EQ(exams::applyState(form, t), stored ? c.state : 2)
                << c.name << " " << t.caption.toStdString();
            EXPECT_EQ(form.isVisible(exams::names::testDetails(t.number)), stored && c.details)
                << c.name << " " << t.caption.toStdString();
        }
        ASSERT_TRUE(f.forms.unload(lumbarCheck).ok());
        const store::Row cap8 = f.stored(), cap82 = f.stored82();
        // Saving writes back the loaded state, not the raw value: 7 and a missing value are both
        // stored as 2.
        EXPECT_EQ(cap8["aplicar11"].integer(), c.state) << c.name;
        EXPECT_EQ(cap8["aplicar12"].integer(), 2) << c.name;
        EXPECT_EQ(cap82["aplicar13"].integer(), c.state) << c.name;
        EXPECT_EQ(cap82["aplicar14"].integer(), 2) << c.name;
    }
}

// A new case opens with no answer and the default descriptions, and stores them.
TEST(LumbarStore, NewCaseStoresUnansweredTestsAndTheDefaultDescriptions) {
    // A new case opens on the first part of the screen with every list empty.
    LumbarFixture f;
    forms::Form& form = f.lumbar();
    EXPECT_TRUE(form.isChosen(exams::names::partOption(1)));
    for (const char* list : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo13", "Combo9"})
        EXPECT_EQ(form.text(list), "") << list;
    for (const exams::SpecialTest& t : exams::lumbar::specialTests())
        EXPECT_EQ(form.text(t.description), t.reportText) << t.caption.toStdString();
    ASSERT_TRUE(f.forms.unload(lumbarCheck).ok());
    const std::map<QString, store::Row> rows{{"cap8", f.stored()}, {"cap82", f.stored82()}};
    for (const exams::SpecialTest& t : exams::lumbar::specialTests()) {
        // Tests numbered up to 12 live in cap8 and the others in cap82, as in expectedCap8 and
        // expectedCap82.
        const store::Row& row = rows.at(t.number <= 12 ? "cap8" : "cap82");
        EXPECT_EQ(row[QStringLiteral("aplicar%1").arg(t.number)].integer(), 2);
        EXPECT_EQ(row[QStringLiteral("teste%1").arg(t.number)].text(), t.reportText);
    }
}

// A case without its rows opens empty, and closing it stores nothing.
TEST(LumbarStore, CaseWithoutItsRowsStoresNothing) {
    // No fixture is used here, so the temporary database holds no row for "Sem Linhas".
    testing_support::TempDatabase t;
    // The lambda gives the case key that the forms use to seek their rows.
    exams::ExamForms forms{t.db.get(), [] { return QStringLiteral("Sem Linhas"); }};
    forms::Form* form = forms.formFor(lumbarCheck);
    ASSERT_TRUE(form);
    form->setText("Text2", "Algo.");
    (void)forms.closeAll(); // the missing rows are not created
    for (const char* table : {"cap8", "cap82"}) {
        // seek succeeds but returns an empty optional: an edit on a case without rows must not
        // create either row.
        auto row = t.db->seek(table, "Sem Linhas");
        ASSERT_TRUE(row.ok());
        EXPECT_FALSE(row->has_value()) << table;
    }
}
