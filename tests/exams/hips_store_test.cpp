// Loading and saving the hips screen: every column of cap83 and the seven
// apply states. Case files and older databases: exam_columns_test.
#include "hips_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;

namespace {

// Dereferences the pointer from exams::hips::screen() directly, so every test here assumes the
// hips screen exists.
const forms::Screen& screen() {
    return *exams::hips::screen();
}

// The stored format of the module, as the case file names it.
QStringList expectedColumns() {
    // The fifteen single columns plus 48 photo and place columns, 12 qq, 9 cf, 21 test columns and
    // 5 alteration columns give the 110 checked below.
    QStringList c{"inspequadril",
                  "inspequadrildigi",
                  "palpaquadril",
                  "palpaquadrildigi",
                  "moviquadril",
                  "lesaoquadril",
                  "maislesaoquadril",
                  "funcionalquadril",
                  "descrilesaoquadril",
                  "espq1",
                  "espq2",
                  "maistestequadril",
                  "neuquadril",
                  "neuquadrildigi",
                  "resulteste34digi"};
    // Each of the 24 photo slots has a picture column and a place column, so this loop adds 48.
    for (int i = 1; i <= 24; ++i)
        c << QStringLiteral("fotoquadril%1").arg(i) << QStringLiteral("localquadril%1").arg(i);
    for (int i = 1; i <= 12; ++i)
        c << QStringLiteral("qq%1").arg(i);
    for (int i = 1; i <= 9; ++i)
        c << QStringLiteral("cf%1").arg(i);
    // Tests 28 to 34 are seven tests, each with an apply state, a description and a result, so
    // this loop adds 21 columns.
    for (int i = 28; i <= 34; ++i)
        c << QStringLiteral("aplicar%1").arg(i) << QStringLiteral("teste%1").arg(i)
          << QStringLiteral("resulteste%1").arg(i);
    // Only tests 28 to 32 have an alteration column, so 33 and 34 have none.
    for (int i = 28; i <= 32; ++i)
        c << QStringLiteral("alterquadril%1").arg(i);
    return c;
}

// The special tests come first, followed by the motor test and then the sensitive test, so each
// apply state of the screen is covered once.
std::vector<exams::SpecialTest> allTests() {
    std::vector<exams::SpecialTest> tests = exams::hips::specialTests();
    tests.push_back(exams::hips::motorTests());
    tests.push_back(exams::hips::sensitiveTests());
    return tests;
}

} // namespace

TEST(HipsStore, ColumnsOfTheStoredFormat) {
    QStringList columns = columnNames(screen());
    // removeDuplicates returns how many entries it dropped, so 0 means the screen binds each
    // column once; it runs before sorting because it changes the list.
    EXPECT_EQ(columns.removeDuplicates(), 0);
    QStringList expected = expectedColumns();
    // Both lists are sorted so the comparison ignores the order in which controls and columns were
    // declared.
    columns.sort();
    expected.sort();
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(columns.size(), 110);
    EXPECT_TRUE(screen().duplicates().isEmpty()) << screen().duplicates().join(",").toStdString();

    // All in cap83; checks and apply states as numbers.
    testing_support::TempDatabase t;
    // Asserted because the loops below dereference the table.
    const store::TableDef* cap83 = t.db->schema().table("cap83");
    ASSERT_TRUE(cap83);
    for (const QString& c : columns)
        EXPECT_TRUE(cap83->column(c)) << c.toStdString();
    // These five are checked for the Integer kind; check boxes and apply states are stored as
    // numbers, not text.
    for (const char* number : {"aplicar28", "aplicar33", "aplicar34", "qq12", "cf9"})
        EXPECT_EQ(cap83->column(number)->kind, store::Kind::Integer) << number;
    // No hips column may also exist in the neighbouring tables cap8 and cap82, so the load cannot
    // read it from the wrong table.
    for (const char* elsewhere : {"cap8", "cap82"})
        for (const QString& c : columns)
            EXPECT_FALSE(t.db->schema().table(elsewhere)->column(c))
                << elsewhere << " " << c.toStdString();
}

// Every column goes through the screen and back unchanged.
TEST(HipsStore, EveryColumnRoundTrips) {
    HipsFixture f;
    // sampleRow gives one value per bound column, which is why the size matches the 110 columns
    // above.
    store::Row written = sampleRow(screen());
    EXPECT_EQ(written.size(), 110);
    // A value made only of a space must come back as a space, not trimmed to an empty string.
    written["neuquadril"] = store::Value(QStringLiteral(" ")); // the single-space entry
    f.storeHips(written);

    // Opening loads the stored row into the form; unloading writes the form back, so the row read
    // afterwards has passed through the controls.
    f.hips();
    ASSERT_TRUE(f.forms.unload(hipsCheck).ok());
    const store::Row back = f.storedHips();
    // Values are compared as text so that integer columns and text columns are checked the same
    // way.
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_EQ(back.value(it.key()).text(), it.value().text()) << it.key().toStdString();
}

// A new case: "Parte 1", lists empty, tests unanswered, default descriptions;
// closing stores them.
TEST(HipsStore, NewCaseOpensEmptyAndStoresTheDefaults) {
    HipsFixture f;
    forms::Form& form = f.hips();
    EXPECT_TRUE(form.isChosen(exams::names::partOption(1)));
    for (const char* list : {"Combo1", "Combo3", "Combo2", "Combo10", "Combo8", "Combo7", "Combo5",
                             "Combo6", "Combo13"})
        EXPECT_EQ(form.text(list), "") << list;
    // Each test of a new case starts unanswered, which is apply state 2.
    for (const exams::SpecialTest& t : allTests())
        EXPECT_EQ(exams::applyState(form, t), 2) << t.caption.toStdString();
    // Closing stores the defaults even though nothing was edited.
    ASSERT_TRUE(f.forms.unload(hipsCheck).ok());
    const store::Row row = f.storedHips();
    for (const exams::SpecialTest& t : allTests()) {
        EXPECT_EQ(row[QStringLiteral("aplicar%1").arg(t.number)].integer(), 2);
        EXPECT_FALSE(row[QStringLiteral("teste%1").arg(t.number)].text().isEmpty());
    }
    // The first special test's default description lands in teste28, matching the column numbering
    // from 28.
    EXPECT_EQ(row["teste28"].text(), exams::hips::specialTests().front().reportText);
}

// What the expert enters survives closing and reopening, hidden parts too.
TEST(HipsStore, EditsSurviveReopening) {
    HipsFixture f;
    {
        forms::Form& form = f.hips();
        form.setText("Combo2", exams::limitedMovements);
        form.setChecked("Check2", true);  // right Flexão
        form.setChecked("Check13", true); // left Abdução
        form.setText("Text1(1)", "Crepitação.");
        // Returning Combo2 to its first entry hides the movement frame but keeps the checks, which
        // the reopened form and qq2 and qq10 confirm.
        form.setText("Combo2", form.items("Combo2").first()); // hides, keeps
        form.setText("Combo10", "Observou-se as seguintes limitações:");
        form.setChecked("Check21", true);
        form.setText("Combo8", form.items("Combo8").last());
        form.setText("Text1(9)", "Prótese total de quadril bilateral");
        // Choosing Sim for the sensitive tests is what stores aplicar34 as 1 below.
        form.choose("Option25"); // sensitive tests: Sim
        form.setText("Combo6", "Digitação livre");
        form.setText("Text1(7)", "Hipoestesia em L3 à direita.");
        form.setText("campo(21)", "/fotos/dermatomos.jpg");
        // Choosing Sim for Ober is what stores aplicar31 as 1, and Text6 is stored as
        // alterquadril31.
        form.choose("Option17"); // Ober: Sim
        form.setText("Text6", "Trato iliotibial tenso.");
    }
    ASSERT_TRUE(f.forms.unload(hipsCheck).ok());
    EXPECT_FALSE(f.forms.isLoaded(hipsCheck));

    forms::Form& again = f.hips();
    EXPECT_TRUE(again.checked("Check2"));
    EXPECT_TRUE(again.checked("Check13"));
    EXPECT_FALSE(again.isVisible(exams::names::movementFrame("Combo2")));
    EXPECT_EQ(again.text("Text1(1)"), "Crepitação.");
    EXPECT_TRUE(again.isVisible("Limitacoes[Combo10]"));
    EXPECT_TRUE(again.checked("Check21"));
    EXPECT_TRUE(again.isVisible("Text1(9)"));
    EXPECT_TRUE(again.isVisible("Text1(7)"));
    EXPECT_EQ(again.text("Text1(7)"), "Hipoestesia em L3 à direita.");
    EXPECT_TRUE(again.isChosen("Option17"));
    EXPECT_EQ(again.text("Text6"), "Trato iliotibial tenso.");
    // Loading stored values must not mark the form as modified.
    EXPECT_FALSE(again.isModified());
    const store::Row row = f.storedHips();
    EXPECT_EQ(row["qq2"].integer(), 1);
    EXPECT_EQ(row["qq10"].integer(), 1); // Check13 is the left Abdução
    EXPECT_EQ(row["cf9"].integer(), 1);
    EXPECT_EQ(row["localquadril23"].text(), "/fotos/dermatomos.jpg");
    EXPECT_EQ(row["resulteste34digi"].text(), "Hipoestesia em L3 à direita.");
    EXPECT_EQ(row["alterquadril31"].text(), "Trato iliotibial tenso.");
    EXPECT_EQ(row["aplicar31"].integer(), 1);
    EXPECT_EQ(row["aplicar34"].integer(), 1);
}

// One way a stored apply state can be read back, with the state and visibility it must produce.
struct ApplyCase {
    const char* name;
    store::Value stored;
    int state;    // after loading
    bool details; // description, result, figure and photos shown
};

// The seven apply states: the odd-numbered tests hold the case's value, the
// others were never stored.
TEST(HipsStore, ApplyStatesAreRestored) {
    // Only 0, 1 and 2 are kept; a missing value or any other number, such as 7, loads as
    // unanswered (2), and only Sim shows the details.
    const std::vector<ApplyCase> cases{
        {"Sim", store::Value(1), 1, true},
        {"Não", store::Value(0), 0, false},
        {"unanswered", store::Value(2), 2, false},
        {"never stored", store::Value(), 2, false},
        {"anything else", store::Value(7), 2, false},
    };
    for (const ApplyCase& c : cases) {
        HipsFixture f;
        store::Row row;
        // Only odd-numbered tests receive the case's value, so even-numbered ones check that an
        // absent column also loads as 2.
        for (const exams::SpecialTest& t : allTests())
            if (t.number % 2 == 1 && !c.stored.isNull())
                row.insert(QStringLiteral("aplicar%1").arg(t.number), c.stored);
        // In the never-stored case the row stays empty and nothing is stored, so the screen opens
        // with no saved row at all.
        if (!row.isEmpty())
            f.storeHips(row);
        forms::Form& form = f.hips();
        for (const exams::SpecialTest& t : allTests()) {
            const bool stored = t.number % 2 == 1;
            EXPECT_EQ(exams::applyState(form, t), stored ? c.state : 2)
                << c.name << " " << t.caption.toStdString();
            EXPECT_EQ(form.isVisible(exams::names::testDetails(t.number)), stored && c.details)
                << c.name << " " << t.caption.toStdString();
        }
        ASSERT_TRUE(f.forms.unload(hipsCheck).ok());
        const store::Row back = f.storedHips();
        // After closing, the normalised state is what gets stored: 7 and a missing value are both
        // written back as 2.
        for (const exams::SpecialTest& t : allTests())
            EXPECT_EQ(back[QStringLiteral("aplicar%1").arg(t.number)].integer(),
                      t.number % 2 == 1 ? c.state : 2)
                << c.name << " " << t.caption.toStdString();
    }
}
