// The lumbar-spine screen's pages and show/hide rules, on its Form (no widgets).
#include "lumbar_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace names = exams::names;

namespace {
const QStringList pages{names::partPage(1), names::partPage(2), names::partPage(3),
                        names::partPage(4), names::testsPage};
QStringList shownPages(const forms::Form& form) {
    QStringList out;
    for (const QString& p : pages)
        if (form.isVisible(p))
            out << p;
    return out;
}
} // namespace

TEST(LumbarScreen, FourPartsAndTheTestsPage) {
    LumbarFixture f;
    forms::Form& form = f.lumbar();
    EXPECT_EQ(shownPages(form), QStringList{names::partPage(1)});
    const QStringList options{names::partOption(1), names::partOption(2), names::partOption(3),
                              names::partOption(4), names::testsOption()};
    for (int i = 0; i < options.size(); ++i) {
        form.choose(options[i]);
        EXPECT_EQ(shownPages(form), QStringList{pages[i]}) << i;
    }
    const forms::Screen& s = form.screen();
    const QStringList captions{"Parte 1", "Parte 2", "Parte 3", "Parte 4"};
    const QStringList labels{"INSPEÇÃO", "MOVIMENTOS", "PALPAÇÃO", "SENSIBILIDADE"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.at(names::partOption(i + 1)).caption, captions[i]);
        EXPECT_EQ(s.at(names::partPage(i + 1)).caption, labels[i]);
    }
    EXPECT_EQ(s.at(names::testsOption()).caption, "Testes especiais");
    EXPECT_EQ(s.at(names::testsPage).caption, "TESTES ESPECIAIS");
    EXPECT_EQ(s.at("Text1(1)").caption, "Descrição das lesões:");
    EXPECT_EQ(s.at("Text1(3)").caption, "Descrição das lesões:");
    EXPECT_EQ(s.at("campo(107)").caption, "Título da foto:");
    EXPECT_EQ(s.at("campo(107)").maxLength, 255);
    const exams::Module* m = exams::moduleAt(lumbarCheck);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->screen, "COLUNA");
    EXPECT_EQ(m->windowCaption, QStringLiteral("INSPEÇÃO - COLUNA LOMBAR"));
    EXPECT_EQ(m->heading, "COLUNA LOMBAR");
}

struct FreeTextCase {
    const char* list;
    const char* box;
    const char* first; // the list's first sentence
};

TEST(LumbarScreen, FreeTypingShowsAndFocusesTheBox) {
    const FreeTextCase cases[] = {
        {"Combo1", "Text1(0)", "Ausência de retrações, abaulamentos ou desvios em coluna lombar"},
        {"Combo3", "Text1(4)",
         "Palpação indolor dos processos espinhosos e musculatura paravertebral. Ausência de "
         "espasticidade muscular local"},
        {"Combo4", "Text1(6)",
         "Não refere dores irradiadas e/ou parestesias em membros inferiores"},
    };
    for (const FreeTextCase& c : cases) {
        LumbarFixture f;
        forms::Form& form = f.lumbar();
        QStringList focused;
        form.observe([&](const QString& name, forms::Form::Change change) {
            if (change == forms::Form::Change::Focus)
                focused << name;
        });
        EXPECT_EQ(form.items(c.list), (QStringList{c.first, "Digitação livre"})) << c.list;
        EXPECT_FALSE(form.isVisible(c.box)) << c.list;
        form.setText(c.list, "Digitação livre");
        EXPECT_TRUE(form.isVisible(c.box)) << c.list;
        EXPECT_EQ(focused, QStringList{c.box});
        form.setText(c.box, "texto");
        form.setText(c.list, c.first);
        EXPECT_FALSE(form.isVisible(c.box)) << c.list;
        EXPECT_EQ(form.text(c.box), "texto"); // hidden, kept
    }
}

TEST(LumbarScreen, MovementGroupShowsTheBoxesOnlyForLimitedMovements) {
    LumbarFixture f;
    forms::Form& form = f.lumbar();
    EXPECT_EQ(form.items("Combo2"),
              (QStringList{"Observa-se a preservação de todos os movimentos da coluna lombar "
                           "do(a) Reclamante.",
                           "Estão limitados os seguintes movimentos:"}));
    const QString frame = names::movementFrame("Combo2");
    EXPECT_FALSE(form.isVisible(frame));
    form.setText("Combo2", exams::limitedMovements);
    EXPECT_TRUE(form.isVisible(frame));
    form.setChecked("Check4", true);
    form.setText("Text1(2)", "Dor.");
    form.setText("campo(13)", "Foto 6");
    form.setText("Combo2", form.items("Combo2").first());
    EXPECT_FALSE(form.isVisible(frame));
    EXPECT_TRUE(form.checked("Check4"));
    EXPECT_EQ(form.text("Text1(2)"), "Dor.");
    EXPECT_EQ(form.text("campo(13)"), "Foto 6");

    // One group of six boxes: the spine has no sides.
    const QStringList captions{"Extensão",
                               "Flexão",
                               "Inclinação Lateral Direita",
                               "Inclinação Lateral Esquerda",
                               "Rotação Interna",
                               "Rotação Externa"};
    const auto& movements = exams::lumbar::movementGroup().movements;
    ASSERT_EQ(movements.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(form.screen().at(QStringLiteral("Check%1").arg(i + 1)).caption, captions[i]);
        EXPECT_EQ(movements[size_t(i)].rightColumn, QStringLiteral("co%1").arg(i + 1));
    }
    EXPECT_FALSE(form.screen().find(names::sideFrame("Combo2", false)));
    EXPECT_EQ(exams::lumbar::movementGroup().photos.size(), 6u);
}

TEST(LumbarScreen, TestsPageAndItsTests) {
    LumbarFixture f;
    forms::Form& form = f.lumbar();
    form.choose(names::testsOption());
    struct Expected {
        const char* caption;
        const char* option;
        int number;
        QStringList results;
    };
    const QStringList lasegueResults{
        "Positivo membro inferior direito e negativo membro inferior esquerdo",
        "Positivo membro inferior esquerdo e negativo membro inferior direito",
        "Positivo bilateral", "Negativo bilateral"};
    const std::vector<Expected> expected{
        {"Sinal de Lasègue", "Option20", 11, lasegueResults},
        {"Manobra de Valsalva", "Option14", 12, exams::usualResults},
        {"Teste de Derrear-se", "Option13", 13, exams::usualResults},
        {"Teste da Inclinação Lateral", "Option12", 14, exams::usualResults}};
    const auto& tests = exams::lumbar::specialTests();
    ASSERT_EQ(tests.size(), expected.size());
    for (size_t i = 0; i < tests.size(); ++i) {
        const exams::SpecialTest& t = tests[i];
        EXPECT_EQ(t.caption, expected[i].caption);
        EXPECT_EQ(t.option, expected[i].option);
        EXPECT_EQ(t.number, expected[i].number);
        form.choose(t.option);
        for (const exams::SpecialTest& other : tests)
            EXPECT_EQ(form.isVisible(names::testFrame(other.number)), &other == &t)
                << t.caption.toStdString();
        const QString details = names::testDetails(t.number);
        EXPECT_FALSE(form.isVisible(details));
        form.choose(t.yes);
        EXPECT_TRUE(form.isVisible(details));
        EXPECT_EQ(exams::applyState(form, t), 1);
        form.choose(t.no);
        EXPECT_FALSE(form.isVisible(details));
        EXPECT_EQ(exams::applyState(form, t), 0);
        EXPECT_TRUE(form.screen().at(t.description).readOnly);
        EXPECT_EQ(form.items(t.result), expected[i].results);
        EXPECT_EQ(form.screen().at(t.result).caption, "RESULTADO:");
    }
    // "Outros" focuses its box; going back to the page clears the choice.
    QStringList focused;
    form.observe([&](const QString& name, forms::Form::Change change) {
        if (change == forms::Form::Change::Focus)
            focused << name;
    });
    form.choose("Option11");
    EXPECT_TRUE(form.isVisible(names::othersFrame));
    EXPECT_EQ(focused, QStringList{"Text2"});
    form.choose(names::partOption(4));
    form.choose(names::testsOption());
    EXPECT_EQ(form.chosen(names::testChoice), "");
    EXPECT_FALSE(form.isVisible(names::othersFrame));
    for (const exams::SpecialTest& t : tests)
        EXPECT_FALSE(form.isVisible(names::testFrame(t.number)));
}
