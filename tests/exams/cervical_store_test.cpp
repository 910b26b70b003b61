// Loading and saving the cervical-spine screen: every column of its cap82
// row and the apply states. Case files and older databases: exam_columns_test.
#include "cervical_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace cervical = exams::cervical_spine;

namespace {

const forms::Screen& screen() {
    return *cervical::screen();
}

// The stored format of the module, as the case file names it.
QStringList expectedColumns() {
    QStringList c{"inspecolunac",  "inspecolunacdigi", "lesaocolunac",     "movicolunac",
                  "descricolunac", "palpacolunac",     "palpacolunacdigi", "descripalpacolunac",
                  "sensicolunac",  "sensicolunacdigi", "maistestecolunac"};
    for (int i = 1; i <= 12; ++i)
        c << QStringLiteral("fotocolunac%1").arg(i) << QStringLiteral("localcolunac%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        c << QStringLiteral("mcc%1").arg(i);
    for (int i = 17; i <= 19; ++i)
        c << QStringLiteral("aplicar%1").arg(i) << QStringLiteral("teste%1").arg(i)
          << QStringLiteral("resulteste%1").arg(i);
    return c;
}

} // namespace

TEST(CervicalStore, ColumnsOfTheStoredFormat) {
    QStringList columns = columnNames(screen());
    EXPECT_EQ(columns.removeDuplicates(), 0);
    QStringList expected = expectedColumns();
    columns.sort();
    expected.sort();
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(columns.size(), 50);
    EXPECT_TRUE(screen().duplicates().isEmpty()) << screen().duplicates().join(",").toStdString();
    EXPECT_TRUE(cervical::examScreen().otherTables.empty()); // all in cap82

    // In cap82, none in the other case tables.
    testing_support::TempDatabase t;
    const store::TableDef* cap82 = t.db->schema().table("cap82");
    ASSERT_TRUE(cap82);
    for (const QString& c : columns) {
        EXPECT_TRUE(cap82->column(c)) << c.toStdString();
        EXPECT_FALSE(t.db->schema().table("cap8")->column(c)) << c.toStdString();
    }
    EXPECT_EQ(cap82->column("aplicar17")->kind, store::Kind::Integer);
    EXPECT_EQ(cap82->column("mcc6")->kind, store::Kind::Integer);
    // The flexion box is Check2 but the first column; the extension box Check1 the second.
    EXPECT_EQ(screen().at("Check2").column, "mcc1");
    EXPECT_EQ(screen().at("Check1").column, "mcc2");
}

// Every column goes through the screen and back unchanged.
TEST(CervicalStore, EveryColumnRoundTrips) {
    CervicalFixture f;
    const store::Row written = sampleRow(screen());
    EXPECT_EQ(written.size(), 50);
    f.store82(written);

    f.cervical();
    ASSERT_TRUE(f.forms.unload(cervicalCheck).ok());
    const store::Row back = f.stored82();
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_EQ(back.value(it.key()).text(), it.value().text()) << it.key().toStdString();
}

// What the expert enters survives closing and reopening, hidden parts too.
TEST(CervicalStore, EditsSurviveReopening) {
    CervicalFixture f;
    {
        forms::Form& form = f.cervical();
        form.setText("Combo1", "Digitação livre");
        form.setText("Text1(0)", "Inclinação da cabeça para a direita.");
        form.setText("Combo2", exams::limitedMovements);
        form.setChecked("Check2", true); // Flexão
        form.setChecked("Check6", true);
        form.setText("Text1(2)", "Dor à rotação externa.");
        form.setText("campo(9)", "Rotação");
        form.setText("campo(11)", "/fotos/rotacao.jpg");
        form.setText("Combo2", form.items("Combo2").first()); // hides, keeps
        form.setText("Combo3", "Digitação livre");
        form.setText("Text1(4)", "Dor à palpação de C5-C6.");
        form.setText("campo(13)", "Palpação");
        form.setText("campo(15)", "/fotos/palpacao.jpg");
        form.setText("Text1(5)", "Contratura paravertebral.");
        form.choose("Option9"); // distração: Sim
        form.setText("Combo11", "Positivo");
        form.setText("campo(32)", "Distração");
        form.setText("campo(34)", "/fotos/distracao.jpg");
        form.setText("Text2", "Outro teste.");
    }
    ASSERT_TRUE(f.forms.unload(cervicalCheck).ok());
    EXPECT_FALSE(f.forms.isLoaded(cervicalCheck));
    const store::Row row = f.stored82();
    EXPECT_EQ(row["mcc1"].integer(), 1);
    EXPECT_EQ(row["mcc2"].integer(), 0);
    EXPECT_EQ(row["mcc6"].integer(), 1);
    EXPECT_EQ(row["localcolunac6"].text(), "/fotos/rotacao.jpg");
    EXPECT_EQ(row["localcolunac9"].text(), "/fotos/palpacao.jpg");
    EXPECT_EQ(row["descripalpacolunac"].text(), "Contratura paravertebral.");
    EXPECT_EQ(row["localcolunac12"].text(), "/fotos/distracao.jpg");
    EXPECT_EQ(row["aplicar19"].integer(), 1);
    EXPECT_EQ(row["aplicar17"].integer(), 2);

    forms::Form& again = f.cervical();
    EXPECT_EQ(again.text("Text1(0)"), "Inclinação da cabeça para a direita.");
    EXPECT_TRUE(again.isVisible("Text1(0)"));
    EXPECT_TRUE(again.checked("Check2"));
    EXPECT_FALSE(again.checked("Check1"));
    EXPECT_TRUE(again.checked("Check6"));
    EXPECT_EQ(again.text("Text1(2)"), "Dor à rotação externa.");
    EXPECT_EQ(again.text("campo(9)"), "Rotação");
    EXPECT_FALSE(again.isVisible(exams::names::movementFrame("Combo2")));
    EXPECT_EQ(again.text("Text1(4)"), "Dor à palpação de C5-C6.");
    EXPECT_TRUE(again.isVisible("Text1(4)"));
    EXPECT_EQ(again.text("campo(13)"), "Palpação");
    EXPECT_TRUE(again.isChosen("Option9"));
    EXPECT_TRUE(again.isVisible(exams::names::testDetails(19)));
    EXPECT_EQ(again.text("Combo11"), "Positivo");
    EXPECT_EQ(again.text("campo(34)"), "/fotos/distracao.jpg");
    EXPECT_EQ(again.text("Text2"), "Outro teste.");
    EXPECT_FALSE(again.isModified());
}

struct ApplyCase {
    const char* name;
    store::Value stored;
    int state;    // after loading
    bool details; // description, result, figure and photo shown
};

TEST(CervicalStore, ApplyStatesAreRestored) {
    const std::vector<ApplyCase> cases{
        {"Sim", store::Value(1), 1, true},
        {"Não", store::Value(0), 0, false},
        {"unanswered", store::Value(2), 2, false},
        {"never stored", store::Value(), 2, false},
        {"anything else", store::Value(5), 2, false},
    };
    // Spurling and the distraction hold the case's value; the abduction was never stored.
    const auto& tests = cervical::specialTests();
    for (const ApplyCase& c : cases) {
        CervicalFixture f;
        if (!c.stored.isNull())
            f.store82({{"aplicar17", c.stored}, {"aplicar19", c.stored}});
        forms::Form& form = f.cervical();
        for (const exams::SpecialTest& t : tests) {
            const bool stored = t.number != 18;
            EXPECT_EQ(exams::applyState(form, t), stored ? c.state : 2)
                << c.name << " " << t.caption.toStdString();
            EXPECT_EQ(form.isVisible(exams::names::testDetails(t.number)), stored && c.details)
                << c.name << " " << t.caption.toStdString();
        }
        ASSERT_TRUE(f.forms.unload(cervicalCheck).ok());
        const store::Row row = f.stored82();
        EXPECT_EQ(row["aplicar17"].integer(), c.state) << c.name;
        EXPECT_EQ(row["aplicar18"].integer(), 2) << c.name;
        EXPECT_EQ(row["aplicar19"].integer(), c.state) << c.name;
    }
}

// The boxes open with the fixed wording; the shoulder abduction's tells of
// cervical pain, and that is what a new case stores.
TEST(CervicalStore, DescriptionsStartWithTheFixedWording) {
    CervicalFixture f;
    forms::Form& form = f.cervical();
    for (const exams::SpecialTest& t : cervical::specialTests())
        EXPECT_EQ(form.text(t.description), t.reportText) << t.caption.toStdString();
    EXPECT_EQ(form.text("Text1(10)"),
              "Teste da abdução do ombro: Para o estudo de compressão de raízes nervosas "
              "periféricas. O paciente refere dores cervicais quando abduz o ombro.");
    ASSERT_TRUE(f.forms.unload(cervicalCheck).ok());
    EXPECT_TRUE(f.stored82()["teste18"].text().contains("dores cervicais"));
}

// A case without its cap82 row opens empty; the failed write is reported.
TEST(CervicalStore, MissingRowOpensEmptyAndTheFailedWriteIsReturned) {
    testing_support::TempDatabase t;
    exams::ExamForms forms{t.db.get(), [] { return QStringLiteral("Sem Linha"); }};
    forms::Form* form = forms.formFor(cervicalCheck);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->text("Combo1"), "");
    EXPECT_TRUE(form->isChosen(exams::names::partOption(1)));
    form->setText("Text2", "algo");
    EXPECT_FALSE(forms.unload(cervicalCheck).ok());
    EXPECT_FALSE(forms.isLoaded(cervicalCheck));
}
