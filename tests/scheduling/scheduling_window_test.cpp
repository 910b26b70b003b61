/*
 * Drives the scheduling window through Qt widgets: the tab layout, date and time boxes checked
 * when left, the exam availability check, defendant completion from a combo, and letter ticks that
 * show print buttons. It also covers closing, which stores the record and keeps a stored value
 * when the box holds a typo. WindowFixture makes two cases, stores an exam and a defendant for
 * Bruno, opens the window on Ana through a SchedulingHost and captures dialogs, so messages are
 * read rather than shown. A last test saves a picture of every tab.
 */
#include "forms/form_view.h"
#include "scheduling/scheduling_screen.h"
#include "scheduling/scheduling_window.h"
#include "store/case_tables.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace scheduling;

namespace {
struct WindowFixture {
    testing_support::TempDatabase t;
    testing_support::ScriptedDialogs dialogs;
    std::unique_ptr<SchedulingHost> host;
    SchedulingWindow* window = nullptr;

    WindowFixture() {
        for (const char* name : {"Ana", "Bruno"})
            EXPECT_TRUE(store::createCase(*t.db, name));
        // Bruno's exam on 16/03/2024 at 14:30 is what the availability check finds, and his first
        // defendant is what the combo offers.
        EXPECT_TRUE(t.db->update("Agenda", "Bruno",
                                 {{"data", QDate(2024, 3, 16)},
                                  {"hora", QTime(14, 30)},
                                  {"reclamada1", "Metalúrgica Alfa"},
                                  {"cnpj1", "12.345"}}));
        host = std::make_unique<SchedulingHost>(t.db.get(), SchedulingHooks{});
        window = host->show("Ana");
        // Made the active window so that setting focus moves between boxes and the leave checks
        // fire.
        QApplication::setActiveWindow(window);
    }
    // The form behind the window belongs to the host's record; box fetches the line edit the view
    // made for a control name.
    forms::Form& form() { return host->record().form(); }
    QLineEdit* box(const QString& name) { return window->view().widget<QLineEdit>(name); }
};
} // namespace

TEST(SchedulingWindow, OpensOnTheIdentificationTab) {
    WindowFixture f;
    EXPECT_EQ(f.window->windowTitle(), "AGENDAMENTO");
    EXPECT_TRUE(f.host->isLoaded());
    auto* tabs = f.window->findChild<QTabWidget*>();
    ASSERT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->tabText(0), "Identificação");
    EXPECT_EQ(tabs->tabText(7), "Status");
    EXPECT_EQ(f.box("Text1(2)")->text(), "Ana");
    EXPECT_TRUE(f.box("Text1(2)")->isReadOnly());
    // saveAndClose unloads the record, so isLoaded turns false.
    f.host->saveAndClose();
    EXPECT_FALSE(f.host->isLoaded());
}

// Dates take digits and the separators people type; a date left is shown
// in one form, and one that cannot be read stays for the user to mend.
TEST(SchedulingWindow, DateBoxesTakeDigitsAndSeparatorsOnly) {
    WindowFixture f;
    f.window->selectTab("FramePericia");
    QLineEdit* date = f.box("Text155");
    date->setFocus();
    // Letters are dropped as they are typed while digits and dots stay; leaving the box rewrites
    // the date with slashes.
    QTest::keyClicks(date, "1a2.b03x.2024");
    EXPECT_EQ(date->text(), "12.03.2024");
    EXPECT_TRUE(f.window->view().leaveField("Text155"));
    EXPECT_EQ(date->text(), "12/03/2024");
    // The impossible date is set directly rather than typed. Leaving the box is refused, the
    // message names the field and gives the format, and the text stays.
    f.form().setText("Text155", "31/02/2024");
    EXPECT_FALSE(f.window->view().leaveField("Text155"));
    EXPECT_EQ(f.dialogs.messages(), QStringList{QString::fromUtf8("Data da perícia: digite a data no formato dd/mm/aaaa (por exemplo, 15/03/1985).")});
    EXPECT_EQ(date->text(), "31/02/2024");
}

TEST(SchedulingWindow, TimeIsCheckedWhenAnyBoxOfTheFamilyIsLeft) {
    WindowFixture f;
    f.window->show();
    f.form().setText("Text1(28)", "25:00"); // e.g. pasted; never left itself
    QLineEdit* process = f.box("Text1(0)");
    process->setFocus();
    // qWait lets the focus events run before the next step.
    QTest::qWait(20);
    // Focus leaves Text1(0), another box of the family, so the time box is checked though it never
    // had focus, and 25:00 is refused.
    f.box("Text1(3)")->setFocus(); // leaving another box of the family
    QTest::qWait(20);
    EXPECT_EQ(f.dialogs.messages(), QStringList{QString::fromUtf8("Hora da perícia: digite a hora no formato hh:mm (por exemplo, 14:30).")});
    EXPECT_EQ(f.form().text("Text1(28)"), "25:00"); // kept, to be mended
}

TEST(SchedulingWindow, AvailabilityCheck) {
    WindowFixture f;
    // With no exam date, the check only asks for one.
    f.window->checkAvailability("Text155");
    EXPECT_EQ(f.dialogs.messages(), QStringList{"Favor inserir a data da perícia."});
    f.dialogs.shown.clear();
    // 16/03/2024 is Bruno's exam day and a Saturday, so both notices come in that order, with the
    // stored time shown with seconds.
    f.form().setText("Text155", "16/03/2024");
    f.window->checkAvailability("Text155");
    EXPECT_EQ(f.dialogs.messages(),
              QStringList({"Já existe uma péricia marcada para este dia do(a) reclamante Bruno "
                           "às 14:30:00.",
                           "A data escolhida é um sábado."}));
    EXPECT_EQ(f.dialogs.shown.back().title, "INFORMAÇÃO");
}

TEST(SchedulingWindow, ChoosingADefendantCompletesItsRow) {
    WindowFixture f;
    auto* combo = f.window->view().widget<QComboBox>("Combo9");
    ASSERT_TRUE(combo);
    const int index = combo->findText("Metalúrgica Alfa");
    ASSERT_GE(index, 0);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted by hand to run the completion, filling Text1(36) with Bruno's cnpj1.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    EXPECT_EQ(f.form().text("Text1(36)"), "12.345");
}

TEST(SchedulingWindow, LetterTicksShowTheirButtonsAndOwnLettersOpen) {
    WindowFixture f;
    f.window->selectTab("FrameCartas");
    // The print button for letter 3 stays hidden until Check3 is ticked; Check6 shows the frame
    // for other letters.
    auto* visualize = f.window->view().widget<QPushButton>("IMPRIMECARTA3(3)");
    EXPECT_FALSE(visualize->isVisible());
    f.form().setChecked("Check3", true);
    EXPECT_TRUE(visualize->isVisible());
    f.form().setChecked("Check6", true);
    EXPECT_TRUE(f.window->view().widget("FrameOutras")->isVisible());
    // IMPRIMECARTA11(0) opens the file named in Text1(25). An empty box asks for a name first, and
    // a missing path is named in the message.
    f.window->view().widget<QPushButton>("IMPRIMECARTA11(0)")->click();
    EXPECT_EQ(
        f.dialogs.messages(),
        QStringList{"Antes de imprimir a carta, primeiro defina-a na caixa de texto ao lado."});
    f.form().setText("Text1(25)", "/nao/existe/carta.docx");
    f.window->view().widget<QPushButton>("IMPRIMECARTA11(0)")->click();
    EXPECT_EQ(f.dialogs.messages().last(),
              "O arquivo /nao/existe/carta.docx não foi encontrado. Verifique o local do arquivo.");
}

TEST(SchedulingWindow, ClosingStoresTheRecord) {
    WindowFixture f;
    f.form().setText("Text1(0)", "0001234-56.2024.5.02.0001");
    // Closing the window stores the form into Ana's row and unloads the record.
    f.window->close();
    EXPECT_FALSE(f.host->isLoaded());
    auto row = f.t.db->seek("Agenda", "Ana");
    EXPECT_EQ((**row)["processo"].text(), "0001234-56.2024.5.02.0001");
}

// A typo typed over a stored date, time or amount, then the window closed
// with the typo still in the box: the message comes while the window is up,
// the box goes back to the stored value and the file keeps it.
TEST(SchedulingWindow, ATypoNeverReplacesAStoredValue) {
    // Each case gives the box, the tab holding it, the Agenda column, the stored value, how the
    // box shows it on load, the typo, and the message the typo raises; 1,500,00 is refused as not
    // numeric.
    const struct {
        const char* box;
        const char* tab;
        const char* column;
        store::Value stored;
        const char* shown;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Text155", "FramePericia", "data", QDate(2024, 3, 16), "16/03/2024", "31/02/2024",
         "Data da perícia: digite a data no formato dd/mm/aaaa (por exemplo, 15/03/1985)."},
        {"Text1(28)", "FramePericia", "hora", QTime(14, 30), "14:30:00", "25:00",
         "Hora da perícia: digite a hora no formato hh:mm (por exemplo, 14:30)."},
        {"Text1(22)", "FrameHonorarios", "valor", "1.500,00", "1.500,00", "1,500,00",
         "Este valor deve ser numérico. Por favor, corrija este dado."},
    };
    // A stored time shows its seconds until the box is left, then "hh:mm".
    auto shown = [](const QString& t) { return t.size() == 8 && t[2] == ':' ? t.left(5) : t; };
    WindowFixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        f.dialogs.shown.clear();
        // Each round closes the previous window, writes the value straight into the database, then
        // reopens the window so the box loads it.
        f.host->saveAndClose();
        // honorarios 1 keeps the amount box enabled for the third case.
        ASSERT_TRUE(f.t.db->update("Agenda", "Ana", {{c.column, c.stored}, {"honorarios", 1}}));
        f.window = f.host->show("Ana");
        QApplication::setActiveWindow(f.window);
        f.window->selectTab(c.tab);
        QLineEdit* box = f.box(c.box);
        ASSERT_TRUE(box && box->isEnabled());
        EXPECT_EQ(shown(box->text()), shown(c.shown));
        box->setFocus();
        // Selecting all makes the typed text replace the stored value.
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        bool shownWhileUp = false;
        // The hook records whether the window was still visible when the message came, proving the
        // check runs before the window goes away.
        f.dialogs.onShown = [&](const auto&) { shownWhileUp = f.window->isVisible(); };
        f.window->close();
        f.dialogs.onShown = nullptr;
        EXPECT_EQ(f.dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(shownWhileUp);
        // The file keeps the stored value, and on reopening the box shows it again.
        EXPECT_EQ((**f.t.db->seek("Agenda", "Ana"))[c.column], c.stored);
        f.window = f.host->show("Ana");
        EXPECT_EQ(shown(f.box(c.box)->text()), shown(c.shown));
    }
}

// Every tab, for a person to look at.
TEST(Screens, Scheduling) {
    // Pictures go to ZV_SCREENS_DIR when it is set, else to a screens folder beside the build's
    // bin directory.
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    WindowFixture f;
    // Ticking a letter and the other-letters box and answering Sim to prior fees shows or enables
    // the parts that a blank form hides.
    f.form().setChecked("Check1", true);
    f.form().setChecked("Check6", true);
    f.form().choose("Option8");
    int n = 0;
    for (const QString& page : schedulingPages()) {
        f.window->selectTab(page);
        // Files are numbered from 1 in tab order, as agendamento_1_ followed by the page name and
        // .png.
        EXPECT_TRUE(f.window->grab().save(
            QStringLiteral("%1/agendamento_%2_%3.png").arg(folder).arg(++n).arg(page)));
    }
}
