// The elbows screen's pages, lists and show/hide rules, on its Form (no widgets).
#include "elbows_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace names = exams::names;

namespace {

const QStringList pages{names::partPage(1), names::partPage(2), names::partPage(3),
                        names::testsPage};

QStringList shownPages(const forms::Form& form) {
    QStringList out;
    for (const QString& p : pages)
        if (form.isVisible(p))
            out << p;
    return out;
}

// The controls that receive the focus while `act` runs.
QStringList focusedBy(forms::Form& form, const std::function<void()>& act) {
    QStringList focused;
    const int id = form.observe([&](const QString& name, forms::Form::Change change) {
        if (change == forms::Form::Change::Focus)
            focused << name;
    });
    act();
    form.unobserve(id);
    return focused;
}

} // namespace

TEST(ElbowsScreen, ThreePartsAndTheTestsPage) {
    ElbowsFixture f;
    forms::Form& form = f.elbows();
    EXPECT_EQ(shownPages(form), QStringList{names::partPage(1)});
    const QStringList options{names::partOption(1), names::partOption(2), names::partOption(3),
                              names::testsOption()};
    for (int i = 0; i < options.size(); ++i) {
        form.choose(options[i]);
        EXPECT_EQ(shownPages(form), QStringList{pages[i]}) << i;
    }
    const forms::Screen& s = form.screen();
    EXPECT_FALSE(s.find(names::partOption(4)));
    EXPECT_EQ(s.at(names::partOption(3)).caption, "Parte 3");
    EXPECT_EQ(s.at(names::partPage(1)).caption, "INSPEÇÃO");
    EXPECT_EQ(s.at(names::partPage(2)).caption, "PALPAÇÃO");
    EXPECT_EQ(s.at(names::partPage(3)).caption, "MOVIMENTOS");
    EXPECT_EQ(s.at("Text1(1)").caption, "Descrição das lesões:");
    EXPECT_EQ(s.at("Text1(3)").caption, "Descrição das lesões:");
    EXPECT_EQ(s.at("Text1(5)").caption, "Descrição das alterações:");
    EXPECT_EQ(s.at("Combo4").caption, "Resultado:");
}

TEST(ElbowsScreen, ListEntries) {
    ElbowsFixture f;
    forms::Form& form = f.elbows();
    EXPECT_EQ(form.items("Combo1"),
              (QStringList{"Não foram observadas retrações, abaulamentos e deformidades em ambos "
                           "os cotovelos",
                           "Observa-se anormalidade de contornos ósseos e tecidos moles",
                           "Observa-se retrações", "Observa-se abaulamentos", "Digitação livre"}));
    EXPECT_EQ(form.items("Combo3"),
              (QStringList{"Palpação indolor de ambos. Não são observados sinais flogísticos "
                           "locais. Nervo cubital palpável e indolor. Reflexos presentes",
                           "Digitação livre"}));
    EXPECT_EQ(form.items("Combo2"), (QStringList{elbowsNormalMovements, "Digitação livre"}));
    EXPECT_EQ(form.items("Combo4"),
              (QStringList{"Positivo bilateralmente", "Negativo bilateralmente", "Positivo direita",
                           "Negativo direita", "Positivo esquerda", "Negativo esquerda"}));
    EXPECT_EQ(form.items("Combo13"), exams::usualResults);
    EXPECT_EQ(form.items("Combo9"), exams::usualResults);
}

struct FreeTextCase {
    int part;
    const char* list;
    const char* box;
    QStringList alsoShown; // besides the box
};

// Typing shows the box (and for the movements the whole panel) and focuses
// the box; the other entry hides them and keeps what they hold.
TEST(ElbowsScreen, FreeTypingShowsTheBoxOrThePanel) {
    const std::vector<FreeTextCase> cases{
        {1, "Combo1", "Text1(0)", {}},
        {2, "Combo3", "Text1(4)", {}},
        {3,
         "Combo2",
         "Text1(2)",
         {names::picture("Text1(2)"), "Combo4", "Text1(5)", "campo(4)", "campo(6)", "campo(5)",
          "campo(7)"}},
    };
    ElbowsFixture f;
    forms::Form& form = f.elbows();
    for (const FreeTextCase& c : cases) {
        form.choose(names::partOption(c.part));
        const QStringList shown = QStringList{c.box} + c.alsoShown;
        for (const QString& name : shown)
            EXPECT_FALSE(form.isShown(name)) << c.list << " " << name.toStdString();
        EXPECT_EQ(focusedBy(form, [&] { form.setText(c.list, "Digitação livre"); }),
                  QStringList{c.box});
        for (const QString& name : shown) {
            EXPECT_TRUE(form.isShown(name)) << c.list << " " << name.toStdString();
            if (form.screen().at(name).isField())
                form.setText(name, "guardado");
        }
        form.setText(c.list, form.items(c.list).first());
        for (const QString& name : shown) {
            EXPECT_FALSE(form.isShown(name)) << c.list << " " << name.toStdString();
            if (form.screen().at(name).kind != forms::Kind::FixedList &&
                form.screen().at(name).isField()) {
                EXPECT_EQ(form.text(name), "guardado") << name.toStdString(); // hidden, kept
            }
        }
    }
}

TEST(ElbowsScreen, TestPages) {
    ElbowsFixture f;
    forms::Form& form = f.elbows();
    form.choose(names::testsOption());
    const std::vector<std::pair<QString, int>> buttons{{"Option20", 15}, {"Option14", 16}};
    for (const auto& [button, number] : buttons) {
        form.choose(button);
        EXPECT_TRUE(form.isVisible(names::testFrame(number))) << number;
        EXPECT_FALSE(form.isVisible(names::othersFrame));
    }
    EXPECT_EQ(form.screen().at("Option20").caption, "Teste de Cozen");
    EXPECT_EQ(form.screen().at("Option14").caption, "Teste de Mill");

    for (const exams::SpecialTest& t : exams::elbows::specialTests()) {
        const QString details = names::testDetails(t.number);
        EXPECT_FALSE(form.isVisible(details));
        form.choose(t.yes);
        EXPECT_TRUE(form.isVisible(details)) << t.caption.toStdString();
        EXPECT_EQ(exams::applyState(form, t), 1);
        form.choose(t.no);
        EXPECT_FALSE(form.isVisible(details));
        EXPECT_EQ(exams::applyState(form, t), 0);
    }

    // "Outros" focuses its box; going back to the tests page opens none.
    EXPECT_EQ(focusedBy(form, [&] { form.choose("Option11"); }), QStringList{"Text2"});
    EXPECT_EQ(form.screen().at("Option11").caption, "Outros");
    form.choose(names::partOption(1));
    form.choose(names::testsOption());
    EXPECT_EQ(form.chosen(names::testChoice), "");
    EXPECT_FALSE(form.isVisible(names::testFrame(15)));
    EXPECT_FALSE(form.isVisible(names::othersFrame));
    EXPECT_TRUE(form.isChosen("Option16")); // the answers are kept
}
