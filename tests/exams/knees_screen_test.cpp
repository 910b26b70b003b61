// The knees screen's show/hide rules, on its Form (no widgets).
#include "knees_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace names = exams::names;
namespace knees = exams::knees;

namespace {

// The two lists are kept in the same order, so index i of `pages` is the page that index i of
// `selectorOptions` should reveal. The tests page sits between part 4 and part 5, as the selector
// captions checked below also do.
const QStringList pages{names::partPage(1), names::partPage(2), names::partPage(3),
                        names::partPage(4), names::testsPage,   names::partPage(5)};
const QStringList selectorOptions{names::partOption(1), names::partOption(2), names::partOption(3),
                                  names::partOption(4), names::testsOption(), names::partOption(5)};

// The fields the form asked the view to focus, in order.
QStringList* watchFocus(forms::Form& form) {
    // The list is static so the returned pointer stays valid after the call. Every call clears it,
    // so only one watcher per test is meaningful. The observer lambda captures nothing and appends
    // to this shared list.
    static QStringList focused;
    focused.clear();
    // Only Focus changes are recorded; every other change kind reaching the observer is ignored.
    form.observe([](const QString& name, forms::Form::Change change) {
        if (change == forms::Form::Change::Focus)
            focused << name;
    });
    return &focused;
}

// Walks `pages` in its fixed order, so the result's order does not depend on the form. Any page
// not listed in `pages` is never reported.
QStringList shownPages(const forms::Form& form) {
    QStringList out;
    for (const QString& p : pages)
        if (form.isVisible(p))
            out << p;
    return out;
}

} // namespace

TEST(KneesScreen, SelectorOrderCaptionsAndOnePageAtATime) {
    KneesFixture f;
    forms::Form& form = f.knees();
    // A freshly opened form shows part 1 alone, before any selector choice.
    EXPECT_EQ(shownPages(form), QStringList{names::partPage(1)});
    QStringList captions;
    for (const forms::Control* c : form.screen().children(names::selector))
        captions << c->caption;
    EXPECT_EQ(captions, (QStringList{"Parte 1", "Parte 2", "Parte 3", "Parte 4", "Testes especiais",
                                     "Testes funcionais sequenciais"}));
    // Choosing each option in turn must leave exactly its own page visible, so a choice also hides
    // the page shown before it.
    for (int i = 0; i < selectorOptions.size(); ++i) {
        form.choose(selectorOptions[i]);
        EXPECT_EQ(shownPages(form), QStringList{pages[i]}) << i;
    }
    EXPECT_EQ(form.screen().at(names::partPage(1)).caption, "INSPEÇÃO");
    EXPECT_EQ(form.screen().at(names::partPage(4)).caption, "TROFISMO MUSCULAR");
    EXPECT_EQ(form.screen().at(names::partPage(5)).caption,
              "TESTES FUNCIONAIS SEQUENCIAIS PARA O JOELHO:");
    EXPECT_EQ(form.screen().at(names::testsPage).caption, "TESTES ESPECIAIS");
}

// Holds a reference to the pair returned by the knees accessors rather than a copy.
struct PairCase {
    const knees::ChoicePair& pair;
    const char* standardCaptionStart;
};

// The standard sentence and "Digitação livre" are two buttons: the box is
// shown, and takes the focus, only with the second.
TEST(KneesScreen, ChoicePairsShowTheirBoxOnlyForFreeTyping) {
    // Each case gets its own fixture below, so visibility, codes and focus start from an untouched
    // form.
    const PairCase cases[] = {{knees::inspection(), "Ausência de cicatrizes"},
                              {knees::palpation(), "Palpação indolor"},
                              {knees::movements(), "Movimentos de Flexão"}};
    for (const PairCase& c : cases) {
        KneesFixture f;
        forms::Form& form = f.knees();
        const knees::ChoicePair& p = c.pair;
        // The watcher is registered before any choice, so the focus request made by choosing free
        // typing is caught. The expected list holds only the box.
        const QStringList* focused = watchFocus(form);
        EXPECT_FALSE(form.isVisible(p.box)) << p.box.toStdString();
        // The code is 0 while neither button is chosen, 2 after free typing and 1 after the
        // standard sentence, as traced through the steps below.
        EXPECT_EQ(knees::choiceCode(form, p), 0);
        EXPECT_EQ(form.screen().at(p.free).caption, "Digitação livre");
        // The caption is the sentence broken into lines for the window.
        EXPECT_EQ(QString(form.screen().at(p.standard).caption).replace('\n', ' '), p.sentence);
        EXPECT_TRUE(p.sentence.startsWith(c.standardCaptionStart));
        form.choose(p.free);
        EXPECT_TRUE(form.isVisible(p.box));
        EXPECT_EQ(*focused, QStringList{p.box});
        EXPECT_EQ(knees::choiceCode(form, p), 2);
        form.setText(p.box, "Texto");
        form.choose(p.standard);
        EXPECT_FALSE(form.isVisible(p.box));
        EXPECT_EQ(form.text(p.box), "Texto"); // hidden, kept
        EXPECT_EQ(knees::choiceCode(form, p), 1);
    }
}

TEST(KneesScreen, TrophismListAndThighMeasures) {
    KneesFixture f;
    forms::Form& form = f.knees();
    EXPECT_EQ(form.items("Combo1"),
              (QStringList{"Observa-se eutrofismo muscular em ambos as coxas", "Digitação livre"}));
    form.setText("Combo1", "Digitação livre");
    EXPECT_TRUE(form.isVisible("Text1(2)"));
    form.setText("Combo1", form.items("Combo1").first());
    EXPECT_FALSE(form.isVisible("Text1(2)"));
    // Twelve characters go in and ten come back, so this measure box keeps at most 10 characters.
    form.setText("Text1(3)", "123456789012");
    EXPECT_EQ(form.text("Text1(3)"), "1234567890");
    EXPECT_EQ(form.screen().at("Text1(5)").suffix, "cm");
}

// "CONTINUAR ->" turns to the points, "<- RETORNAR" back; "Parte 2" always
// opens on the choice.
TEST(KneesScreen, PalpationPageAndItsPointsView) {
    KneesFixture f;
    forms::Form& form = f.knees();
    form.choose(names::partOption(2));
    // Opening part 2 shows the choice frame and keeps the points frame hidden until "CONTINUAR ->"
    // is clicked.
    EXPECT_TRUE(form.isVisible(knees::palpationChoiceFrame));
    EXPECT_FALSE(form.isVisible(knees::palpationPointsFrame));
    EXPECT_EQ(form.screen().at(knees::continueButton).caption, "CONTINUAR ->");
    EXPECT_EQ(form.screen().at(knees::returnButton).caption, "<- RETORNAR");
    form.click(knees::continueButton);
    EXPECT_FALSE(form.isVisible(knees::palpationChoiceFrame));
    EXPECT_TRUE(form.isVisible(knees::palpationPointsFrame));
    EXPECT_TRUE(form.isShown("Combo20"));
    form.click(knees::returnButton);
    EXPECT_TRUE(form.isVisible(knees::palpationChoiceFrame));
    EXPECT_FALSE(form.isVisible(knees::palpationPointsFrame));

    // Leaving part 2 while the points view is showing and choosing it again resets the page to the
    // choice frame.
    form.click(knees::continueButton);
    form.choose(names::partOption(3));
    form.choose(names::partOption(2));
    EXPECT_TRUE(form.isVisible(knees::palpationChoiceFrame));
    EXPECT_FALSE(form.isVisible(knees::palpationPointsFrame));

    // Every point list in the three groups offers the same entries and is captioned with its
    // point's label.
    for (const auto* points :
         {&knees::frontPoints(), &knees::sidePoints(), &knees::effusionPoints()})
        for (const knees::PalpationPoint& p : *points) {
            EXPECT_EQ(form.items(p.list), knees::pointEntries()) << p.list.toStdString();
            EXPECT_EQ(form.screen().at(p.list).caption, p.label);
        }
    // The effusion result list has its own entries, distinct from the point entries checked above.
    EXPECT_EQ(form.items("Combo20"), knees::effusionResults());
}

// Choosing "Testes especiais" again clears the test buttons but leaves the
// test page opened last in view.
TEST(KneesScreen, TestsPageKeepsTheLastTestPageOpen) {
    KneesFixture f;
    forms::Form& form = f.knees();
    // At the end only "Text2" is expected here, so neither the selector choices nor the test
    // choices before "Outros" request focus.
    const QStringList* focused = watchFocus(form);
    form.choose(names::testsOption());
    for (const exams::SpecialTest& t : knees::specialTests())
        EXPECT_FALSE(form.isVisible(names::testFrame(t.number)));
    form.choose("Option13"); // Sinal da Gaveta
    // Only one test frame shows at a time: choosing a second test hides frame 22.
    EXPECT_TRUE(form.isVisible(names::testFrame(22)));
    form.choose("Option20"); // Teste do Comprimento Femoral
    EXPECT_TRUE(form.isVisible(names::testFrame(20)));
    EXPECT_FALSE(form.isVisible(names::testFrame(22)));
    form.choose(names::partOption(4));
    form.choose(names::testsOption());
    // Re-entering the tests page clears the chosen test, but frame 20 is still visible.
    EXPECT_EQ(form.chosen(names::testChoice), "");
    EXPECT_TRUE(form.isVisible(names::testFrame(20)));
    form.choose("Option6"); // Outros
    EXPECT_FALSE(form.isVisible(names::testFrame(20)));
    EXPECT_TRUE(form.isVisible(names::othersFrame));
    EXPECT_EQ(*focused, QStringList{"Text2"});
}

TEST(KneesScreen, AnsweringATestShowsOrHidesItsDetails) {
    KneesFixture f;
    forms::Form& form = f.knees();
    QStringList captions;
    // For each test, "Sim" shows its details with apply state 1, and "Não" hides them with state
    // 0. The description stays read-only throughout.
    for (const exams::SpecialTest& t : knees::specialTests()) {
        captions << t.caption;
        const QString details = names::testDetails(t.number);
        EXPECT_FALSE(form.isVisible(details));
        form.choose(t.yes);
        EXPECT_TRUE(form.isVisible(details)) << t.caption.toStdString();
        EXPECT_EQ(exams::applyState(form, t), 1);
        form.choose(t.no);
        EXPECT_FALSE(form.isVisible(details));
        EXPECT_EQ(exams::applyState(form, t), 0);
        EXPECT_TRUE(form.screen().at(t.description).readOnly);
        // Tests numbered up to 22 use the normal/altered list. Later tests use the shared usual
        // results.
        EXPECT_EQ(form.items(t.result),
                  t.number <= 22 ? knees::normalAlteredResults() : exams::usualResults)
            << t.caption.toStdString();
        // Tests 23 and 24, the two collateral ligaments, begin their report text with the fixed
        // wording rather than their caption.
        EXPECT_TRUE(t.reportText.startsWith(
            t.number == 23 || t.number == 24 ? QStringLiteral("Teste da integridade") : t.caption))
            << t.caption.toStdString();
    }
    EXPECT_EQ(captions,
              (QStringList{"Teste do Comprimento Femoral", "Prova de Função do Quadríceps",
                           "Sinal da Gaveta", "Ligamento colateral medial",
                           "Ligamento colateral lateral", "Teste de Compressão",
                           "Teste da Descompressão", "Teste de compressão de Apley"}));
    // The lateral ligament reads as the medial one, in varus instead of valgus.
    QString medial = knees::specialTests().at(3).reportText;
    // QString::replace changes `medial` in place. Swapping both "valgo" occurrences and the side
    // label must give exactly the lateral test's text.
    EXPECT_EQ(medial.count("valgo"), 2);
    EXPECT_EQ(medial.replace("medial:", "lateral:").replace("valgo", "varo"),
              knees::specialTests().at(4).reportText);
}
