// The mental-disorders screen's two pages, its lists and its show/hide
// rules, on its Form (no widgets).
#include "mental_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace names = exams::names;
namespace mental = exams::mental_disorders;

namespace {

// Pages are identified by the names partPage gives for 1 and 2; the tests compare the screen's
// page list and the shown pages against these two values.
const QString firstPage = names::partPage(1);
const QString secondPage = names::partPage(2);

// Walks the screen's page list in its own order and keeps each page the Form reports as shown, so
// an untouched form gives {firstPage} and a click on the continue button gives {secondPage}.
QStringList shownPages(const forms::Form& form) {
    QStringList shown;
    for (const QString& p : mental::examScreen().pages)
        if (form.isShown(p))
            shown << p;
    return shown;
}

} // namespace

// No selector row: "CONTINUAR ->" and "<- RETORNAR" turn the pages.
TEST(MentalScreen, TwoPagesTurnedByTheirButtons) {
    MentalFixture f;
    forms::Form& form = f.mental();
    const forms::Screen& s = form.screen();
    EXPECT_EQ(mental::examScreen().pages, (QStringList{firstPage, secondPage}));
    EXPECT_EQ(s.at(firstPage).caption, QStringLiteral("AVALIAÇÃO DO ESTADO PSÍQUICO"));
    EXPECT_EQ(s.at(secondPage).caption, "TRANSTORNO DEPRESSIVO");
    // There is no selector row, so the selector page stays hidden and only the two buttons change
    // pages.
    EXPECT_FALSE(form.isShown(names::selectorPage));
    EXPECT_EQ(s.at(mental::continueButton).caption, "CONTINUAR ->");
    EXPECT_EQ(s.at(mental::returnButton).caption, "<- RETORNAR");
    // The continue button sits in the "Transtorno" control rather than directly on the first page,
    // while the return button belongs to the second page itself.
    EXPECT_EQ(s.at(mental::continueButton).parent, "Transtorno");
    EXPECT_EQ(s.at(mental::returnButton).parent, secondPage);

    // The continue button stays hidden until Combo1 holds "Digitação livre" (see
    // ShowAndHideRules), so the test chooses that entry before it clicks.
    EXPECT_EQ(shownPages(form), QStringList{firstPage});
    form.setText("Combo1", "Digitação livre");
    form.click(mental::continueButton);
    EXPECT_EQ(shownPages(form), QStringList{secondPage});
    form.click(mental::returnButton);
    EXPECT_EQ(shownPages(form), QStringList{firstPage});
}

// One show/hide scenario: act runs on a fresh Form, then every name in shown must be shown and
// every name in hidden must be hidden; names in neither list are not checked.
struct ShowCase {
    const char* name;
    std::function<void(forms::Form&)> act;
    QStringList shown, hidden;
};

TEST(MentalScreen, ShowAndHideRules) {
    const QString present = mental::symptomsPresent;
    // The controls that free typing on the first page shows together: the method text box, the
    // symptom list and the continue button.
    const QStringList block{"Text1(0)", "Combo2", mental::continueButton};
    const std::vector<ShowCase> cases{
        {"untouched: only the psychic-state list",
         [](forms::Form&) {},
         {"Combo1"},
         block + QStringList{"Check1"}},
        {"free typing shows the box, the depressive block and the button",
         [](forms::Form& f) { f.setText("Combo1", "Digitação livre"); },
         block,
         {"Check1", "Check21"}},
        {"symptoms present show the 21 boxes",
         [present](forms::Form& f) {
             // The symptom boxes need both values: Combo1 on free typing and Combo2 on symptoms
             // present.
             f.setText("Combo1", "Digitação livre");
             f.setText("Combo2", present);
         },
         block + QStringList{"Check1", "Check11", "Check12", "Check21"},
         {}},
        {"no symptoms hide them again",
         [present](forms::Form& f) {
             f.setText("Combo1", "Digitação livre");
             f.setText("Combo2", present);
             // Switching Combo2 to no symptoms hides the boxes again while the free-typing block
             // stays shown.
             f.setText("Combo2", mental::noSymptoms);
         },
         block,
         {"Check1", "Check21"}},
        {"the normal finding hides everything, the boxes too",
         [present](forms::Form& f) {
             f.setText("Combo1", "Digitação livre");
             f.setText("Combo2", present);
             // The normal finding in Combo1 hides the block and the boxes even though Combo2 still
             // says symptoms present.
             f.setText("Combo1", mental::noAbnormalities);
         },
         {"Combo1"},
         block + QStringList{"Check1", "Check21"}},
        {"symptoms present while the normal finding holds: still hidden",
         [present](forms::Form& f) {
             // The order is reversed here: Combo2 changes while the normal finding holds, and the
             // boxes stay hidden, so the rule does not rest on Combo2 alone.
             f.setText("Combo1", mental::noAbnormalities);
             f.setText("Combo2", present);
         },
         {},
         {"Check1"}},
        {"free typing again brings the boxes back",
         [present](forms::Form& f) {
             f.setText("Combo1", mental::noAbnormalities);
             f.setText("Combo2", present);
             // The boxes come back when Combo1 changes, with Combo2 untouched since its earlier
             // value, so both lists are read again on every change.
             f.setText("Combo1", "Digitação livre");
         },
         {"Check1", "Check21"},
         {}},
        {"the second page: questions, photos, free text, return",
         [](forms::Form& f) {
             f.setText("Combo1", "Digitação livre");
             // After the page turn, the first page's controls Combo1 and Text1(0) are reported
             // hidden.
             f.click(mental::continueButton);
         },
         {"Combo3", "Combo9", "campo(107)", "campo(110)", "Text1(1)", mental::returnButton},
         {"Combo1", "Text1(0)"}},
    };
    // Each case gets its own fixture and Form, so no case depends on what an earlier one changed.
    for (const ShowCase& c : cases) {
        MentalFixture f;
        forms::Form& form = f.mental();
        c.act(form);
        for (const QString& n : c.shown)
            EXPECT_TRUE(form.isShown(n)) << c.name << ": " << n.toStdString();
        for (const QString& n : c.hidden)
            EXPECT_FALSE(form.isShown(n)) << c.name << ": " << n.toStdString();
    }
}

// Hiding keeps what the boxes hold; "Digitação livre" puts the focus in the box.
TEST(MentalScreen, HidingKeepsTheValuesAndFreeTypingTakesTheFocus) {
    MentalFixture f;
    forms::Form& form = f.mental();
    QStringList focused;
    // Records only Focus changes, by control name, so the list shows every focus move the rules
    // make.
    form.observe([&](const QString& name, forms::Form::Change change) {
        if (change == forms::Form::Change::Focus)
            focused << name;
    });
    // Choosing free typing moves the focus into the method box once.
    form.setText("Combo1", "Digitação livre");
    EXPECT_EQ(focused, QStringList{"Text1(0)"});
    form.setText("Combo2", mental::symptomsPresent);
    form.setChecked("Check4", true);
    form.setText("Text1(0)", "Humor deprimido.");
    // The normal finding hides Check4 and Text1(0); the asserts below show their values stay as
    // they were.
    form.setText("Combo1", mental::noAbnormalities);
    EXPECT_TRUE(form.checked("Check4"));
    EXPECT_EQ(form.text("Text1(0)"), "Humor deprimido.");
    // Still one entry: hiding the box neither moves nor repeats the focus.
    EXPECT_EQ(focused, QStringList{"Text1(0)"});
}

// The lists as the expert finds them, and which of them take typed text.
TEST(MentalScreen, ListsAndEntries) {
    // Reads the static screen definition directly; no fixture or Form is needed to check its
    // lists.
    const forms::Screen& s = *mental::screen();
    EXPECT_EQ(s.at("Combo1").items,
              (QStringList{"Não foram observadas anormalidades", "Digitação livre"}));
    EXPECT_EQ(s.at("Combo1").kind, forms::Kind::FixedList);
    EXPECT_EQ(s.at("Combo2").items, (QStringList{"Não há presença de sintomatologia depressiva",
                                                 "Há presença de sintomatologia depressiva:"}));
    EXPECT_EQ(s.at("Combo2").caption, "A) Sintomas presentes:");
    // One list's expected definition: editable selects EditableList over FixedList, entries is the
    // item count, and only the first and last items are compared.
    struct ListCase {
        const char* list;
        const char* label;
        bool editable;
        qsizetype entries;
        const char* first;
        const char* last;
    };
    const std::vector<ListCase> cases{
        {"Combo3", "B) Quão severa é a síndrome?", false, 4, "Não há síndrome depressiva", "Grave"},
        {"Combo4", "C) Qual a duração da síndrome?", true, 2, "Não há síndrome", "XX meses"},
        {"Combo5", "D) Quantos episódios houve neste período?", false, 5,
         "Não há síndrome depressiva", "Contínuos"},
        {"Combo6", "E) Qual dos seguintes estados pode ser excluído?", true, 5,
         "Não há síndrome depressiva", "Síndrome de Burnout - Causa Ocupacional"},
        {"Combo7", "F) Quais dos seguintes estados estão associados?", true, 9,
         "Não há síndrome depressiva",
         "Constatou-se abuso de álcool ou drogas causando a síndrome ou coexistindo com a "
         "síndrome, caracterizando quadro sintomático de USO DE SUBSTÂNCIA PSICOATIVA"},
        {"Combo8", "G) Qual(is) o(s) diagnóstico(s) está(ão) presente(s)?", true, 9,
         "Não constatou-se a presença de síndromes psicológicas",
         "Transtorno afetivo bipolar (F-31)"},
        {"Combo9", "H) Grau de confiança do diagnóstico:", false, 3, "Alto", "Baixo"},
    };
    for (const ListCase& c : cases) {
        const forms::Control& list = s.at(c.list);
        EXPECT_EQ(list.caption, c.label) << c.list;
        EXPECT_EQ(list.kind, c.editable ? forms::Kind::EditableList : forms::Kind::FixedList)
            << c.list;
        EXPECT_EQ(list.items.size(), c.entries) << c.list;
        EXPECT_EQ(list.items.first(), c.first) << c.list;
        EXPECT_EQ(list.items.last(), c.last) << c.list;
    }
    // Checks a middle item of Combo8, which the first/last checks above do not reach.
    EXPECT_EQ(s.at("Combo8").items.at(1), QStringLiteral("Episódio depressivo leve (CID: F-32.0)"));
    // The symptom boxes, captions as the report writes them.
    EXPECT_EQ(s.at("Check10").caption,
              QStringLiteral("Alteração do apetite e peso (5% do peso corporal)"));
    EXPECT_EQ(s.at("Check21").caption, QStringLiteral("Alucinações"));
    EXPECT_EQ(s.at("Text1(1)").caption, QStringLiteral("Digitação livre:"));
    // The photo title field is limited to 255 characters.
    EXPECT_EQ(s.at("campo(107)").maxLength, 255);
}

TEST(MentalScreen, MethodTemplate) {
    // The template's paragraphs are separated by a blank line, so splitting on "\n\n" gives the
    // six paragraphs listed.
    EXPECT_EQ(mental::methodTemplate().split("\n\n"),
              (QStringList{
                  "Método Utilizado:", "CHECKLIST DE SINTOMAS PARA DOENÇAS MENTAIS - CID-10 (1994)",
                  "Autores: A. Janca, T. B. Üstün, J. van Drimmelen, V. Dittmann e "
                  "M. Isaac",
                  "Divisão para Saúde Mental - Organização Mundial de Saúde - Genebra "
                  "-1994",
                  "Diagnóstico CID 10 (categoria F): CID A CID B CID C CID D CID E",
                  "Grau de confiança do diagnóstico: ALTO MÉDIO BAIXO"}));
    // Text1(0) starts with the template, which is how a new case opens with it in the box.
    EXPECT_EQ(mental::screen()->at("Text1(0)").initial, mental::methodTemplate());
}
