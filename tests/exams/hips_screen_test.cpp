// The hips screen's pages and show/hide rules, on its Form (no widgets).
#include "hips_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace names = exams::names;

namespace {

// Returns the pages of the hips screen that the form reports visible, in the screen's own page
// order.
QStringList shownPages(const forms::Form& form) {
    QStringList shown;
    for (const QString& p : exams::hips::examScreen().pages)
        if (form.isVisible(p))
            shown << p;
    return shown;
}

} // namespace

// The selector has six options: the tests option sits between part 4 and part 5 and has no part
// number. Each option must show exactly its own page.
TEST(HipsScreen, SelectorShowsOnePageAtATime) {
    HipsFixture f;
    forms::Form& form = f.hips();
    const forms::Screen& s = form.screen();
    // Selector order: three parts, the functional tests, the special tests, the neurology.
    const QStringList options{names::partOption(1), names::partOption(2), names::partOption(3),
                              names::partOption(4), names::testsOption(), names::partOption(5)};
    // These are the selector's captions, read from the screen's children in order; the page
    // captions below are the upper-case headings.
    const QStringList captions{"Parte 1",           "Parte 2",          "Parte 3",
                               "Testes funcionais", "Testes especiais", "Exame neurológico"};
    const QStringList pages{names::partPage(1), names::partPage(2), names::partPage(3),
                            names::partPage(4), names::testsPage,   names::partPage(5)};
    QStringList selector;
    for (const forms::Control* c : s.children(names::selector))
        selector << c->caption;
    EXPECT_EQ(selector, captions);
    EXPECT_EQ(exams::hips::examScreen().pages, pages);
    const QStringList labels{"INSPEÇÃO",          "PALPAÇÃO",         "MOVIMENTOS",
                             "TESTES FUNCIONAIS", "TESTES ESPECIAIS", "EXAME NEUROLÓGICO"};
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(s.at(pages[i]).caption, labels[i]);

    // Before any choice, only the first part's page is visible.
    EXPECT_EQ(shownPages(form), QStringList{names::partPage(1)});
    for (int i = 0; i < options.size(); ++i) {
        form.choose(options[i]);
        EXPECT_EQ(shownPages(form), QStringList{pages[i]}) << i;
    }
}

// One rule check: `act` is applied to a fresh form, then every name in `shown` must be shown and
// every name in `hidden` must not be.
struct ShowCase {
    const char* name;
    std::function<void(forms::Form&)> act;
    QStringList shown, hidden;
};

TEST(HipsScreen, ShowAndHideRules) {
    // The frame holding Combo2's movement boxes, which the limited-movements sentence brings up.
    const QString limitedFrame = names::movementFrame("Combo2");
    const std::vector<ShowCase> cases{
        {"inspection: free typing shows its box",
         [](forms::Form& f) { f.setText("Combo1", "Digitação livre"); },
         {"Text1(0)"},
         {"Text1(4)"}},
        {"inspection: a sentence hides it again",
         [](forms::Form& f) {
             // Free typing opens the box; a sentence chosen after it closes the box again.
             f.setText("Combo1", "Digitação livre");
             f.setText("Combo1", "Observa-se varizes");
         },
         {},
         {"Text1(0)"}},
        {"palpation: the landmarks picture is always there",
         [](forms::Form& f) {
             // Free typing in palpation shows its box Text1(4), and the landmarks picture stays
             // shown as well.
             f.choose(names::partOption(2));
             f.setText("Combo3", "Digitação livre");
         },
         {"Text1(4)", names::picture("Combo3")},
         {}},
        {"movements limited: both sides, both descriptions, the photo rows",
         [](forms::Form& f) {
             f.choose(names::partOption(3));
             // The limited sentence shows the movement frame, boxes from the movement group, both
             // descriptions and the photo field campo(15).
             f.setText("Combo2", exams::limitedMovements);
         },
         {limitedFrame, "Check1", "Check11", "Text1(2)", "Text1(1)", "campo(15)"},
         {}},
        {"functional: limitations show the boxes and the description",
         [](forms::Form& f) {
             f.choose(names::partOption(4));
             // The limitations sentence shows the limitations frame with its boxes, the
             // description Text1(14) and the photo field.
             f.setText("Combo10", "Observou-se as seguintes limitações:");
         },
         {"Limitacoes[Combo10]", "Check7", "Check21", "Text1(14)", "campo(24)"},
         {}},
        {"functional: no limitations hide them, the photos stay",
         [](forms::Form& f) {
             f.choose(names::partOption(4));
             // The no-limitations sentence hides the limitations frame, but the photo fields
             // campo(24) and campo(27) stay shown.
             f.setText("Combo10", "O(A) Reclamante não apresentou limitações aos testes "
                                  "funcionais");
         },
         {"campo(24)", "campo(27)"},
         {"Limitacoes[Combo10]"}},
        {"special tests: a not-performed introduction shows its free text",
         [](forms::Form& f) {
             f.choose(names::testsOption());
             f.choose("Option29");
             // The introduction entry at index 2 shows the free text Text1(9).
             f.setText("Combo8", exams::hips::introductionEntries().at(2));
         },
         {"Introducao[Testes]", "Combo8", "Text1(9)"},
         {}},
        {"special tests: the single space hides it",
         [](forms::Form& f) {
             f.choose(names::testsOption());
             f.choose("Option29");
             f.setText("Combo8", exams::hips::introductionEntries().at(4));
             // Choosing the single space after entry 4 leaves Text1(9) hidden while the list
             // itself stays.
             f.setText("Combo8", " ");
         },
         {"Combo8"},
         {"Text1(9)"}},
        {"special tests: the negativity sentence hides it",
         [](forms::Form& f) {
             f.choose(names::testsOption());
             f.choose("Option29");
             // Entry 1 of the same list also leaves Text1(9) hidden.
             f.setText("Combo8", exams::hips::introductionEntries().at(1));
         },
         {"Combo8"},
         {"Text1(9)"}},
        {"Thomas Sim: description, result, figure, photos, alterations",
         [](forms::Form& f) {
             f.choose(names::testsOption());
             // After Option14 and Option15 the test's description, result, figure, photo field and
             // Text4 are shown, and both the introduction and testFrame(28) are hidden.
             f.choose("Option14");
             f.choose("Option15");
         },
         {"Text1(10)", "Combo9", names::picture("Text1(10)"), "campo(28)", "Text4"},
         {"Introducao[Testes]", names::testFrame(28)}},
        {"Thomas Não hides them",
         [](forms::Form& f) {
             f.choose(names::testsOption());
             f.choose("Option14");
             f.choose("Option15");
             // Adding Option16 hides Text1(10) and Text4 and leaves testFrame(29) shown.
             f.choose("Option16");
         },
         {names::testFrame(29)},
         {"Text1(10)", "Text4"}},
        {"choosing the tests page again clears the sub-pages",
         [](forms::Form& f) {
             // Leaving the tests page and choosing it again hides the introduction and the others
             // frame that were open before; only the page itself is shown.
             f.choose(names::testsOption());
             f.choose("Option29");
             f.choose(names::partOption(1));
             f.choose(names::testsOption());
         },
         {names::testsPage},
         {"Introducao[Testes]", names::othersFrame}},
        {"neurology: the introduction page under the same rule",
         [](forms::Form& f) {
             f.choose(names::partOption(5));
             f.choose("Option23");
             // Entry 3 of the neurology introduction list shows Text1(8), with neither test frame
             // shown.
             f.setText("Combo7", exams::hips::introductionEntries().at(3));
         },
         {"Introducao[Combo7]", "Text1(8)"},
         {names::testFrame(33), names::testFrame(34)}},
        {"motor tests Sim: description and grade, no picture",
         [](forms::Form& f) {
             f.choose(names::partOption(5));
             f.choose("Option27");
             // Motor tests answered through Option22 show the description and the grade list; no
             // picture name is checked here.
             f.choose("Option22");
         },
         {"Text1(5)", "Combo5"},
         {"Introducao[Combo7]", names::testFrame(34)}},
        {"sensitive tests Sim with free typing",
         [](forms::Form& f) {
             f.choose(names::partOption(5));
             f.choose("Option26");
             f.choose("Option25");
             // Free typing in the sensitive result list shows Text1(7) beside the description, the
             // picture and both photo fields.
             f.setText("Combo6", "Digitação livre");
         },
         {"Text1(6)", "Combo6", "Text1(7)", names::picture("Text1(6)"), "campo(21)", "campo(20)"},
         {}},
        {"sensitive tests Não hides them",
         [](forms::Form& f) {
             f.choose(names::partOption(5));
             f.choose("Option26");
             f.choose("Option25");
             // Option28 hides the sensitive description and list while testFrame(34) stays shown.
             f.choose("Option28");
         },
         {names::testFrame(34)},
         {"Text1(6)", "Combo6"}},
    };
    for (const ShowCase& c : cases) {
        // A new ExamForms is built for every case, so choices made by one case cannot leak into
        // the next.
        exams::ExamForms forms{nullptr, [] { return caseKey; }}; // no file: an empty screen
        forms::Form& form = *forms.formFor(hipsCheck);
        c.act(form);
        for (const QString& n : c.shown)
            EXPECT_TRUE(form.isShown(n)) << c.name << ": " << n.toStdString();
        for (const QString& n : c.hidden)
            EXPECT_FALSE(form.isShown(n)) << c.name << ": " << n.toStdString();
    }
}

// Choosing "Exame neurológico" starts the page with no sub-page open; the
// answers are kept.
TEST(HipsScreen, NeurologyPageStartsClosed) {
    // Going to part 1 and back to the neurology page clears the EscolhaNeuro choice and hides its
    // three sub-pages. The motor answer Option22 stays chosen.
    HipsFixture f;
    forms::Form& form = f.hips();
    form.choose(names::partOption(5));
    form.choose("Option27");
    form.choose("Option22");
    form.choose(names::partOption(1));
    form.choose(names::partOption(5));
    EXPECT_EQ(form.chosen("EscolhaNeuro"), "");
    for (const QString& page :
         {QStringLiteral("Introducao[Combo7]"), names::testFrame(33), names::testFrame(34)})
        EXPECT_FALSE(form.isVisible(page)) << page.toStdString();
    EXPECT_TRUE(form.isChosen("Option22"));
}

// Ticks on one side, then the preserved sentence: hidden, kept, stored.
TEST(HipsScreen, PreservedSentenceKeepsTheTicks) {
    // The ticks are made under the limited sentence, then the preserved sentence hides the boxes.
    // The boxes keep their ticks and store them as qq7 and qq11 = 1, while an untouched box such
    // as qq1 stores 0.
    HipsFixture f;
    forms::Form& form = f.hips();
    form.setText("Combo2", exams::limitedMovements);
    form.setChecked("Check16", true);
    form.setChecked("Check12", true);
    form.setText("Combo2", exams::hips::movementGroup().preserved);
    EXPECT_FALSE(form.isShown("Check16"));
    EXPECT_TRUE(form.checked("Check16"));
    ASSERT_TRUE(f.forms.unload(hipsCheck).ok());
    const store::Row row = f.storedHips();
    EXPECT_EQ(row["qq7"].integer(), 1);
    EXPECT_EQ(row["qq11"].integer(), 1);
    EXPECT_EQ(row["qq1"].integer(), 0);
}

// Combo8 and Combo7 share one list starting with the single space. Five result lists use the
// common result entries, and two photo fields allow 255 characters.
TEST(HipsScreen, ListsHoldTheirEntries) {
    HipsFixture f;
    forms::Form& form = f.hips();
    EXPECT_EQ(form.items("Combo8"), form.items("Combo7"));
    EXPECT_EQ(form.items("Combo8").first(), " ");
    EXPECT_EQ(form.items("Combo5"), (QStringList{"Prejudicado", "Grau 0", "Grau 1", "Grau 2",
                                                 "Grau 3", "Grau 4", "Grau 5"}));
    EXPECT_EQ(form.items("Combo6"), (QStringList{"Sem alterações sensitivas", "Digitação livre"}));
    for (const char* result : {"Combo13", "Combo9", "Combo11", "Combo12", "Combo4"})
        EXPECT_EQ(form.items(result), exams::usualResults) << result;
    EXPECT_EQ(form.items("Combo1").last(), "Digitação livre");
    EXPECT_EQ(form.items("Combo3").size(), 7);
    EXPECT_EQ(form.screen().at("Check17").caption, "Correr reto à frente");
    EXPECT_EQ(form.screen().at("campo(109)").maxLength, 255);
    EXPECT_EQ(form.screen().at("campo(107)").maxLength, 255);
}
