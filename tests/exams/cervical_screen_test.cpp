// The cervical-spine screen's pages and show/hide rules, on its Form (no widgets).
#include "cervical_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace names = exams::names;
namespace cervical = exams::cervical_spine;

namespace {

// Part pages 1 to 4 and the tests page, in selector order, so index i pairs with options[i] below.
const QStringList pages{names::partPage(1), names::partPage(2), names::partPage(3),
                        names::partPage(4), names::testsPage};

// Keeps the visible pages in the list's order, so a comparison also checks that no other page
// shows.
QStringList shownPages(const forms::Form& form) {
    QStringList out;
    for (const QString& p : pages)
        if (form.isVisible(p))
            out << p;
    return out;
}

// The names of the controls the form asked the view to focus.
struct FocusLog {
    forms::Form& form;
    QStringList focused;
    int id;
    explicit FocusLog(forms::Form& f)
        : form(f)
        , id(f.observe([this](const QString& name, forms::Form::Change change) {
            if (change == forms::Form::Change::Focus)
                focused << name;
        })) {}
    ~FocusLog() { form.unobserve(id); }
};

} // namespace

TEST(CervicalScreen, OpensOnTheFirstPartAndTheSelectorShowsOnePage) {
    CervicalFixture f;
    forms::Form& form = f.cervical();
    // Before any choice only part 1 shows.
    EXPECT_EQ(shownPages(form), QStringList{names::partPage(1)});
    const QStringList options{names::partOption(1), names::partOption(2), names::partOption(3),
                              names::partOption(4), names::testsOption()};
    const QStringList captions{"Parte 1", "Parte 2", "Parte 3", "Parte 4", "Testes especiais"};
    const QStringList labels{"INSPEÇÃO", "MOVIMENTOS", "PALPAÇÃO", "SENSIBILIDADE",
                             "TESTES ESPECIAIS"};
    for (int i = 0; i < options.size(); ++i) {
        form.choose(options[i]);
        EXPECT_EQ(shownPages(form), QStringList{pages[i]}) << i;
        EXPECT_EQ(form.screen().at(options[i]).caption, captions[i]);
        EXPECT_EQ(form.screen().at(pages[i]).caption, labels[i]);
    }
}

TEST(CervicalScreen, TestsPageOpensWithNoTestChosen) {
    CervicalFixture f;
    forms::Form& form = f.cervical();
    form.choose(names::testsOption());
    const std::pair<const char*, const char*> buttons[] = {
        {"Option20", "Manobra de Spurling"},
        {"Option14", "Teste da abdução do ombro"},
        {"Option13", "Teste da distração"},
        {"Option11", "Outros"}};
    for (const auto& [option, caption] : buttons)
        EXPECT_EQ(form.screen().at(option).caption, caption);
    // Option14 is the shoulder-abduction test; choosing it shows frame 18 alone.
    form.choose("Option14");
    EXPECT_TRUE(form.isVisible(names::testFrame(18)));
    EXPECT_FALSE(form.isVisible(names::testFrame(17)));
    EXPECT_FALSE(form.isVisible(names::testFrame(19)));
    form.choose("Option15"); // Sim
    // Leaving for part 2 and coming back clears the chosen test and hides every test frame and the
    // others frame, while the Sim answer survives.
    form.choose(names::partOption(2));
    form.choose(names::testsOption());
    EXPECT_EQ(form.chosen(names::testChoice), "");
    for (int t = 17; t <= 19; ++t)
        EXPECT_FALSE(form.isVisible(names::testFrame(t))) << t;
    EXPECT_FALSE(form.isVisible(names::othersFrame));
    EXPECT_TRUE(form.isChosen("Option15")); // the answer is kept
}

// "Sim" shows the description, "RESULTADO:" with Positivo/Negativo, the
// figure and the test's one photo row; "Não" hides them.
TEST(CervicalScreen, AnsweringATestShowsOrHidesItsDetails) {
    CervicalFixture f;
    forms::Form& form = f.cervical();
    // Title and path controls of each test's photo row, in specialTests() order.
    const std::pair<const char*, const char*> rows[] = {
        {"campo(40)", "campo(42)"}, {"campo(31)", "campo(29)"}, {"campo(32)", "campo(34)"}};
    int i = 0;
    for (const exams::SpecialTest& t : cervical::specialTests()) {
        const QString details = names::testDetails(t.number);
        EXPECT_FALSE(form.isVisible(details));
        form.choose(t.yes);
        EXPECT_TRUE(form.isVisible(details)) << t.caption.toStdString();
        // applyState gives 1 after Sim and 0 after Não, matching whether the details show.
        EXPECT_EQ(exams::applyState(form, t), 1);
        form.choose(t.no);
        EXPECT_FALSE(form.isVisible(details));
        EXPECT_EQ(exams::applyState(form, t), 0);
        EXPECT_TRUE(form.screen().at(t.description).readOnly);
        EXPECT_EQ(form.items(t.result), (QStringList{"Positivo", "Negativo"}));
        EXPECT_EQ(form.screen().at(t.result).caption, "RESULTADO:");
        // One photo row, inside the details.
        ASSERT_EQ(t.photos.size(), 1u);
        EXPECT_EQ(t.photos.front().title, rows[i].first);
        EXPECT_EQ(t.photos.front().path, rows[i].second);
        // The path control sits inside the details frame, so hiding the details hides the photo
        // row too.
        EXPECT_EQ(form.screen().at(t.photos.front().path).parent, details);
        ++i;
    }
}

TEST(CervicalScreen, FreeTypingShowsTheBoxAndFocusesIt) {
    const std::pair<const char*, const char*> cases[] = {{"Combo1", "Text1(0)"},
                                                         {"Combo10", "Text1(9)"}};
    for (const auto& [list, box] : cases) {
        // A fresh fixture per case keeps one list's state from leaking into the other.
        CervicalFixture f;
        forms::Form& form = f.cervical();
        FocusLog log(form);
        EXPECT_FALSE(form.isVisible(box)) << list;
        EXPECT_EQ(form.items(list).size(), 2);
        EXPECT_EQ(form.items(list).last(), "Digitação livre");
        form.setText(list, "Digitação livre");
        EXPECT_TRUE(form.isVisible(box)) << list;
        // Showing the box requests focus exactly once, on that box.
        EXPECT_EQ(log.focused, QStringList{box});
        form.setText(box, "texto");
        // Picking the first item hides the box but keeps its text, so it returns if free typing is
        // chosen again.
        form.setText(list, form.items(list).first());
        EXPECT_FALSE(form.isVisible(box)) << list;
        EXPECT_EQ(form.text(box), "texto"); // hidden, kept
    }
}

// The palpation box shows for anything but the standard sentence, nothing
// chosen included.
TEST(CervicalScreen, PalpationBoxShowsUnlessTheStandardSentenceIsChosen) {
    CervicalFixture f;
    forms::Form& form = f.cervical();
    FocusLog log(form);
    // Unlike the free-typing lists, this box starts visible: it hides only for the standard
    // sentence, without asking for focus, while free typing both shows and focuses it.
    EXPECT_TRUE(form.isVisible("Text1(4)")); // nothing chosen
    const QStringList items = form.items("Combo3");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.first(), "Palpação indolor dos processos espinhosos e musculatura "
                             "paravertebral. Ausência de espasticidade muscular local.");
    form.setText("Combo3", items.first());
    EXPECT_FALSE(form.isVisible("Text1(4)"));
    EXPECT_TRUE(log.focused.isEmpty());
    form.setText("Combo3", "Digitação livre");
    EXPECT_TRUE(form.isVisible("Text1(4)"));
    EXPECT_EQ(log.focused, QStringList{"Text1(4)"});

    // Stored with the standard sentence: the box opens hidden.
    CervicalFixture g;
    // The row is stored before this fixture's form is first requested, so the form is built from
    // it and the box opens hidden.
    g.store82({{"palpacolunac", items.first()}});
    EXPECT_FALSE(g.cervical().isVisible("Text1(4)"));
}

TEST(CervicalScreen, MovementBoxesShowOnlyForLimitedMovements) {
    CervicalFixture f;
    forms::Form& form = f.cervical();
    const QString frame = names::movementFrame("Combo2");
    EXPECT_EQ(form.items("Combo2"),
              (QStringList{"Observa-se a preservação de todos os movimentos da coluna cervical "
                           "do(a) Reclamante.",
                           exams::limitedMovements}));
    EXPECT_FALSE(form.isVisible(frame));
    form.setText("Combo2", exams::limitedMovements);
    EXPECT_TRUE(form.isVisible(frame));
    form.setChecked("Check5", true);
    form.setText("Text1(2)", "Dor à rotação.");
    form.setText("campo(11)", "/fotos/rotacao.jpg");
    form.setText("Combo2", form.items("Combo2").first());
    EXPECT_FALSE(form.isVisible(frame));
    // Values set while the frame showed survive its hiding.
    EXPECT_TRUE(form.checked("Check5"));
    EXPECT_EQ(form.text("Text1(2)"), "Dor à rotação.");
    EXPECT_EQ(form.text("campo(11)"), "/fotos/rotacao.jpg");
}

// Six boxes in two lines of three: flexion, extension, right inclination;
// left inclination, internal and external rotation.
TEST(CervicalScreen, MovementBoxesInTwoLines) {
    const forms::Screen& screen = *cervical::screen();
    // The children of the right-side frame of Combo2's movements, in screen order.
    const auto boxes = screen.children(names::sideFrame("Combo2", true));
    QStringList captions, checks;
    for (const forms::Control* c : boxes) {
        captions << c->caption;
        // sameRow false marks a control that starts a new line, tagged " |", so Check2 and Check4
        // open the two lines of three.
        checks << QStringLiteral("%1%2").arg(c->name, c->sameRow ? "" : " |");
    }
    EXPECT_EQ(captions,
              (QStringList{"Flexão", "Extensão", "Inclinação Lateral Direita",
                           "Inclinação Lateral Esquerda", "Rotação Interna", "Rotação Externa"}));
    EXPECT_EQ(checks,
              (QStringList{"Check2 |", "Check1", "Check3", "Check4 |", "Check5", "Check6"}));
    // No left side on the spine.
    EXPECT_FALSE(screen.find(names::sideFrame("Combo2", false)));
}

TEST(CervicalScreen, OtherTestsPageFocusesItsBox) {
    CervicalFixture f;
    forms::Form& form = f.cervical();
    FocusLog log(form);
    form.choose(names::testsOption());
    // Option11 ("Outros") shows the others frame and focuses its Text2 box.
    form.choose("Option11");
    EXPECT_TRUE(form.isVisible(names::othersFrame));
    EXPECT_EQ(log.focused, QStringList{"Text2"});
}
