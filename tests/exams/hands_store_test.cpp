// Loading and saving the hands screen: every column and the apply states.
// Case files and older databases: exam_columns_test.
#include "hands_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;

namespace {

// Dereferences the shared hands screen definition, so every test below inspects the same screen
// object.
const forms::Screen& screen() {
    return *exams::hands::screen();
}

// The stored format of the module, as the case file names it.
QStringList expectedColumns() {
    // Twenty named columns, then numbered groups: 20 + 48 photo columns + 16 checkboxes + 12 test
    // columns = 96, the count checked in the first test.
    QStringList c{
        "inspecaomao", "inspecaodigitarmao", "descrimao", "movimao",        "lesaomovimao",
        "palpamao",    "palpadigitarmao",    "forcamao",  "concluforcamao", "digiforcamao",
        "neumao",      "neudigitarmao",      "neuresul",  "neuresuldigi",   "resulmao2",
        "sensimao",    "sensidigimao",       "tempmao",   "tempdigimao",    "maistestemao"};
    // Each of the 24 photo slots has a caption and a path column, giving fotomao1, localmao1, …,
    // fotomao24, localmao24.
    for (int i = 1; i <= 24; ++i)
        c << QStringLiteral("fotomao%1").arg(i) << QStringLiteral("localmao%1").arg(i);
    for (int i = 1; i <= 16; ++i)
        c << QStringLiteral("che%1").arg(i);
    // Each of the four special tests stores three columns: whether it applies, its text and its
    // result.
    for (int i = 1; i <= 4; ++i)
        c << QStringLiteral("aplicar%1").arg(i) << QStringLiteral("teste%1").arg(i)
          << QStringLiteral("resulteste%1").arg(i);
    return c;
}

} // namespace

TEST(HandsStore, ColumnsOfTheStoredFormat) {
    QStringList columns = columnNames(screen());
    // removeDuplicates returns how many entries it dropped, so zero means no two controls write
    // the same column and the list is unchanged for the comparison.
    EXPECT_EQ(columns.removeDuplicates(), 0);
    QStringList expected = expectedColumns();
    // Both lists are sorted so the comparison ignores the order in which the screen declares its
    // controls.
    columns.sort();
    expected.sort();
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(columns.size(), 96);
    // The joined names are streamed only on failure, to show which columns clash.
    EXPECT_TRUE(screen().duplicates().isEmpty()) << screen().duplicates().join(",").toStdString();

    // In cap8 beside the shoulders' columns, none shared with them.
    testing_support::TempDatabase t;
    // The temporary database builds its schema, and the hands columns must all be in table cap8.
    const store::TableDef* cap8 = t.db->schema().table("cap8");
    ASSERT_TRUE(cap8);
    for (const QString& c : columns)
        EXPECT_TRUE(cap8->column(c)) << c.toStdString();
    EXPECT_EQ(cap8->column("aplicar1")->kind, store::Kind::Integer);
    EXPECT_EQ(cap8->column("che16")->kind, store::Kind::Integer);
    // The shoulders also store in cap8, so any name shared with them would overwrite the other
    // screen's data.
    for (const auto& c : exams::shoulders::screen()->columns())
        EXPECT_FALSE(columns.contains(c.name)) << c.name.toStdString();
}

// Every column goes through the screen and back unchanged.
TEST(HandsStore, EveryColumnRoundTrips) {
    HandsFixture f;
    const store::Row written = sampleRow(screen());
    EXPECT_EQ(written.size(), 96);
    f.store(written);

    // Loading builds the form from the stored row; the reference is not needed, only the load
    // before the unload.
    f.hands();
    // Unloading writes the form back to the row, and the comparison below is meaningless if that
    // fails, hence ASSERT.
    ASSERT_TRUE(f.forms.unload(handsCheck).ok());
    const store::Row back = f.stored();
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_EQ(back.value(it.key()).text(), it.value().text()) << it.key().toStdString();
}

// What the expert enters survives closing and reopening, hidden parts too.
TEST(HandsStore, EditsSurviveReopening) {
    HandsFixture f;
    {
        // The block keeps the form reference from being used after the unload below, which drops
        // the loaded form.
        forms::Form& form = f.hands();
        form.setText("Combo2", exams::limitedMovements);
        form.setChecked("Check3", true);
        form.setChecked("Check9", true);
        form.setText("Text1(2)", "Dor à pronação.");
        // Choosing the first item hides the movement frame, but the ticked boxes and Text1(2) keep
        // their values and are saved, as the checks after reopening show.
        form.setText("Combo2", form.items("Combo2").first()); // hides, keeps
        form.setText("Combo4", exams::hands::strengthGrades().at(3));
        form.setText("Text1(5)", "Dinamômetro de Jamar.");
        form.setText("Combo5", "Digitação livre");
        form.setText("Text1(8)", "Flexor profundo do 2º dedo ausente.");
        form.setText("Combo7", "Positivo");
        form.setText("campo(27)", "Monofilamentos");
        form.setText("campo(25)", "/fotos/sensibilidade.jpg");
        // Choosing Option9 answers Filkenstein with Sim, which is stored as aplicar3 = 1.
        form.choose("Option9"); // Filkenstein: Sim
        form.setText("Combo11", "Positivo bilateral");
        form.setText("campo(35)", "/fotos/filkenstein.jpg");
        form.setText("Text2", "Outro teste.");
    }
    ASSERT_TRUE(f.forms.unload(handsCheck).ok());
    EXPECT_FALSE(f.forms.isLoaded(handsCheck));

    // The form was unloaded, so this reloads it from the saved row.
    forms::Form& again = f.hands();
    EXPECT_TRUE(again.checked("Check3"));
    EXPECT_TRUE(again.checked("Check9"));
    EXPECT_EQ(again.text("Text1(2)"), "Dor à pronação.");
    EXPECT_FALSE(again.isVisible(exams::names::movementFrame("Combo2")));
    EXPECT_EQ(again.text("Combo4"), exams::hands::strengthGrades().at(3));
    EXPECT_EQ(again.text("Text1(5)"), "Dinamômetro de Jamar.");
    EXPECT_EQ(again.text("Combo5"), "Digitação livre");
    EXPECT_TRUE(again.isVisible("Text1(8)"));
    EXPECT_EQ(again.text("Text1(8)"), "Flexor profundo do 2º dedo ausente.");
    EXPECT_EQ(again.text("Combo7"), "Positivo");
    EXPECT_EQ(again.text("campo(27)"), "Monofilamentos");
    EXPECT_EQ(again.text("campo(25)"), "/fotos/sensibilidade.jpg");
    EXPECT_TRUE(again.isChosen("Option9"));
    EXPECT_EQ(again.text("Combo11"), "Positivo bilateral");
    EXPECT_EQ(again.text("campo(35)"), "/fotos/filkenstein.jpg");
    EXPECT_EQ(again.text("Text2"), "Outro teste.");
    // Loading stored values must not count as an edit.
    EXPECT_FALSE(again.isModified());
    const store::Row row = f.stored();
    EXPECT_EQ(row["che3"].integer(), 1);
    EXPECT_EQ(row["che16"].integer(), 1); // Check9 is the left Movimentos de Pinça
    // campo(25) is stored in localmao13 and campo(35) in localmao22.
    EXPECT_EQ(row["localmao13"].text(), "/fotos/sensibilidade.jpg");
    EXPECT_EQ(row["localmao22"].text(), "/fotos/filkenstein.jpg");
    EXPECT_EQ(row["aplicar3"].integer(), 1);
}

// One stored apply value, the state it must load as, and whether the test's details are then
// visible.
struct ApplyCase {
    const char* name;
    store::Value stored;
    int state;    // after loading
    bool details; // description, result, figure and photos shown
};

TEST(HandsStore, ApplyStatesAreRestored) {
    // Only 1 loads as Sim with details shown; 0 loads as Não; 2, a null value and any other number
    // such as -1 all load as unanswered (2).
    const std::vector<ApplyCase> cases{
        {"Sim", store::Value(1), 1, true},
        {"Não", store::Value(0), 0, false},
        {"unanswered", store::Value(2), 2, false},
        {"never stored", store::Value(), 2, false},
        {"anything else", store::Value(-1), 2, false},
    };
    // Phalen and Filkenstein hold the case's value; Tinel and Durkan were never stored.
    const auto& tests = exams::hands::specialTests();
    for (const ApplyCase& c : cases) {
        HandsFixture f;
        // For the null case nothing is stored, so the row lacks both columns.
        if (!c.stored.isNull())
            f.store({{"aplicar1", c.stored}, {"aplicar3", c.stored}});
        forms::Form& form = f.hands();
        for (const exams::SpecialTest& t : tests) {
            // Tests 1 and 3 get the case's value; tests 2 and 4 have nothing stored and must load
            // as 2. For "anything else", all four load as 2.
            const bool stored = t.number % 2 == 1;
            EXPECT_EQ(exams::applyState(form, t), stored ? c.state : 2)
                << c.name << " " << t.caption.toStdString();
            EXPECT_EQ(form.isVisible(exams::names::testDetails(t.number)), stored && c.details)
                << c.name << " " << t.caption.toStdString();
        }
        ASSERT_TRUE(f.forms.unload(handsCheck).ok());
        const store::Row row = f.stored();
        // Saving writes the loaded state, so a stored -1 comes back as 2, and the never-stored
        // aplicar2 and aplicar4 are written as 2.
        EXPECT_EQ(row["aplicar1"].integer(), c.state) << c.name;
        EXPECT_EQ(row["aplicar2"].integer(), 2) << c.name;
        EXPECT_EQ(row["aplicar3"].integer(), c.state) << c.name;
        EXPECT_EQ(row["aplicar4"].integer(), 2) << c.name;
    }
}

TEST(HandsStore, DescriptionsStartWithTheFixedWording) {
    HandsFixture f;
    forms::Form& form = f.hands();
    // With nothing stored, each description box opens holding the test's fixed report wording.
    for (const exams::SpecialTest& t : exams::hands::specialTests())
        EXPECT_EQ(form.text(t.description), t.reportText) << t.caption.toStdString();
}
