// The hands screen's pages and show/hide rules, on its Form (no widgets).
#include "hands_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace names = exams::names;

namespace {
// The seven pages in the order of the options in the first test below: the six parts, then the
// tests page. Index i of this list pairs with option i there.
const QStringList pages{names::partPage(1), names::partPage(2), names::partPage(3),
                        names::partPage(4), names::partPage(5), names::partPage(6),
                        names::testsPage};
// Collects the names in `pages` that the form reports visible, in list order. A one-name result
// means exactly one of the seven pages is shown.
QStringList shownPages(const forms::Form& form) {
    QStringList out;
    for (const QString& p : pages)
        if (form.isVisible(p))
            out << p;
    return out;
}
} // namespace

TEST(HandsScreen, SixPartsAndTheTestsPage) {
    HandsFixture f;
    forms::Form& form = f.hands();
    // Before any option is chosen, a fresh form shows only part 1's page.
    EXPECT_EQ(shownPages(form), QStringList{names::partPage(1)});
    const QStringList options{names::partOption(1), names::partOption(2), names::partOption(3),
                              names::partOption(4), names::partOption(5), names::partOption(6),
                              names::testsOption()};
    // Choosing each option in turn must leave only its own page shown, so every choice also hides
    // the page shown before it. The index goes into the failure message.
    for (int i = 0; i < options.size(); ++i) {
        form.choose(options[i]);
        EXPECT_EQ(shownPages(form), QStringList{pages[i]}) << i;
    }
    const forms::Screen& s = form.screen();
    EXPECT_EQ(s.at(names::partOption(6)).caption, "Parte 6");
    EXPECT_EQ(s.at(names::testsOption()).caption, "Testes especiais");
    // Part pages 1 to 6 carry these captions in this order, so partPage(i + 1) pairs with
    // labels[i].
    const QStringList labels{"INSPEÇÃO",          "MOVIMENTOS",           "PALPAÇÃO",
                             "EXAME NEUROLÓGICO", "SENSIBILIDADE TÁCTIL", "TEMPERATURA"};
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(s.at(names::partPage(i + 1)).caption, labels[i]);
    // Muscle strength has a frame of its own, not a part page, so its caption is looked up by the
    // frame's name.
    EXPECT_EQ(s.at("Frame[ForcaMuscular]").caption, "FORÇA MUSCULAR");
    EXPECT_EQ(exams::moduleAt(handsCheck)->windowCaption,
              QStringLiteral("INSPEÇÃO - MÃOS E PUNHOS"));
}

struct FreeTextCase {
    const char* list;
    const char* box;
    const char* first; // the list's first sentence
};

TEST(HandsScreen, FreeTypingShowsAndFocusesTheBox) {
    // Each row ties a sentence list to the free-text box it reveals. The box indexes don't follow
    // the list numbers (Combo8 opens Text1(6)), so each pair is spelled out.
    const FreeTextCase cases[] = {
        {"Combo1", "Text1(0)",
         "Ausência de retrações, abaulamentos ou deformidades em ambas as mãos na visão macro"},
        {"Combo3", "Text1(4)", "Sem alterações bilateralmente"},
        {"Combo6", "Text1(7)", "Não foram observadas anormalidades em ambas as mãos"},
        {"Combo5", "Text1(8)", "Flexor superficial e profundo íntegros"},
        {"Combo10", "Text1(9)", "Sem alterações tácteis bilaterais"},
        {"Combo8", "Text1(6)", "Sem alterações de temperatura bilateralmente"},
    };
    for (const FreeTextCase& c : cases) {
        // Each case gets a new fixture, so visibility and focus left by one case can't reach the
        // next.
        HandsFixture f;
        forms::Form& form = f.hands();
        QStringList focused;
        // Records only focus changes, so `focused` lists the widgets that took focus, in order.
        form.observe([&](const QString& name, forms::Form::Change change) {
            if (change == forms::Form::Change::Focus)
                focused << name;
        });
        // Each list holds exactly two items: its first sentence, then the free-typing entry.
        EXPECT_EQ(form.items(c.list), (QStringList{c.first, "Digitação livre"})) << c.list;
        EXPECT_FALSE(form.isVisible(c.box)) << c.list;
        form.setText(c.list, "Digitação livre");
        EXPECT_TRUE(form.isVisible(c.box)) << c.list;
        // Choosing free typing must move focus to the box it reveals, and to nothing else.
        EXPECT_EQ(focused, QStringList{c.box});
        form.setText(c.box, "texto");
        // Returning to the first sentence hides the box again, but the typed text stays in it.
        form.setText(c.list, c.first);
        EXPECT_FALSE(form.isVisible(c.box)) << c.list;
        EXPECT_EQ(form.text(c.box), "texto"); // hidden, kept
    }
}

TEST(HandsScreen, StrengthAndResultLists) {
    HandsFixture f;
    forms::Form& form = f.hands();
    // Combo4 holds the grades 0 to 5. Item i must begin with "i- músculo "; for example, item 4
    // begins with "4- músculo ".
    const QStringList grades = form.items("Combo4");
    ASSERT_EQ(grades.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(grades[i].startsWith(QStringLiteral("%1- músculo ").arg(i))) << i;
    EXPECT_EQ(form.items("Combo7"), (QStringList{"Negativo", "Positivo"}));
    EXPECT_EQ(form.screen().at("Combo7").caption, "Resultado:");
    EXPECT_EQ(form.screen().at("Combo5").caption, "Resultado:");
    // The muscle-strength free text is always there, whatever the grade.
    form.choose(names::partOption(3));
    EXPECT_TRUE(form.isVisible("Text1(5)"));
    EXPECT_TRUE(form.isVisible("Text1(3)"));
    EXPECT_EQ(form.screen().at("Text1(5)").caption, "Digitação livre:");
}

TEST(HandsScreen, MovementGroupShowsTheBoxesOnlyForLimitedMovements) {
    HandsFixture f;
    forms::Form& form = f.hands();
    // movementFrame gives the name of the frame of tick boxes tied to Combo2.
    const QString frame = names::movementFrame("Combo2");
    EXPECT_FALSE(form.isVisible(frame));
    // Only the limited-movements sentence reveals the frame.
    form.setText("Combo2", exams::limitedMovements);
    EXPECT_TRUE(form.isVisible(frame));
    // A tick set while the frame is shown survives the switch to the first sentence, even though
    // the frame is then hidden.
    form.setChecked("Check8", true);
    form.setText("Combo2", form.items("Combo2").first());
    EXPECT_FALSE(form.isVisible(frame));
    EXPECT_TRUE(form.checked("Check8"));
    const QStringList captions{"Extensão",      "Flexão",       "Pronação", "Supinação",
                               "Desvio Radial", "Desvio Ulnar", "Preensão", "Movimentos de Pinça"};
    const auto& movements = exams::hands::movementGroup().movements;
    ASSERT_EQ(movements.size(), 8u);
    // Each caption appears twice, once on Check1 to Check8 and once on Check16 down to Check9. So
    // caption i sits on Check(i + 1) and on Check(16 - i); for example, "Extensão" is on Check1
    // and on Check16.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(form.screen().at(QStringLiteral("Check%1").arg(i + 1)).caption, captions[i]);
        EXPECT_EQ(form.screen().at(QStringLiteral("Check%1").arg(16 - i)).caption, captions[i]);
    }
    EXPECT_EQ(form.screen().at(names::sideFrame("Combo2", true)).caption, "Mão direita");
    EXPECT_EQ(form.screen().at(names::sideFrame("Combo2", false)).caption, "Mão esquerda");
    EXPECT_TRUE(exams::hands::movementGroup().photos.empty()); // no photo rows on this page
}

TEST(HandsScreen, TestsPageAndItsTests) {
    HandsFixture f;
    forms::Form& form = f.hands();
    form.choose(names::testsOption());
    const QStringList captions{"Teste de Phalen", "Teste de Tinel", "Manobra de Filkenstein",
                               "Teste de Durkan"};
    const auto& tests = exams::hands::specialTests();
    ASSERT_EQ(tests.size(), 4u);
    // The four tests must be numbered 1 to 4 in the list's order, and each test's option must show
    // that test's own frame.
    for (size_t i = 0; i < tests.size(); ++i) {
        const exams::SpecialTest& t = tests[i];
        EXPECT_EQ(t.caption, captions[int(i)]);
        EXPECT_EQ(t.number, int(i) + 1);
        form.choose(t.option);
        EXPECT_TRUE(form.isVisible(names::testFrame(t.number))) << t.caption.toStdString();
        const QString details = names::testDetails(t.number);
        // The details stay hidden until the yes option is chosen. applyState then reads 1 after
        // yes and 0 after no.
        EXPECT_FALSE(form.isVisible(details));
        form.choose(t.yes);
        EXPECT_TRUE(form.isVisible(details));
        EXPECT_EQ(exams::applyState(form, t), 1);
        form.choose(t.no);
        EXPECT_FALSE(form.isVisible(details));
        EXPECT_EQ(exams::applyState(form, t), 0);
        // Every test's description is read-only, and its result list holds the shared usual
        // results.
        EXPECT_TRUE(form.screen().at(t.description).readOnly);
        EXPECT_EQ(form.items(t.result), exams::usualResults);
    }
    // "Outros" focuses its box; going back to the page clears the choice.
    QStringList focused;
    // From here on, only focus changes are recorded, so the next check sees just the focus moved
    // by Option11.
    form.observe([&](const QString& name, forms::Form::Change change) {
        if (change == forms::Form::Change::Focus)
            focused << name;
    });
    // Option11 must show the others frame and focus Text2, and nothing else.
    form.choose("Option11");
    EXPECT_TRUE(form.isVisible(names::othersFrame));
    EXPECT_EQ(focused, QStringList{"Text2"});
    // A round trip through part 1 resets the test choice to empty and hides the others frame as
    // well.
    form.choose(names::partOption(1));
    form.choose(names::testsOption());
    EXPECT_EQ(form.chosen(names::testChoice), "");
    EXPECT_FALSE(form.isVisible(names::othersFrame));
}
