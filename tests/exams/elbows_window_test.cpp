// The elbows window: opened by "EXAMINAR" not modal over the case's Form,
// read by the report while open, saved when closed or when the case is left;
// and its pages for a person to look at.
#include "elbows_fixture.h"

#include "exams/exam_conventions.h"
#include "exams/exam_window.h"
#include "forms/case_screens.h"
#include "forms/form_view.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace exams_tests;
namespace names = exams::names;

namespace {

// Adds the case screens and the exam windows, bound to the same forms and to the drawings folder.
struct ElbowsWindowFixture : ElbowsFixture {
    forms::CaseScreens screens;
    exams::ExamWindows windows{forms, QStringLiteral(ZV_BIN_DIR), &screens};

    exams::ExamWindow* open() { return windows.open(QStringLiteral("COTOVELOS")); }
    // Deferred deletions are sent explicitly, because processEvents alone leaves deleteLater
    // objects pending outside a running event loop. This is how a closed window is actually
    // destroyed before the checks.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

} // namespace

TEST(ElbowsWindow, OpensNotModalOnTheFirstPart) {
    ElbowsWindowFixture f;
    exams::ExamWindow* w = f.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "INSPEÇÃO - COTOVELOS");
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->isVisible());
    // The window opens on part 1: its option is checked, its page shown and page 3 hidden.
    EXPECT_TRUE(w->view().widget<QRadioButton>(names::partOption(1))->isChecked());
    EXPECT_TRUE(w->view().widget(names::partPage(1))->isVisible());
    EXPECT_FALSE(w->view().widget(names::partPage(3))->isVisible());
    // A second open returns the window already open.
    EXPECT_EQ(f.open(), w);
    // The window edits the same Form the report reads.
    EXPECT_EQ(&w->form(), &f.elbows());

    // Every picture of the screen holds its drawing.
    ASSERT_EQ(exams::elbows::examScreen().pictures.size(), 3u);
    // Each drawing label must hold a loaded pixmap, so a missing drawing file fails here.
    for (const exams::ScreenPicture& p : exams::elbows::examScreen().pictures) {
        auto* label = w->view().widget<QLabel>(p.control);
        ASSERT_TRUE(label) << p.control.toStdString();
        EXPECT_FALSE(label->pixmap().isNull()) << p.file.toStdString();
    }
}

// Opened and edited, not closed: the report reads the screen's values.
TEST(ElbowsWindow, ReportReadsTheOpenScreen) {
    ElbowsWindowFixture f;
    exams::ExamWindow* w = f.open();
    auto* inspection = w->view().widget<QComboBox>("Combo1");
    ASSERT_TRUE(inspection);
    // Choosing "Digitação livre" shows the typed inspection box.
    inspection->setCurrentIndex(inspection->findText("Digitação livre"));
    auto* box = w->view().widget<QPlainTextEdit>("Text1(0)");
    ASSERT_TRUE(box);
    // isVisibleTo checks visibility within the window.
    EXPECT_TRUE(box->isVisibleTo(w));
    box->setPlainText("Discreto abaulamento na face posterior do cotovelo esquerdo");
    w->view().widget<QRadioButton>(names::partOption(3))->click();
    auto* movements = w->view().widget<QComboBox>("Combo2");
    movements->setCurrentIndex(movements->findText("Digitação livre"));
    // The movements result combo appears once typing is chosen.
    EXPECT_TRUE(w->view().widget("Combo4")->isVisible());
    w->view().widget<QPlainTextEdit>("Text1(2)")->setPlainText("Flexão dolorosa à esquerda.");

    const QStringList all = lines(f.elbowsReport());
    EXPECT_EQ(between(all, "INSPEÇÃO:", "PALPAÇÃO:"),
              QStringList{"Discreto abaulamento na face posterior do cotovelo esquerdo."});
    EXPECT_EQ(between(all, "MOVIMENTOS:", "TESTES ESPECIAIS:"),
              (QStringList{"Flexão dolorosa à esquerda.", "Resultado: ."}));
    EXPECT_TRUE(f.storedElbows()["inspecotodigi"].isNull()); // not saved yet
    EXPECT_EQ(f.windows.window("COTOVELOS"), w);             // still open
}

TEST(ElbowsWindow, ClosingTheWindowSavesItsRow) {
    ElbowsWindowFixture f;
    exams::ExamWindow* w = f.open();
    w->view().widget<QPlainTextEdit>("Text1(3)")->setPlainText("Dor no epicôndilo medial.");
    // QPointer goes null once the window is deleted.
    QPointer<exams::ExamWindow> guard(w);
    w->close();
    ElbowsWindowFixture::settle();
    // The window was destroyed, not just hidden.
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(f.forms.isLoaded(elbowsCheck));
    EXPECT_EQ(f.storedElbows()["lesaopalpacoto"].text(), "Dor no epicôndilo medial.");
    // Saving raised no message to the user.
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

// Leaving the case (or closing the program) saves the elbows screen, with
// or without its window.
TEST(ElbowsWindow, MainWindowCloseOrderSavesTheScreen) {
    ElbowsWindowFixture f;
    ASSERT_TRUE(f.screens.find("COTOVELOS"));
    // Closing the case walks closeOrder, so COTOVELOS must be listed in it.
    EXPECT_TRUE(forms::CaseScreens::closeOrder().contains("COTOVELOS"));

    f.open()->form().setText("Text2", "Teste de Tinel negativo.");
    EXPECT_TRUE(f.screens.find("COTOVELOS")->isLoaded());
    // closeAll saves through the open window and closes it.
    f.screens.closeAll();
    ElbowsWindowFixture::settle();
    EXPECT_FALSE(f.forms.isLoaded(elbowsCheck));
    EXPECT_EQ(f.windows.window("COTOVELOS"), nullptr);
    EXPECT_EQ(f.storedElbows()["maistestecoto"].text(), "Teste de Tinel negativo.");

    // Loaded without a window, the screen is still saved by closeAll.
    f.elbows().setText("Text1(1)", "Sem lesões."); // loaded by the report only
    f.screens.closeAll();
    EXPECT_EQ(f.storedElbows()["lesaocoto"].text(), "Sem lesões.");
}

// The photo rows whose path field has a low number (Cozen's and Mill's second rows).
TEST(ElbowsWindow, PhotoPickerFillsThePathField) {
    ElbowsWindowFixture f;
    exams::ExamWindow* w = f.open();
    // Each click takes the file name pushed just before it as the fixture dialog's answer, and
    // must write it into that path field.
    for (const char* path : {"campo(1)", "campo(2)", "campo(6)"}) {
        f.dialogs.files.push_back(QStringLiteral("/fotos/%1.jpg").arg(path));
        auto* picker = w->view().widget<QPushButton>(names::pickerButton(path));
        ASSERT_TRUE(picker) << path;
        picker->click();
        EXPECT_EQ(w->form().text(path), QStringLiteral("/fotos/%1.jpg").arg(path));
    }
}

// Every page, for a person to look at, and the section these values give.
TEST(Screens, Elbows) {
    // Pictures go to ZV_SCREENS_DIR when it is set, otherwise to a screens folder beside
    // ZV_BIN_DIR.
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    ElbowsWindowFixture f;
    const QString photo = f.photo("cotovelo.jpg");
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    form.setText("Combo1", "Digitação livre");
    form.setText("Text1(0)", "Cicatriz cirúrgica de 4 cm na face lateral do cotovelo direito");
    form.setText("campo(107)", "Cotovelo direito");
    form.setText("campo(109)", photo);
    form.setText("Combo3", "Digitação livre");
    form.setText("Text1(4)", "Dor à palpação do epicôndilo lateral direito.");
    form.setText("Combo2", "Digitação livre");
    form.setText("Text1(2)", "Dor aos últimos graus de extensão do cotovelo direito");
    form.setText("Combo4", "Positivo direita");
    form.setText("Text1(5)", "Sem bloqueio articular.");
    // n numbers the pictures in the order they are taken.
    int n = 0;
    auto shot = [&](const QString& what) {
        // Pending events are run first, so the grab shows the latest values.
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(
            QStringLiteral("%1/cotovelos_%2_%3.png").arg(folder).arg(++n).arg(what)));
    };
    for (int part = 1; part <= 3; ++part) {
        form.choose(names::partOption(part));
        shot(QStringLiteral("parte%1").arg(part));
    }
    form.choose(names::testsOption());
    form.choose("Option20");
    // Option19 answers Cozen "Sim" and shows its details.
    form.choose("Option19");
    form.setText("Combo13", "Positivo direita e negativo esquerda");
    form.setText("campo(40)", "Cozen direito");
    form.setText("campo(42)", photo);
    shot("cozen");
    form.choose("Option14");
    // Option15 answers Mill "Sim".
    form.choose("Option15");
    form.setText("Combo9", "Positivo bilateral");
    shot("mill");
    form.choose("Option11");
    form.setText("Text2", "Teste de Tinel no cotovelo negativo bilateralmente.");
    shot("outros");

    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    // Pass 4 with only the elbows ticked writes the section these values give, beside the
    // pictures.
    exams::writePass(4, context, f.forms, [](int c) { return c == elbowsCheck; });
    EXPECT_TRUE(writer.saveAs(folder + "/cotovelos_laudo.docx").ok());
}
