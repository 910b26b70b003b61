// Loading and saving the shoulders screen: every column, the apply states,
// the palpation page.
#include "exam_fixture.h"

#include "exams/exam_conventions.h"
#include "forms/record.h"

using namespace exams_tests;

namespace {

// Shorthand for the shoulders screen definition, which every test here reads through a
// dereferenced pointer.
const forms::Screen& screen() {
    return *exams::shoulders::screen();
}

} // namespace

TEST(ShouldersStore, ColumnsOfTheStoredFormat) {
    QStringList columns;
    for (const auto& c : screen().columns())
        columns << c.name;
    // removeDuplicates returns how many entries it removed, so 0 means no column is bound to two
    // controls.
    EXPECT_EQ(columns.removeDuplicates(), 0);
    for (const char* name : {"inspeombro",   "inspedigiombro", "fotoombro1",     "localombro1",
                             "fotoombro2",   "localombro2",    "lesaoombro",     "moviombro",
                             "cc1",          "cc16",           "lesaomoviombro", "fotoombro10",
                             "localombro10", "arcoombro",      "arcodigiombro",  "aplicar5",
                             "teste5",       "resulteste5",    "aplicar10",      "teste10",
                             "resulteste10", "fotoombro11",    "localombro22",   "maistesteombro",
                             "palpaombro",   "palpadigiombro", "fotoombro23",    "localombro23",
                             "fotoombro24",  "localombro24"})
        EXPECT_TRUE(columns.contains(name)) << name;
    // Inspection 7, movements 1 + 16 + 1 + 16, arc 2, tests 18 + 24, other tests 1,
    // palpation 2 + 4.
    EXPECT_EQ(columns.size(), 92);
    // The screen's own duplicate check must agree, and the list is joined into the failure message
    // so any clash is named.
    EXPECT_TRUE(screen().duplicates().isEmpty()) << screen().duplicates().join(",").toStdString();

    testing_support::TempDatabase t;
    // Every column of the screen must exist in the cap8 table of the real case schema, and the
    // apply and movement-box columns must be integers.
    const store::TableDef* cap8 = t.db->schema().table("cap8");
    ASSERT_TRUE(cap8);
    for (const QString& c : columns)
        EXPECT_TRUE(cap8->column(c)) << c.toStdString();
    EXPECT_EQ(cap8->column("aplicar5")->kind, store::Kind::Integer);
    EXPECT_EQ(cap8->column("cc3")->kind, store::Kind::Integer);
}

// Every column goes through the screen and back unchanged.
TEST(ShouldersStore, EveryColumnRoundTrips) {
    ExamFixture f;
    store::Row written;
    // i counts only the controls bound to a column, so each column gets its own sample value and a
    // column read back into the wrong control shows up.
    int i = 0;
    for (const forms::Control& c : screen().controls())
        if (!c.column.isEmpty())
            written.insert(c.column, sampleValue(c, i++));
    f.store(written);

    // Opening loads the stored row into the form, and unloading writes it back, so each value
    // makes one full trip.
    f.shoulders();
    ASSERT_TRUE(f.forms.unload(shouldersCheck).ok());
    const store::Row back = f.stored();
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_EQ(back.value(it.key()).text(), it.value().text()) << it.key().toStdString();
}

// What the expert enters survives closing and reopening, hidden parts too.
TEST(ShouldersStore, EditsSurviveReopening) {
    ExamFixture f;
    {
        // The form is used only inside this block, because the unload below closes it and isLoaded
        // turns false.
        forms::Form& form = f.shoulders();
        form.setText("Combo2", "Estão limitados os seguintes movimentos:");
        form.setChecked("Check5", true);
        form.setChecked("Check11", true);
        form.setText("campo(2)", "/fotos/movimento.jpg");
        // Choosing the preserved wording hides the movement frame, but the ticks and the photo
        // path stay in the form and are saved.
        form.setText("Combo2", "Observa-se a preservação de todos os movimentos em ambas os "
                               "ombros do(a) Reclamante."); // hides, keeps
        // The palpation page, lost on reopening before it had columns.
        form.setText("Combo4", "Digitação livre");
        form.setText("Text1(4)", "Dor à palpação do acrômio.");
        form.setText("campo(16)", "Palpação direita");
        form.setText("campo(18)", "/fotos/palpacao.jpg");
        form.setText("campo(17)", "Palpação esquerda");
        form.setText("campo(19)", "/fotos/palpacao2.jpg");
        form.choose("Option15");
        form.setText("Combo9", "Positivo bilateral");
        form.setText("Text2", "Outro teste.");
    }
    ASSERT_TRUE(f.forms.unload(shouldersCheck).ok());
    EXPECT_FALSE(f.forms.isLoaded(shouldersCheck));

    forms::Form& again = f.shoulders();
    EXPECT_TRUE(again.checked("Check5"));
    EXPECT_TRUE(again.checked("Check11"));
    EXPECT_EQ(again.text("campo(2)"), "/fotos/movimento.jpg");
    EXPECT_FALSE(again.isVisible(exams::names::movementFrame("Combo2")));
    EXPECT_EQ(again.text("Combo4"), "Digitação livre");
    EXPECT_EQ(again.text("Text1(4)"), "Dor à palpação do acrômio.");
    EXPECT_TRUE(again.isVisible("Text1(4)"));
    EXPECT_EQ(again.text("campo(16)"), "Palpação direita");
    EXPECT_EQ(again.text("campo(18)"), "/fotos/palpacao.jpg");
    EXPECT_EQ(again.text("campo(17)"), "Palpação esquerda");
    EXPECT_EQ(again.text("campo(19)"), "/fotos/palpacao2.jpg");
    EXPECT_TRUE(again.isChosen("Option15"));
    EXPECT_EQ(again.text("Combo9"), "Positivo bilateral");
    EXPECT_EQ(again.text("Text2"), "Outro teste.");
    // A freshly loaded form counts as unmodified, so loading values does not mark it as edited.
    EXPECT_FALSE(again.isModified());
}

// One stored aplicar value, the apply state expected after loading, and whether the test's details
// are then visible.
struct ApplyCase {
    const char* name;
    store::Value stored;
    int state;    // after loading
    bool details; // description, result, figure and photos shown
};

TEST(ShouldersStore, ApplyStatesAreRestored) {
    // Only 1 and 0 are kept as they are. A stored 2, a missing value and any other number such as
    // 7 all load as 2, unanswered.
    const std::vector<ApplyCase> cases{
        {"Sim", store::Value(1), 1, true},
        {"Não", store::Value(0), 0, false},
        {"unanswered", store::Value(2), 2, false},
        {"never stored", store::Value(), 2, false},
        {"anything else", store::Value(7), 2, false},
    };
    // Index 2 of the test table is test 7, Hawkins, the one stored in aplicar7, and index 0 is
    // test 5.
    const exams::SpecialTest& hawkins = exams::shoulders::specialTests().at(2);
    for (const ApplyCase& c : cases) {
        ExamFixture f;
        // For the never-stored case the row is left without aplicar7, so the load meets a missing
        // value.
        if (!c.stored.isNull())
            f.store({{"aplicar7", c.stored}});
        forms::Form& form = f.shoulders();
        EXPECT_EQ(exams::applyState(form, hawkins), c.state) << c.name;
        EXPECT_EQ(form.isVisible(exams::names::testDetails(7)), c.details) << c.name;
        // The other tests start unanswered.
        EXPECT_EQ(exams::applyState(form, exams::shoulders::specialTests().at(0)), 2) << c.name;

        ASSERT_TRUE(f.forms.unload(shouldersCheck).ok());
        // The saved value is the loaded state, so a stored 7 comes back as 2, and the untouched
        // test 5 is saved as 2.
        EXPECT_EQ(f.stored()["aplicar7"].integer(), c.state) << c.name;
        EXPECT_EQ(f.stored()["aplicar5"].integer(), 2) << c.name;
    }
}

TEST(ShouldersStore, DescriptionsStartWithTheFixedWording) {
    ExamFixture f;
    forms::Form& form = f.shoulders();
    // Each description box opens holding the same fixed wording the report writes for that test.
    for (const exams::SpecialTest& t : exams::shoulders::specialTests())
        EXPECT_EQ(form.text(t.description), t.reportText) << t.caption.toStdString();
}

// A case without its cap8 row opens empty; the failed write is reported.
TEST(ShouldersStore, MissingRowOpensEmptyAndTheFailedWriteIsReturned) {
    testing_support::TempDatabase t;
    // The case name has no cap8 row in the new database, so the form opens empty with part 1
    // chosen.
    exams::ExamForms forms{t.db.get(), [] { return QStringLiteral("Sem Linha"); }};
    forms::Form* form = forms.formFor(shouldersCheck);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->text("Combo1"), "");
    EXPECT_TRUE(form->isChosen(exams::names::partOption(1)));
    form->setText("Text2", "algo");
    // After an edit, the save finds no row and fails, yet the form is unloaded all the same.
    EXPECT_FALSE(forms.unload(shouldersCheck).ok());
    EXPECT_FALSE(forms.isLoaded(shouldersCheck));
}

TEST(ShouldersStore, CloseAllSavesEveryLoadedModule) {
    ExamFixture f;
    f.shoulders().setText("Text1(1)", "Lesão.");
    // closeAll saves each loaded module and unloads it, so the edit reaches the stored row.
    EXPECT_TRUE(f.forms.closeAll().ok());
    EXPECT_FALSE(f.forms.isLoaded(shouldersCheck));
    EXPECT_EQ(f.stored()["lesaoombro"].text(), "Lesão.");
}
