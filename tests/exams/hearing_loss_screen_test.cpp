// The hearing-loss screen's pages, questions and show/hide rule, on its Form
// (no widgets).
#include "hearing_loss_fixture.h"

using namespace exams_tests;
namespace names = exams::names;
namespace hl = exams::hearing_loss;

namespace {

QStringList shownPages(const forms::Form& form) {
    QStringList shown;
    for (const QString& p : hl::examScreen().pages)
        if (form.isVisible(p))
            shown << p;
    return shown;
}

// The lists on a page, with the label between them, in screen order.
QStringList pageContents(const forms::Screen& s, const QString& page) {
    QStringList out;
    for (const forms::Control& c : s.controls())
        if (c.parent == page && c.kind != forms::Kind::Text)
            out << (c.kind == forms::Kind::Label ? c.caption : c.name);
    return out;
}

QStringList listsOf(int from, int to) {
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QStringLiteral("Combo1(%1)").arg(n - 1);
    return out;
}

} // namespace

TEST(HearingScreen, ThreePartsOneAtATime) {
    HearingFixture f;
    forms::Form& form = f.hearing();
    const forms::Screen& s = form.screen();
    QStringList selector;
    for (const forms::Control* c : s.children(names::selector))
        selector << c->caption;
    EXPECT_EQ(selector, (QStringList{"Parte1", "Parte2", "Parte3"}));
    const QStringList pages{names::partPage(1), names::partPage(2), names::partPage(3)};
    EXPECT_EQ(hl::examScreen().pages, pages);
    EXPECT_TRUE(hl::examScreen().pictures.empty());

    EXPECT_EQ(shownPages(form), QStringList{pages[0]});
    for (int i : {2, 0, 1}) {
        form.choose(names::partOption(i + 1));
        EXPECT_EQ(shownPages(form), QStringList{pages[i]}) << i;
        // The photo rows stand above the selector, on every page.
        for (const char* field : {"campo(39)", "campo(37)", "campo(38)", "campo(36)"})
            EXPECT_TRUE(form.isShown(field)) << field;
    }
}

// Questions 1-18, 19-38 and 39-58, the examiner's impressions under their label.
TEST(HearingScreen, QuestionsOnTheirPages) {
    const forms::Screen& s = *hl::screen();
    EXPECT_EQ(pageContents(s, names::partPage(1)), listsOf(1, 18));
    EXPECT_EQ(pageContents(s, names::partPage(2)), listsOf(19, 38));
    QStringList third = listsOf(39, 51);
    third << "Impressões do examinador:" << listsOf(52, 58);
    EXPECT_EQ(pageContents(s, names::partPage(3)), third);
    EXPECT_EQ(s.at("Text1").parent, names::partPage(1));
    EXPECT_TRUE(s.at("Text1").sameRow);
    EXPECT_EQ(s.at("Text1").caption, "Quais?");

    for (int n = 1; n <= 58; ++n) {
        const forms::Control& list = s.at(hl::list(n));
        EXPECT_EQ(list.kind, forms::Kind::FixedList) << n;
        EXPECT_EQ(list.items, (QStringList{"Sim", "Não"})) << n;
        EXPECT_EQ(list.caption, hl::question(n)) << n;
    }
}

// The labels as the screen shows them: a sample quoted here, the three
// corrected ones, and question 57's trailing blank.
TEST(HearingScreen, QuestionLabels) {
    const forms::Screen& s = *hl::screen();
    const std::vector<std::pair<int, const char*>> sample{
        {2, "Toca(va) instrumentos musicais? Se sim, quais?"},
        {9, "Frequenta(va) festas com frequência?"},
        {16, "Tem dificuldade no reconhecimento da fala (com vozes ao telefone, com vozes graves, "
             "com vozes agudas, com ruídos ao fundo)?"},
        {17, "Refere zumbidos (unilateral (d), unilateral (e), bilaterais? E prejudicam a "
             "concentração durante o trabalho, o sono etc.?"},
        {19, "Tem história pregressa de otalgias (com ou sem otorréias)?"},
        {38, "Relata ter sofrido traumatismo cranioencefálico?"},
        {39, "Fez tratamentos prolongados com antibióticos?"},
        {54, "3. Usou apoios auditivos (inclinou-se, aproximou-se, manteve a mão em concha etc.)?"},
        {57, "6. Exibiu alterações na qualidade vocal ou de padrões articulatórios? "},
        {58, "7. Suas informações foram consideradas consistentes?"}};
    for (const auto& [n, text] : sample)
        EXPECT_EQ(s.at(hl::list(n)).caption, QString::fromUtf8(text)) << n;
    for (const Spelling& c : correctedLabels)
        EXPECT_EQ(s.at(hl::list(c.question)).caption, QString::fromUtf8(c.right)) << c.question;
    // Only question 57 ends with a blank.
    for (int n = 1; n <= 58; ++n)
        EXPECT_EQ(hl::question(n).endsWith(' '), n == 57) << n;
}

struct InstrumentsCase {
    const char* name;
    QStringList answers; // given to question 2 in turn
    bool shown;
};

// "Quais?" and its box stand beside question 2 only while it reads "Sim".
TEST(HearingScreen, InstrumentsBoxFollowsQuestionTwo) {
    const std::vector<InstrumentsCase> cases{
        {"unanswered", {}, false},
        {"Sim", {"Sim"}, true},
        {"Não", {"Não"}, false},
        {"Sim then Não", {"Sim", "Não"}, false},
        {"Não then Sim", {"Não", "Sim"}, true},
        {"Sim then cleared", {"Sim", ""}, false},
    };
    for (const InstrumentsCase& c : cases) {
        HearingFixture f;
        forms::Form& form = f.hearing();
        form.setText(hl::instruments, "Saxofone");
        for (const QString& a : c.answers)
            form.setText(hl::list(2), a);
        form.setText(hl::list(3), "Sim"); // another answer changes nothing
        EXPECT_EQ(form.isVisible(hl::instruments), c.shown) << c.name;
        EXPECT_EQ(form.text(hl::instruments), "Saxofone") << c.name;
    }
}

// A stored answer opens the screen with the box as that answer leaves it;
// anything but "Sim" or "Não" leaves the list empty.
TEST(HearingScreen, StoredAnswersSetTheLists) {
    const std::vector<std::pair<store::Value, QString>> cases{
        {store::Value(QStringLiteral("Sim")), "Sim"},
        {store::Value(QStringLiteral("Não")), "Não"},
        {store::Value(QString()), ""},
        {store::Value(), ""},
        {store::Value(QStringLiteral("Talvez")), ""}};
    for (const auto& [stored, shown] : cases) {
        HearingFixture f;
        f.storeHearing({{"q2", stored}, {"q40", stored}, {"quais", "Bateria"}});
        forms::Form& form = f.hearing();
        EXPECT_EQ(form.text(hl::list(2)), shown) << stored.text().toStdString();
        EXPECT_EQ(form.text(hl::list(40)), shown) << stored.text().toStdString();
        EXPECT_EQ(form.isVisible(hl::instruments), shown == "Sim") << stored.text().toStdString();
        EXPECT_FALSE(form.isModified());
    }
}
