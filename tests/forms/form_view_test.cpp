#include "forms/form_view.h"

#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace forms;

namespace {

const Screen& viewSample() {
    static const Screen screen(
        "VIEW",
        {page("PageA", "PRIMEIRA",
              {options("choice",
                       "Escolha:", {option("OptA", "Sim", "Sim"), option("OptB", "Não", "Não")})
                   .across(),
               fixed("list", "Lista:", {"um", "dois"}), editable("edit", "Editável:", {"x"}),
               date("born", "Nascimento:"), photoPath("photo", "Command8"),
               memo("notes", "Notas:").hidden(), check("ticked", "Marcado"),
               button("go", "SEGUIR")}),
         page("PageB", "SEGUNDA", {text("b", "B:")}).hidden()},
        [](Form& f) {
            f.on("choice", [](Form& f) { f.setVisible("notes", f.isChosen("OptA")); });
            f.on("go", [](Form& f) {
                f.hide({"PageA"});
                f.show({"PageB"});
            });
        });
    return screen;
}

struct ViewFixture : ::testing::Test {
    Form form{viewSample()};
    FormView view{form};
    QStackedWidget* stack = view.buildStack({"PageA", "PageB"});
    testing_support::ScriptedDialogs dialogs;

    void SetUp() override {
        stack->resize(600, 500);
        stack->show();
    }
    void TearDown() override { delete stack; }
};

} // namespace

TEST_F(ViewFixture, ClicksReachTheFormAndTheFormReachesTheWidgets) {
    auto* a = view.widget<QRadioButton>("OptA");
    auto* notes = view.widget<QPlainTextEdit>("notes");
    ASSERT_TRUE(a && notes);
    EXPECT_FALSE(notes->isVisibleTo(stack));
    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_TRUE(form.isChosen("OptA"));
    EXPECT_TRUE(notes->isVisibleTo(stack));

    form.clearChoice("choice"); // "none chosen" is a state the buttons show
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(view.widget<QRadioButton>("OptB")->isChecked());

    auto* list = view.widget<QComboBox>("list");
    EXPECT_EQ(list->currentIndex(), -1);
    list->setCurrentIndex(1);
    EXPECT_EQ(form.text("list"), "dois");
    form.setText("list", "um");
    EXPECT_EQ(list->currentText(), "um");

    view.widget<QComboBox>("edit")->setEditText("digitado");
    EXPECT_EQ(form.text("edit"), "digitado");

    QTest::mouseClick(view.widget<QCheckBox>("ticked"), Qt::LeftButton);
    EXPECT_TRUE(form.checked("ticked"));
    form.setText("notes", "linha\noutra");
    EXPECT_EQ(notes->toPlainText(), "linha\noutra");
}

TEST_F(ViewFixture, PagesShareOneAreaAndButtonsRunTheirRules) {
    EXPECT_EQ(stack->currentIndex(), 1);
    QTest::mouseClick(view.widget<QPushButton>("go"), Qt::LeftButton);
    EXPECT_EQ(stack->currentIndex(), 2);
    form.hide({"PageB"});
    EXPECT_EQ(stack->currentIndex(), 0); // blank while no page is shown
}

TEST_F(ViewFixture, PickerWritesTheChosenPathAndCancelKeepsTheField) {
    form.setText("photo", "/antes.jpg");
    auto* picker = view.widget<QPushButton>("Command8");
    ASSERT_TRUE(picker);
    dialogs.files.push_back(std::nullopt);
    QTest::mouseClick(picker, Qt::LeftButton);
    EXPECT_EQ(form.text("photo"), "/antes.jpg");
    dialogs.files.push_back(QString("/fotos/joelho.JPG"));
    QTest::mouseClick(picker, Qt::LeftButton);
    EXPECT_EQ(form.text("photo"), "/fotos/joelho.JPG");
    EXPECT_EQ(view.widget<QLineEdit>("photo")->text(), "/fotos/joelho.JPG");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(dialogs.shown[1].text.startsWith("Todas as figuras (*.EMF"));
}

TEST_F(ViewFixture, AnInvalidDateIsRefusedWhenTheFieldLosesTheFocus) {
    auto* born = view.widget<QLineEdit>("born");
    born->setFocus();
    QTest::keyClicks(born, "31/02/2020");
    EXPECT_EQ(form.text("born"), "31/02/2020");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(born, &out);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8("Nascimento: digite a data no formato dd/mm/aaaa (por exemplo, 15/03/1985).")});
    EXPECT_EQ(form.text("born"), "31/02/2020"); // kept, to be mended, and marked
    EXPECT_EQ(born->text(), "31/02/2020");
    EXPECT_TRUE(born->property("recusado").toBool());

    born->setText("01/02/2020");
    form.setText("born", "01/02/2020");
    EXPECT_TRUE(view.leaveField("born"));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(born->property("recusado").toBool());
}

// A refused typo stays in the field for the user to mend, whatever the field
// held before: the one the program put there, or the user's own once it passed.
TEST_F(ViewFixture, ARefusedTypoStaysInTheFieldToBeMended) {
    auto* born = view.widget<QLineEdit>("born");
    auto type = [&](const char* text) {
        born->setFocus();
        born->selectAll();
        QTest::keyClick(born, Qt::Key_Backspace);
        QTest::keyClicks(born, text);
    };
    const struct {
        const char* label;
        std::function<void()> before;
    } cases[] = {
        {"loaded", [&] { form.setText("born", "05/03/1980"); }},
        {"typed and accepted",
         [&] {
             type("01/02/2020");
             EXPECT_TRUE(view.leaveField("born"));
         }},
        {"typed, never left", [&] { type("02/02/2020"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        dialogs.shown.clear();
        form.setText("born", "07/09/1970");
        c.before();
        type("31/02/2020");
        EXPECT_FALSE(view.commitPendingEdits());
        EXPECT_EQ(form.text("born"), "31/02/2020");
        EXPECT_EQ(born->text(), "31/02/2020");
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8("Nascimento: digite a data no formato dd/mm/aaaa (por exemplo, 15/03/1985).")});
    }
}

TEST_F(ViewFixture, CommittingShowsOneMessageEvenWhenItTakesTheFocus) {
    auto* born = view.widget<QLineEdit>("born");
    form.setText("born", "07/09/1970");
    EXPECT_TRUE(view.commitPendingEdits()); // nothing pending: nothing shown
    EXPECT_TRUE(dialogs.shown.empty());
    born->setFocus();
    born->selectAll();
    QTest::keyClicks(born, "31/02/2020");
    // A real message box takes the focus from the field while it is up.
    dialogs.onShown = [&](const testing_support::ScriptedDialogs::Shown&) {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(born, &out);
        QApplication::processEvents();
    };
    EXPECT_FALSE(view.commitPendingEdits());
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(form.text("born"), "31/02/2020");
}
