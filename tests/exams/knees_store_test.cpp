// Loading and saving the knees screen over its two rows: every column, the
// choice codes and apply states. Case files and older databases:
// exam_columns_test.
#include "knees_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;

namespace {

const exams::ExamScreen& exam() {
    return exams::knees::examScreen();
}

// Asks the exam screen which table holds `column`, passing "cap82". The columns test expects cap83
// only for the 26th photo pair.
QString tableOf(const QString& column) {
    return exam().tableOf(column, QStringLiteral("cap82"));
}

// The stored format of the module, as the case file names it.
QStringList expectedCap82() {
    // There are 14 named columns, 18 points, 25 photo/location pairs and three columns for each of
    // tests 20 to 27. That makes 106 columns for cap82.
    QStringList c{"inspecaojoelho",  "inspecaojoelhodigi",
                  "palpacaojoelho",  "palpacaojoelhodigi",
                  "movimentojoelho", "movimentojoelhodigi",
                  "trofismojoelho",  "trofismojoelhodigi",
                  "coxadir",         "coxaesq",
                  "maistestejoelho", "andarjoelho",
                  "subirjoelho",     "agacharjoelho"};
    for (int i = 1; i <= 18; ++i)
        c << QStringLiteral("p%1").arg(i);
    for (int i = 1; i <= 25; ++i)
        c << QStringLiteral("fotojoelho%1").arg(i) << QStringLiteral("localjoelho%1").arg(i);
    for (int i = 20; i <= 27; ++i)
        c << QStringLiteral("aplicar%1").arg(i) << QStringLiteral("teste%1").arg(i)
          << QStringLiteral("resulteste%1").arg(i);
    return c;
}
const QStringList expectedCap83{"fotojoelho26", "localjoelho26"};

QStringList screenColumns() {
    QStringList columns;
    for (const auto& c : exam().screen->columns())
        columns << c.name;
    return columns;
}

// A value for every stored control that differs from its default.
store::Value sample(const forms::Control& c, int i) {
    // Options cycle through 0, 1 and 2, and fixed lists cycle through their items. Short text
    // fields get a number from 40 up. Other text carries a dash and accented letters, so non-ASCII
    // text is checked too.
    switch (c.kind) {
    case forms::Kind::Options:
        return store::Value(i % 3); // codes and apply states 0, 1 and 2 in turn
    case forms::Kind::FixedList:
        return store::Value(c.items.at(i % c.items.size()));
    default:
        if (c.maxLength > 0 && c.maxLength < 20) // the thigh measures
            return store::Value(QString::number(40 + i));
        return store::Value(QStringLiteral("%1 — ção %2").arg(c.column).arg(i));
    }
}

// The sample values, per table.
std::map<QString, store::Row> sampleRows() {
    std::map<QString, store::Row> rows;
    // `i` advances only for controls that have a column, so consecutive stored controls get
    // different values.
    int i = 0;
    for (const forms::Control& c : exam().screen->controls())
        if (!c.column.isEmpty())
            rows[tableOf(c.column)].insert(c.column, sample(c, i++));
    return rows;
}

} // namespace

TEST(KneesStore, ColumnsOfTheStoredFormat) {
    QStringList columns = screenColumns();
    // removeDuplicates returns how many it removed; 0 means each column appears once.
    EXPECT_EQ(columns.removeDuplicates(), 0);
    QStringList expected = expectedCap82() + expectedCap83;
    columns.sort();
    expected.sort();
    EXPECT_EQ(columns, expected);
    EXPECT_TRUE(exam().screen->duplicates().isEmpty())
        << exam().screen->duplicates().join(",").toStdString();

    // A fresh database's schema must hold every column in the table the screen maps it to. The
    // cap83 pair must not also appear in cap82.
    testing_support::TempDatabase t;
    for (const QString& c : expectedCap82()) {
        EXPECT_EQ(tableOf(c), "cap82") << c.toStdString();
        EXPECT_TRUE(t.db->schema().table("cap82")->column(c)) << c.toStdString();
    }
    for (const QString& c : expectedCap83) {
        EXPECT_EQ(tableOf(c), "cap83") << c.toStdString();
        EXPECT_TRUE(t.db->schema().table("cap83")->column(c)) << c.toStdString();
        EXPECT_FALSE(t.db->schema().table("cap82")->column(c)) << c.toStdString();
    }
    const store::TableDef* cap82 = t.db->schema().table("cap82");
    // The choice codes and apply states are stored as integers, checked here at both ends of the
    // test range.
    for (const char* integer :
         {"inspecaojoelho", "palpacaojoelho", "movimentojoelho", "aplicar20", "aplicar27"})
        EXPECT_EQ(cap82->column(integer)->kind, store::Kind::Integer) << integer;
}

// Every column of both rows goes through the screen and back unchanged.
TEST(KneesStore, EveryColumnRoundTrips) {
    KneesFixture f;
    const auto rows = sampleRows();
    // The samples must fill both cap82 and cap83, or the photo-26 pair was not mapped.
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& [table, row] : rows)
        f.storeIn(table, row);

    // Loading the form reads both rows. Unloading writes them back, and the test compares every
    // stored column as text.
    f.knees();
    ASSERT_TRUE(f.forms.unload(kneesCheck).ok());
    for (const auto& [table, row] : rows) {
        const store::Row back = f.storedIn(table);
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            EXPECT_EQ(back.value(it.key()).text(), it.value().text())
                << table.toStdString() << "." << it.key().toStdString();
    }
}

// What the expert enters survives closing and reopening, hidden parts too.
TEST(KneesStore, EditsSurviveReopening) {
    KneesFixture f;
    {
        forms::Form& form = f.knees();
        form.choose("Option10");
        form.setText("Text1(0)", "Cicatriz na face anterior do joelho direito");
        form.choose("Option7");
        form.setText("Combo2", "Doloroso Joelho Direito");
        form.setText("Combo20", "Positivo direita");
        form.choose("Option11");
        form.setText("Text1(1)", "Flexão limitada à direita");
        form.choose("Option12"); // the sentence again: the box is hidden, its text kept
        form.setText("Combo1", "Digitação livre");
        form.setText("Text1(2)", "Hipotrofia da coxa direita.");
        // The thigh measure keeps "44,5" exactly as typed.
        form.setText("Text1(3)", "44,5");
        form.choose("Option18"); // Sinal da Gaveta: Sim
        form.setText("Combo22", "Alterado bilateral");
        form.choose("Option16"); // Ligamento colateral lateral: Não
        form.setText("Text2", "Teste de McMurray negativo.");
        form.setText("Combo28", "Marcha alterada");
        form.setText("campo(46)", "Agachamento");
        form.setText("campo(44)", "/fotos/agachamento.jpg");
    }
    ASSERT_TRUE(f.forms.unload(kneesCheck).ok());
    // A successful unload also drops the form, so the next knees() call loads it again from the
    // rows.
    EXPECT_FALSE(f.forms.isLoaded(kneesCheck));
    EXPECT_EQ(f.storedIn("cap82")["inspecaojoelho"].integer(), 2);
    EXPECT_EQ(f.storedIn("cap82")["palpacaojoelho"].integer(), 1);
    EXPECT_EQ(f.storedIn("cap82")["movimentojoelho"].integer(), 1);
    EXPECT_EQ(f.storedIn("cap83")["localjoelho26"].text(), "/fotos/agachamento.jpg");

    forms::Form& again = f.knees();
    EXPECT_TRUE(again.isChosen("Option10"));
    EXPECT_TRUE(again.isVisible("Text1(0)"));
    EXPECT_EQ(again.text("Text1(0)"), "Cicatriz na face anterior do joelho direito");
    EXPECT_TRUE(again.isChosen("Option7"));
    // Option7 is palpation's standard sentence, so its box "Text1(4)" stays hidden after
    // reopening.
    EXPECT_FALSE(again.isVisible("Text1(4)"));
    EXPECT_EQ(again.text("Combo2"), "Doloroso Joelho Direito");
    EXPECT_EQ(again.text("Combo20"), "Positivo direita");
    EXPECT_TRUE(again.isChosen("Option12"));
    EXPECT_FALSE(again.isVisible("Text1(1)"));
    EXPECT_EQ(again.text("Text1(1)"), "Flexão limitada à direita");
    EXPECT_EQ(again.text("Combo1"), "Digitação livre");
    EXPECT_TRUE(again.isVisible("Text1(2)"));
    EXPECT_EQ(again.text("Text1(3)"), "44,5");
    EXPECT_TRUE(again.isChosen("Option18"));
    EXPECT_EQ(again.text("Combo22"), "Alterado bilateral");
    EXPECT_TRUE(again.isChosen("Option16"));
    EXPECT_EQ(again.text("Text2"), "Teste de McMurray negativo.");
    EXPECT_EQ(again.text("Combo28"), "Marcha alterada");
    EXPECT_EQ(again.text("campo(46)"), "Agachamento");
    EXPECT_EQ(again.text("campo(44)"), "/fotos/agachamento.jpg");
    // Restoring stored values on load does not mark the form as modified.
    EXPECT_FALSE(again.isModified());
}

struct CodeCase {
    const char* name;
    store::Value stored;
    int code;     // after loading, and as saved again
    bool box;     // the free-text box shown
    bool details; // the test's description, result, figure and photos shown
};

// Stored choice codes and apply states act as clicks on their buttons.
TEST(KneesStore, ChoiceCodesAndApplyStatesAreRestored) {
    // A missing value or an unknown code such as 7 loads as choice code 0 and apply state 2,
    // unanswered. It is saved back with those values.
    const std::vector<CodeCase> cases{
        {"standard sentence / Sim", store::Value(1), 1, false, true},
        {"free typing / unanswered", store::Value(2), 2, true, false},
        {"neither / Não", store::Value(0), 0, false, false},
        {"never stored", store::Value(), -1, false, false},
        {"anything else", store::Value(7), -1, false, false},
    };
    const exams::knees::ChoicePair& palpation = exams::knees::palpation();
    const exams::SpecialTest& apley = exams::knees::specialTests().back();
    for (const CodeCase& c : cases) {
        KneesFixture f;
        // A null value skips storing, giving the "never stored" case.
        if (!c.stored.isNull())
            f.storeIn("cap82", {{"palpacaojoelho", c.stored}, {"aplicar27", c.stored}});
        forms::Form& form = f.knees();
        // A negative expected code means the value was never stored or unknown, so 0 and 2 are
        // checked instead.
        const int code = c.code < 0 ? 0 : c.code;
        const int state = c.code < 0 ? 2 : c.code;
        EXPECT_EQ(exams::knees::choiceCode(form, palpation), code) << c.name;
        EXPECT_EQ(form.isVisible("Text1(4)"), c.box) << c.name;
        EXPECT_EQ(exams::applyState(form, apley), state) << c.name;
        EXPECT_EQ(form.isVisible(exams::names::testDetails(27)), c.details) << c.name;
        // The others start clear and unanswered.
        EXPECT_EQ(exams::knees::choiceCode(form, exams::knees::inspection()), 0) << c.name;
        // Controls not stored in this case keep their defaults: choice code 0 and apply state 2.
        EXPECT_EQ(exams::applyState(form, exams::knees::specialTests().front()), 2) << c.name;

        ASSERT_TRUE(f.forms.unload(kneesCheck).ok());
        const store::Row row = f.storedIn("cap82");
        EXPECT_EQ(row["palpacaojoelho"].integer(), code) << c.name;
        EXPECT_EQ(row["aplicar27"].integer(), state) << c.name;
        EXPECT_EQ(row["inspecaojoelho"].integer(), 0) << c.name;
        EXPECT_EQ(row["movimentojoelho"].integer(), 0) << c.name;
        EXPECT_EQ(row["aplicar20"].integer(), 2) << c.name;
    }
}

// Each test's description box opens holding exactly the report text.
TEST(KneesStore, DescriptionsStartWithTheFixedWording) {
    KneesFixture f;
    forms::Form& form = f.knees();
    for (const exams::SpecialTest& t : exams::knees::specialTests())
        EXPECT_EQ(form.text(t.description), t.reportText) << t.caption.toStdString();
}

// A case without its cap83 row opens with the other findings; the failed
// write of the missing row is reported and the cap82 findings are kept.
TEST(KneesStore, MissingSecondRowStillOpensAndSavesTheFirst) {
    // Removing the cap83 row still lets the form open. The cap82 findings load, and the cap83
    // photo caption is empty.
    KneesFixture f;
    ASSERT_TRUE(f.t.db->remove("cap83", caseKey).ok());
    f.storeIn("cap82", {{"maistestejoelho", "Teste de Lachman negativo."}});
    forms::Form& form = f.knees();
    EXPECT_EQ(form.text("Text2"), "Teste de Lachman negativo.");
    EXPECT_EQ(form.text("campo(46)"), "");
    form.setText("Combo29", "Incapacidade");
    // The unload reports failure for the missing row, yet the cap82 edit below was still written.
    EXPECT_FALSE(f.forms.unload(kneesCheck).ok());
    EXPECT_EQ(f.storedIn("cap82")["subirjoelho"].text(), "Incapacidade");
}
