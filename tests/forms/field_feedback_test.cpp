#include "forms/form_view.h"
#include "forms/placed_window.h"
#include "forms/validation.h"

#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace forms;

namespace {

const Screen& feedbackSample() {
    static const Screen screen(
        "FEEDBACK",
        {page("Page", "PÁGINA",
              {date("born", "Nascimento:"), text("hour", "Hora:").max(5).checks(Validation::Time),
               text("amount", "Valor:").max(40).checks(Validation::Number),
               text("weight", "Peso:").max(40).numbers(),
               editable("dismissal", "Demissão:", {"até a presente data"}).checks(Validation::Date),
               text("name", "Nome:").max(10), memo("notes", "Notas:")})});
    return screen;
}

// The page in a main window, whose status bar takes the field notices.
struct FeedbackFixture : ::testing::Test {
    Form form{feedbackSample()};
    QMainWindow window;
    FormView view{form};
    testing_support::ScriptedDialogs dialogs;

    void SetUp() override {
        window.setCentralWidget(view.buildPage("Page", &window));
        window.resize(700, 500);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    QLineEdit* editorOf(const QString& name) {
        if (auto* box = view.widget<QComboBox>(name))
            return box->lineEdit();
        return view.widget<QLineEdit>(name);
    }
    // Replaces the field's text by typing `keys` (ASCII) into it.
    void type(const QString& name, const char* keys) {
        QLineEdit* e = editorOf(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, keys);
    }
    QString notice() { return window.statusBar()->currentMessage(); }
};

} // namespace

TEST_F(FeedbackFixture, DatesTimesAndNumbersRefuseOtherCharactersAsTheyAreTyped) {
    const struct {
        const char* field;
        const char* keys;
        const char* shown;
    } cases[] = {
        {"born", "1a2/b03x/2024", "12/03/2024"},
        {"born", "1a2-b03x-2024", "12-03-2024"},
        {"born", "ontem", ""},
        {"hour", "1x4:3m0", "14:30"},
        {"hour", "14h30", "14h30"},
        {"amount", "R$ 1.500,00 reais", " 1.500,00 "},
        {"amount", "-12,5", "-12,5"},
        {"weight", "80 kg", "80 "},
        {"weight", "72,5", "72,5"},

        {"name", "Ana 2a", "Ana 2a"}, // free text takes anything
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.keys);
        type(c.field, c.keys);
        EXPECT_EQ(editorOf(c.field)->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(form.text(c.field), QString::fromUtf8(c.shown));
    }
    // A letter refused in a date is told, with the field and its format.
    window.statusBar()->clearMessage();
    type("born", "x");
    EXPECT_EQ(notice(), QString::fromUtf8("Nascimento: digite a data no formato dd/mm/aaaa (por "
                                          "exemplo, 15/03/1985)."));
}

TEST_F(FeedbackFixture, EmptyDateAndTimeFieldsShowTheirShape) {
    EXPECT_EQ(editorOf("born")->placeholderText(), "dd/mm/aaaa");
    EXPECT_EQ(editorOf("dismissal")->placeholderText(), "dd/mm/aaaa");
    EXPECT_EQ(editorOf("hour")->placeholderText(), "hh:mm");
    EXPECT_EQ(editorOf("name")->placeholderText(), "");
}

// Every checked field is checked the same way when it is left: the birth
// date and the dismissal date alike. What passes is shown in one form; what
// cannot be read stays as typed, and the message names the field and format.
TEST_F(FeedbackFixture, LeavingAFieldChecksItsText) {
    auto named = [](const char* field, const QString& message) {
        return QString::fromUtf8(field) + ": " + message.left(1).toLower() + message.mid(1);
    };
    const QString born = named("Nascimento", invalidDateMessage),
                  dismissal = named("Demissão", invalidDateMessage),
                  time = named("Hora", invalidTimeMessage), number = invalidNumberMessage;
    const struct {
        const char* field;
        const char* keys;
        QString message; // empty: accepted
        const char* shown;
    } cases[] = {
        {"born", "31/02/2020", born, "31/02/2020"},
        {"born", "29/02/2024", {}, "29/02/2024"},
        {"born", "29022024", {}, "29/02/2024"},
        {"born", "1/1/99999", born, "1/1/99999"},
        {"hour", "25:00", time, "25:00"},
        {"hour", "0915", {}, "09:15"},
        {"amount", "1,500,00", number, "1,500,00"},
        {"amount", "1.500,00", {}, "1.500,00"},
        {"dismissal", "31/13/2020", dismissal, "31/13/2020"},
        {"dismissal", "15.3.21", {}, "15/03/2021"},
        {"dismissal", "2021", dismissal, "2021"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.keys);
        dialogs.shown.clear();
        type(c.field, c.keys);
        EXPECT_EQ(view.leaveField(c.field), c.message.isEmpty());
        EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(form.text(c.field), QString::fromUtf8(c.shown));
    }
    // The dismissal list's own item is no date, and is taken.
    dialogs.shown.clear();
    view.widget<QComboBox>("dismissal")->setCurrentIndex(0);
    EXPECT_TRUE(view.leaveField("dismissal"));
    EXPECT_EQ(form.text("dismissal"), QString::fromUtf8("até a presente data"));
    EXPECT_TRUE(dialogs.shown.empty());
}

// Older cases may hold words in the dismissal date: they stay until the
// user changes them.
TEST_F(FeedbackFixture, StoredDismissalWordsAreKeptUntilChanged) {
    form.setText("dismissal", "dezembro de 2018"); // as a load sets it
    EXPECT_TRUE(view.commitPendingEdits());
    EXPECT_TRUE(view.leaveField("dismissal"));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(form.text("dismissal"), "dezembro de 2018");

    type("dismissal", "13/2018");
    EXPECT_FALSE(view.commitPendingEdits());
    EXPECT_EQ(dialogs.messages(),
              QStringList{QString::fromUtf8("Demissão: digite a data no formato dd/mm/aaaa (por "
                                            "exemplo, 15/03/1985).")});
    EXPECT_EQ(form.text("dismissal"), "13/2018"); // kept, to be mended
}

TEST_F(FeedbackFixture, APasteBeyondTheLimitIsCutAndTold) {
    auto* name = view.widget<QLineEdit>("name"); // 10 characters
    const struct {
        const char* label;
        const char* before;
        const char* pasted;
        const char* after;
        bool told;
    } cases[] = {
        {"fits", "", "Ana Lima", "Ana Lima", false},
        {"too long", "", "Maria Aparecida", "Maria Apar", true},
        {"into a text", "Ana ", "Conceição", "Ana Concei", true},
        {"exactly full", "Ana", "Beatriz", "AnaBeatriz", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        window.statusBar()->clearMessage();
        form.setText("name", QString::fromUtf8(c.before));
        name->setFocus();
        name->end(false);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        name->paste();
        EXPECT_EQ(name->text(), QString::fromUtf8(c.after));
        EXPECT_EQ(form.text("name"), QString::fromUtf8(c.after));
        EXPECT_EQ(notice(), c.told ? cutAtLimitMessage(10) : QString());
    }
    EXPECT_TRUE(cutAtLimitMessage(10).contains(QString::fromUtf8("no máximo 10 caracteres")));
    // Typing at the limit is told too, and goes no further.
    window.statusBar()->clearMessage();
    type("name", "12345678901");
    EXPECT_EQ(form.text("name"), "1234567890");
    EXPECT_EQ(notice(), cutAtLimitMessage(10));
}

TEST_F(FeedbackFixture, MultiLineBoxesGrowWithTheWindow) {
    auto* notes = view.widget<QPlainTextEdit>("notes");
    QApplication::processEvents();
    const int small = notes->height();
    EXPECT_GE(small, notes->minimumHeight());
    window.resize(700, 900);
    QApplication::processEvents();
    EXPECT_GT(notes->height(), small + 300);
    // The rows above keep their height: the spare room is the box's.
    EXPECT_LT(view.widget<QLineEdit>("born")->height(), 60);
}

// A secondary window has a status line of its own for the same notices.
TEST(FieldNotice, GoesToTheStatusLineOfTheFieldsWindow) {
    QWidget owner;
    auto* secondary = new QWidget(nullptr, Qt::Window);
    secondary->setObjectName("TESTE");
    auto* layout = new QVBoxLayout(secondary);
    auto* field = new QLineEdit(secondary);
    layout->addWidget(field);
    setUpSecondaryWindow(secondary, &owner);
    showNotice(field, QStringLiteral("cortado"));
    auto* status = secondary->findChild<QStatusBar*>("statusBar");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->currentMessage(), "cortado");
}
