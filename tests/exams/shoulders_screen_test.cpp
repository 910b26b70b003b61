// The shoulders screen's show/hide rules, on its Form (no widgets).
#include "exam_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace names = exams::names;

namespace {
// The pages are in the same order as the selector options built in the first test, so options[i]
// is expected to show pages[i].
const QStringList pages{names::partPage(1), names::partPage(2), names::partPage(3),
                        names::partPage(4), names::testsPage};
// Returns the pages that are visible, in list order, so comparing it with a one-item list checks
// that exactly one page is shown.
QStringList shownPages(const forms::Form& form) {
    QStringList out;
    for (const QString& p : pages)
        if (form.isVisible(p))
            out << p;
    return out;
}
} // namespace

TEST(ShouldersScreen, OpensOnTheFirstPartAndTheSelectorShowsOnePage) {
    ExamFixture f;
    forms::Form& form = f.shoulders();
    EXPECT_EQ(shownPages(form), QStringList{names::partPage(1)});
    const QStringList options{names::partOption(1), names::partOption(2), names::partOption(3),
                              names::partOption(4), names::testsOption()};
    // Choosing each option in turn must leave only its paired page visible, with nothing from the
    // page shown before.
    for (int i = 0; i < options.size(); ++i) {
        form.choose(options[i]);
        EXPECT_EQ(shownPages(form), QStringList{pages[i]}) << i;
    }
    EXPECT_EQ(form.screen().at(names::testsOption()).caption, "Testes especiais");
    EXPECT_EQ(form.screen().at(names::partOption(4)).caption, "Parte 4");
    EXPECT_EQ(form.screen().at(names::partPage(3)).caption, "ARCO DOLOSO");
}

TEST(ShouldersScreen, TestsPageOpensWithNoTestChosen) {
    ExamFixture f;
    forms::Form& form = f.shoulders();
    form.choose(names::testsOption());
    // This choice shows frame 6 and not frame 5, so the tests are numbered from 5 and Jobe is test
    // 6.
    form.choose("Option14"); // Teste de Jobe
    EXPECT_TRUE(form.isVisible(names::testFrame(6)));
    EXPECT_FALSE(form.isVisible(names::testFrame(5)));
    form.choose("Option15"); // Sim
    // Leaving the tests page and coming back resets the test selector to empty, which hides frames
    // 5 to 10 and the others frame, while the Sim answer given earlier stays chosen.
    form.choose(names::partOption(1));
    form.choose(names::testsOption());
    EXPECT_EQ(form.chosen(names::testChoice), "");
    for (int t = 5; t <= 10; ++t)
        EXPECT_FALSE(form.isVisible(names::testFrame(t))) << t;
    EXPECT_FALSE(form.isVisible(names::othersFrame));
    EXPECT_TRUE(form.isChosen("Option15")); // the answer is kept
}

TEST(ShouldersScreen, AnsweringATestShowsOrHidesItsDetails) {
    ExamFixture f;
    forms::Form& form = f.shoulders();
    // For each special test, Sim shows its details and gives apply state 1, and Não hides them
    // again and gives state 0.
    for (const exams::SpecialTest& t : exams::shoulders::specialTests()) {
        const QString details = names::testDetails(t.number);
        EXPECT_FALSE(form.isVisible(details));
        form.choose(t.yes);
        EXPECT_TRUE(form.isVisible(details)) << t.caption.toStdString();
        EXPECT_EQ(exams::applyState(form, t), 1);
        form.choose(t.no);
        EXPECT_FALSE(form.isVisible(details));
        EXPECT_EQ(exams::applyState(form, t), 0);
        // The description box is read-only, and the result list offers the shared usualResults
        // items.
        EXPECT_TRUE(form.screen().at(t.description).readOnly);
        EXPECT_EQ(form.items(t.result), exams::usualResults);
    }
}

// One free-typing list: the list to switch, the box it reveals, and the picture file shown with
// that box, if there is one.
struct FreeTextCase {
    const char* list;
    const char* box;
    const char* picture; // shown with the box, or ""
};

TEST(ShouldersScreen, FreeTypingShowsTheBoxAndItsPicture) {
    const FreeTextCase cases[] = {
        {"Combo1", "Text1(0)", ""},
        {"Combo3", "Text1(3)", "ombrosarcodol.JPG"},
        {"Combo4", "Text1(4)", "ombrospalp.JPG"},
    };
    for (const FreeTextCase& c : cases) {
        // Each case gets a new fixture, so the focus log and visibility start from the opened
        // screen.
        ExamFixture f;
        forms::Form& form = f.shoulders();
        QStringList focused;
        form.observe([&](const QString& name, forms::Form::Change change) {
            if (change == forms::Form::Change::Focus)
                focused << name;
        });
        const QString picture = names::picture(c.box);
        // An empty picture string means the box has no picture, as in the Combo1 case, so the
        // picture checks are skipped.
        const bool hasPicture = *c.picture != 0;
        EXPECT_FALSE(form.isVisible(c.box)) << c.list;
        EXPECT_EQ(form.items(c.list).last(), "Digitação livre");
        form.setText(c.list, "Digitação livre");
        EXPECT_TRUE(form.isVisible(c.box)) << c.list;
        // Choosing "Digitação livre" moves focus to the revealed box, and only once.
        EXPECT_EQ(focused, QStringList{c.box});
        if (hasPicture) {
            EXPECT_TRUE(form.isVisible(picture)) << c.list;
        }
        form.setText(c.box, "texto");
        // Switching back to the first item hides the box and its picture, but the text typed into
        // the box is not cleared.
        form.setText(c.list, form.items(c.list).first());
        EXPECT_FALSE(form.isVisible(c.box));
        if (hasPicture) {
            EXPECT_FALSE(form.isVisible(picture));
        }
        EXPECT_EQ(form.text(c.box), "texto"); // hidden, kept
    }
}

TEST(ShouldersScreen, OtherTestsPageFocusesItsBox) {
    ExamFixture f;
    forms::Form& form = f.shoulders();
    QStringList focused;
    form.observe([&](const QString& name, forms::Form::Change change) {
        if (change == forms::Form::Change::Focus)
            focused << name;
    });
    form.choose(names::testsOption());
    // Option11 is the others choice, and it both shows the others frame and focuses Text2.
    form.choose("Option11");
    EXPECT_TRUE(form.isVisible(names::othersFrame));
    EXPECT_EQ(focused, QStringList{"Text2"});
}

TEST(ShouldersScreen, MovementGroupShowsTheBoxesOnlyForLimitedMovements) {
    ExamFixture f;
    forms::Form& form = f.shoulders();
    const QString frame = names::movementFrame("Combo2");
    EXPECT_FALSE(form.isVisible(frame));
    // Only the limitedMovements wording shows the movement frame. Switching back hides it, but the
    // ticked box and its text keep their values.
    form.setText("Combo2", exams::limitedMovements);
    EXPECT_TRUE(form.isVisible(frame));
    form.setChecked("Check1", true);
    form.setText("Text1(2)", "Dor.");
    form.setText("Combo2", form.items("Combo2").first());
    EXPECT_FALSE(form.isVisible(frame));
    EXPECT_TRUE(form.checked("Check1"));
    EXPECT_EQ(form.text("Text1(2)"), "Dor.");
    // Every movement has its box on each side, under the same caption.
    for (const exams::Movement& m : exams::shoulders::movementGroup().movements) {
        EXPECT_EQ(form.screen().at(m.right).caption, m.caption);
        EXPECT_EQ(form.screen().at(m.left).caption, m.caption);
    }
}
