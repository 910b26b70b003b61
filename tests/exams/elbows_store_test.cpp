// Loading and saving the elbows screen: every column of its cap82 row, the
// apply states and an older file without cap82. Case files: exam_columns_test.
#include "elbows_fixture.h"

#include "app/case_schema.h"
#include "exams/exam_conventions.h"
#include "forms/record.h"
#include "store/case_tables.h"

using namespace exams_tests;

namespace {

// The elbows screen definition, dereferenced at each call.
const forms::Screen& screen() {
    return *exams::elbows::screen();
}

// The stored format: every column the screen keeps, and its control.
const std::vector<std::pair<const char*, const char*>> columnsAndControls{
    {"inspecoto", "Combo1"},       {"inspecotodigi", "Text1(0)"},  {"fotocoto1", "campo(107)"},
    {"localcoto1", "campo(109)"},  {"fotocoto2", "campo(108)"},    {"localcoto2", "campo(110)"},
    {"lesaocoto", "Text1(1)"},     {"palpacoto", "Combo3"},        {"palpacotodigi", "Text1(4)"},
    {"fotocoto3", "campo(16)"},    {"localcoto3", "campo(18)"},    {"fotocoto4", "campo(17)"},
    {"localcoto4", "campo(19)"},   {"lesaopalpacoto", "Text1(3)"}, {"movicoto", "Combo2"},
    {"movicotodigi", "Text1(2)"},  {"resulmovicoto", "Combo4"},    {"fotocoto5", "campo(4)"},
    {"localcoto5", "campo(6)"},    {"fotocoto6", "campo(5)"},      {"localcoto6", "campo(7)"},
    {"lesaomovicoto", "Text1(5)"}, {"teste15", "Text1(13)"},       {"resulteste15", "Combo13"},
    {"fotocoto7", "campo(40)"},    {"localcoto7", "campo(42)"},    {"fotocoto8", "campo(0)"},
    {"localcoto8", "campo(1)"},    {"teste16", "Text1(10)"},       {"resulteste16", "Combo9"},
    {"fotocoto9", "campo(31)"},    {"localcoto9", "campo(29)"},    {"fotocoto10", "campo(3)"},
    {"localcoto10", "campo(2)"},   {"maistestecoto", "Text2"}};

// A value for every stored control that differs from its default.
store::Value sample(const forms::Control& c, int i) {
    // Gives each control kind a value to round-trip; i varies the values so no two columns share
    // one.
    switch (c.kind) {
    case forms::Kind::Options:
        // i % 2 alternates 0 and 1, both different from 2, the unanswered state a missing value
        // loads as.
        return store::Value(i % 2); // apply states "Não" and "Sim" in turn
    case forms::Kind::FixedList:
        // Cycles through the list's own items as i grows.
        return store::Value(c.items.at(i % c.items.size()));
    default:
        // Names the column and index, so a value in the wrong column shows whose it is. It also
        // carries non-ASCII characters, which the round trip then checks.
        return store::Value(QStringLiteral("%1 — ção %2").arg(c.column).arg(i));
    }
}

} // namespace

TEST(ElbowsStore, ColumnsOfTheStoredFormat) {
    // The apply columns come from option groups rather than single controls, so they are added by
    // hand.
    QStringList expected{"aplicar15", "aplicar16"};
    for (const auto& [column, control] : columnsAndControls)
        expected << column;
    QStringList columns;
    for (const auto& c : screen().columns())
        columns << c.name;
    // removeDuplicates returns how many it dropped, so 0 means no column is claimed by two
    // controls.
    EXPECT_EQ(columns.removeDuplicates(), 0);
    columns.sort();
    expected.sort();
    EXPECT_EQ(columns, expected);
    // The screen's own duplicate report is joined into the failure message.
    EXPECT_TRUE(screen().duplicates().isEmpty()) << screen().duplicates().join(",").toStdString();

    // All in cap82, none in the shoulders' cap8.
    testing_support::TempDatabase t;
    // A fresh database built with the current schema.
    const store::TableDef* cap82 = t.db->schema().table("cap82");
    ASSERT_TRUE(cap82);
    for (const QString& c : columns) {
        EXPECT_TRUE(cap82->column(c)) << c.toStdString();
        EXPECT_FALSE(t.db->schema().table("cap8")->column(c)) << c.toStdString();
    }
    // Apply states are stored as integers, not text.
    EXPECT_EQ(cap82->column("aplicar15")->kind, store::Kind::Integer);
    EXPECT_EQ(cap82->column("aplicar16")->kind, store::Kind::Integer);
}

// Each control writes its own column.
TEST(ElbowsStore, ControlsWriteTheirColumns) {
    ElbowsFixture f;
    forms::Form& form = f.elbows();
    int i = 0;
    std::map<QString, QString> written;
    for (const auto& [column, control] : columnsAndControls) {
        const forms::Control& c = form.screen().at(control);
        // Fixed lists get one of their own items in turn. Other controls get text naming the
        // control, so a mix-up shows which control wrote where.
        const QString value = c.kind == forms::Kind::FixedList
                                  ? c.items.at(i++ % c.items.size())
                                  : QStringLiteral("valor de %1").arg(control);
        form.setText(control, value);
        written[column] = value;
    }
    // Unloading saves the Form into the stored row, which is then read back.
    ASSERT_TRUE(f.forms.unload(elbowsCheck).ok());
    const store::Row back = f.storedElbows();
    for (const auto& [column, value] : written)
        EXPECT_EQ(back.value(column).text(), value) << column.toStdString();
}

// Every column goes through the screen and back unchanged.
TEST(ElbowsStore, EveryColumnRoundTrips) {
    ElbowsFixture f;
    store::Row written;
    int i = 0;
    // Every control bound to a column gets a sample, the option groups included.
    for (const forms::Control& c : screen().controls())
        if (!c.column.isEmpty())
            written.insert(c.column, sample(c, i++));
    // The 35 listed columns plus aplicar15 and aplicar16 make 37.
    ASSERT_EQ(written.size(), qsizetype(columnsAndControls.size() + 2));
    f.storeElbows(written);

    // Loading the form reads the stored row, and the unload that follows writes it back.
    f.elbows();
    ASSERT_TRUE(f.forms.unload(elbowsCheck).ok());
    const store::Row back = f.storedElbows();
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_EQ(back.value(it.key()).text(), it.value().text()) << it.key().toStdString();
}

// What the expert enters survives closing and reopening, the hidden
// movements panel too.
TEST(ElbowsStore, EditsSurviveReopening) {
    ElbowsFixture f;
    {
        forms::Form& form = f.elbows();
        form.setText("Combo2", "Digitação livre");
        form.setText("Text1(2)", "Extensão dolorosa.");
        form.setText("Combo4", "Negativo esquerda");
        form.setText("campo(7)", "/fotos/flexao.jpg");
        form.setText("Text1(5)", "Crepitação.");
        // The standard sentence hides the movements panel, yet its values are kept and saved.
        form.setText("Combo2", elbowsNormalMovements); // hides, keeps
        // Option19 answers Cozen "Sim", and Option16 answers Mill "Não".
        form.choose("Option19");                       // Cozen: Sim
        form.setText("Combo13", "Positivo bilateral");
        form.choose("Option16"); // Mill: Não
    }
    ASSERT_TRUE(f.forms.unload(elbowsCheck).ok());
    EXPECT_FALSE(f.forms.isLoaded(elbowsCheck));

    forms::Form& again = f.elbows();
    EXPECT_EQ(again.text("Combo2"), elbowsNormalMovements);
    // The reopened screen hides the panel because the stored movements choice is the standard
    // sentence.
    EXPECT_FALSE(again.isVisible("Text1(2)"));
    EXPECT_FALSE(again.isVisible("Combo4"));
    EXPECT_EQ(again.text("Text1(2)"), "Extensão dolorosa.");
    EXPECT_EQ(again.text("Combo4"), "Negativo esquerda");
    EXPECT_EQ(again.text("campo(7)"), "/fotos/flexao.jpg");
    EXPECT_EQ(again.text("Text1(5)"), "Crepitação.");
    EXPECT_TRUE(again.isChosen("Option19"));
    EXPECT_TRUE(again.isVisible(exams::names::testDetails(15)));
    EXPECT_EQ(again.text("Combo13"), "Positivo bilateral");
    EXPECT_TRUE(again.isChosen("Option16"));
    EXPECT_FALSE(again.isVisible(exams::names::testDetails(16)));
    // A form freshly loaded from its row counts as unmodified.
    EXPECT_FALSE(again.isModified());

    // Stored with the movements typed, the panel opens with the screen.
    again.setText("Combo2", "Digitação livre");
    // The row is saved with typed movements and then reopened.
    ASSERT_TRUE(f.forms.unload(elbowsCheck).ok());
    forms::Form& typed = f.elbows();
    // Each panel control shows as soon as the screen loads.
    for (const char* panel : {"Text1(2)", "Combo4", "Text1(5)"})
        EXPECT_TRUE(typed.isVisible(panel)) << panel;
}

// One stored apply value and what loading it must give.
struct ApplyCase {
    const char* name;
    store::Value stored;
    int state;    // after loading
    bool details; // description, result, figure and photos shown
};

TEST(ElbowsStore, ApplyStatesAreRestored) {
    // Any stored value other than 0 or 1 loads as 2, null and -1 included.
    const std::vector<ApplyCase> cases{
        {"Sim", store::Value(1), 1, true},
        {"Não", store::Value(0), 0, false},
        {"unanswered", store::Value(2), 2, false},
        {"never stored", store::Value(), 2, false},
        {"anything else", store::Value(-1), 2, false},
    };
    const auto& tests = exams::elbows::specialTests();
    ASSERT_EQ(tests.size(), 2u);
    // Each case on one test; the other stays unanswered.
    ElbowsFixture f;
    // which picks one test and 1 - which the other; the two-test assertion above keeps that index
    // valid.
    for (size_t which = 0; which < tests.size(); ++which)
        for (const ApplyCase& c : cases) {
            const exams::SpecialTest& test = tests[which];
            const exams::SpecialTest& other = tests[1 - which];
            const QString column = QStringLiteral("aplicar%1").arg(test.number);
            // Only the case's own apply column is stored, so the other test loads as unanswered.
            f.replaceElbows({{column, c.stored}});
            forms::Form& form = f.elbows();
            EXPECT_EQ(exams::applyState(form, test), c.state) << c.name;
            EXPECT_EQ(form.isVisible(exams::names::testDetails(test.number)), c.details) << c.name;
            EXPECT_EQ(exams::applyState(form, other), 2) << c.name;

            ASSERT_TRUE(f.forms.unload(elbowsCheck).ok());
            // The saved value is the loaded state: -1 goes back as 2, and the other column, never
            // stored, is written as 2.
            EXPECT_EQ(f.storedElbows()[column].integer(), c.state) << c.name;
            EXPECT_EQ(f.storedElbows()[QStringLiteral("aplicar%1").arg(other.number)].integer(), 2)
                << c.name;
        }
}

// The boxes quote "fechado" where the report writes two apostrophes.
TEST(ElbowsStore, DescriptionBoxesStartWithTheFixedWording) {
    ElbowsFixture f;
    forms::Form& form = f.elbows();
    const auto& tests = exams::elbows::specialTests();
    EXPECT_TRUE(
        form.text(tests[0].description)
            .startsWith("Teste de Cozen: Extensão do punho \"fechado\" contra resistência"));
    // The report text keeps two apostrophes where the box shows a double quote.
    EXPECT_TRUE(tests[0].reportText.contains("''fechado''"));
    for (const exams::SpecialTest& t : tests) {
        // QString(...) makes a copy, because replace changes the string it is called on.
        EXPECT_EQ(form.text(t.description), QString(t.reportText).replace("''", "\""));
        // The boxes are read-only; the report prints reportText, not their contents.
        EXPECT_TRUE(form.screen().at(t.description).readOnly);
    }
}

// A file made before the elbows screen existed gains its columns on opening,
// with the case's data kept, and the screen then loads and saves there.
TEST(ElbowsStore, OlderFileGainsTheElbowsColumns) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/revadiru.mdb";
    // The base schema plus every exam table except cap82 and a Trabalhadores column: a file made
    // before the elbows screen.
    store::Schema older = store::baseSchema();
    for (const auto& [table, columns] : exams::examColumns())
        if (table != "cap82")
            older.addColumns(table, columns);
    older.addColumns("Trabalhadores", {{"queixas"}});
    {
        auto db = store::Database::open(path, testing_support::testPassword, older,
                                        store::Database::OpenMode::CreateNew);
        ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
        ASSERT_TRUE(store::createCase(**db, caseKey).ok());
        ASSERT_TRUE((*db)->update("Trabalhadores", caseKey, {{"queixas", "Dor no cotovelo."}}));
        ASSERT_TRUE((*db)->update("cap8", caseKey, {{"lesaoombro", "Sem lesões."}}));
        // Writing cap82 fails, since that table isn't in the older file.
        ASSERT_FALSE((*db)->update("cap82", caseKey, {{"lesaocoto", "x"}}).ok());
    }
    // Opening with the full case schema must add cap82 and keep the rows already there.
    auto db = store::Database::open(path, testing_support::testPassword, app::caseSchema());
    ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
    store::Database& d = **db;
    EXPECT_EQ((**d.seek("Trabalhadores", caseKey))["queixas"].text(), "Dor no cotovelo.");
    EXPECT_EQ((**d.seek("cap8", caseKey))["lesaoombro"].text(), "Sem lesões.");

    // Forms bound to this database, with the case key fixed by the lambda.
    exams::ExamForms forms{&d, [] { return caseKey; }};
    forms::Form* form = forms.formFor(elbowsCheck);
    ASSERT_TRUE(form);
    // No elbows row yet, so the box opens empty and the apply state reads 2.
    EXPECT_EQ(form->text("Text1(1)"), "");
    EXPECT_EQ(exams::applyState(*form, exams::elbows::specialTests().at(0)), 2);
    form->setText("Text1(1)", "Cicatriz.");
    // Option15 answers Mill "Sim", giving aplicar16 = 1 while aplicar15 stays 2.
    form->choose("Option15");
    // closeAll saves each loaded form, here into the new cap82.
    ASSERT_TRUE(forms.closeAll().ok());
    const store::Row row = **d.seek("cap82", caseKey);
    EXPECT_EQ(row["lesaocoto"].text(), "Cicatriz.");
    EXPECT_EQ(row["aplicar16"].integer(), 1);
    EXPECT_EQ(row["aplicar15"].integer(), 2);
}
