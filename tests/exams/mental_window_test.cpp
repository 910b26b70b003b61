// The mental-disorders window: shown not modal over the case's Form, its
// pages turned by its buttons, saved by the main window's close order, and
// screenshots of both pages.
#include "mental_fixture.h"

#include "exams/exam_conventions.h"
#include "exams/exam_window.h"
#include "forms/case_screens.h"
#include "forms/form_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace exams_tests;
namespace names = exams::names;
namespace mental = exams::mental_disorders;

namespace {

// screens is declared before windows, so it is already built when windows receives its address.
struct MentalWindowFixture : MentalFixture {
    forms::CaseScreens screens;
    exams::ExamWindows windows{forms, QStringLiteral(ZV_BIN_DIR), &screens};

    // Opening MENTAIS again returns the same window rather than a new one.
    exams::ExamWindow* open() { return windows.open(QStringLiteral("MENTAIS")); }
    // Delivers pending DeferredDelete events and then the rest, so a window scheduled for deletion
    // is destroyed before the checks run.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

// Selects by index as a user would, so the change reaches the Form through the widget. The entry
// must be in the list, which rules out typed text here.
void choose(QComboBox* box, const QString& entry) {
    ASSERT_TRUE(box);
    const int i = box->findText(entry);
    ASSERT_GE(i, 0) << entry.toStdString();
    box->setCurrentIndex(i);
}

} // namespace

TEST(MentalWindow, OpensNotModalOnTheFirstPage) {
    MentalWindowFixture f;
    // The stored s8 must show in Text1(1), so the window's Form is loaded from the row.
    f.storeMental({{"s8", "Em uso de sertralina."}});
    exams::ExamWindow* w = f.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("INSPEÇÃO - DOENÇAS MENTAIS / PSICOLÓGICAS"));
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_EQ(&w->form(), &f.mental());
    EXPECT_EQ(w->form().text("Text1(1)"), "Em uso de sertralina.");
    EXPECT_TRUE(w->view().widget(names::partPage(1))->isVisible());
    EXPECT_FALSE(w->view().widget(names::partPage(2))->isVisible());
    EXPECT_FALSE(w->view().widget(names::selectorPage)->isVisible()); // no selector row
    EXPECT_EQ(f.open(), w); // a second "EXAMINAR" raises the same window
}

// The expert's path through the widgets: free typing, symptoms, the second page and back.
TEST(MentalWindow, ButtonsTurnThePages) {
    MentalWindowFixture f;
    exams::ExamWindow* w = f.open();
    forms::FormView& v = w->view();
    auto* next = v.widget<QPushButton>(mental::continueButton);
    ASSERT_TRUE(next);
    // The continue button starts hidden; free typing is what shows it.
    EXPECT_FALSE(next->isVisible());
    choose(v.widget<QComboBox>("Combo1"), "Digitação livre");
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(v.widget<QPlainTextEdit>("Text1(0)")->isVisible());
    EXPECT_EQ(v.widget<QPlainTextEdit>("Text1(0)")->toPlainText(), mental::methodTemplate());
    choose(v.widget<QComboBox>("Combo2"), mental::symptomsPresent);
    auto* box = v.widget<QCheckBox>("Check19");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    // Clicking the widget itself must tick the box on the Form.
    box->click();
    EXPECT_TRUE(w->form().checked("Check19"));

    next->click();
    EXPECT_FALSE(w->view().widget(names::partPage(1))->isVisible());
    EXPECT_TRUE(w->view().widget(names::partPage(2))->isVisible());
    auto* duration = v.widget<QComboBox>("Combo4");
    ASSERT_TRUE(duration);
    EXPECT_TRUE(duration->isEditable());
    EXPECT_FALSE(v.widget<QComboBox>("Combo3")->isEditable());
    // Only the editable list accepts typed text, and the Form follows it.
    duration->setEditText("3 meses");
    EXPECT_EQ(w->form().text("Combo4"), "3 meses");
    v.widget<QPushButton>(mental::returnButton)->click();
    EXPECT_TRUE(w->view().widget(names::partPage(1))->isVisible());

    // The report reads the open screen; the row is untouched until it closes.
    const QStringList all = lines(f.mentalReport());
    EXPECT_TRUE(all.contains("- Estupor depressivo"));
    EXPECT_TRUE(all.contains("C) Qual a duração da síndrome? 3 meses."));
    EXPECT_TRUE(f.storedMental()["s2"].isNull());
}

// Leaving the case closes the screen in the main window's close order, saving it.
TEST(MentalWindow, MainWindowCloseOrderSavesTheScreen) {
    MentalWindowFixture f;
    ASSERT_TRUE(f.screens.find("MENTAIS"));
    EXPECT_TRUE(forms::CaseScreens::closeOrder().contains("MENTAIS"));
    f.open()->form().setText("Combo9", "Baixo");
    QPointer<exams::ExamWindow> guard(f.windows.window("MENTAIS"));
    // Closes every case screen in the close order; MENTAIS must be saved, its window destroyed and
    // no message shown.
    f.screens.closeAll();
    MentalWindowFixture::settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(f.forms.isLoaded(mentalCheck));
    EXPECT_EQ(f.storedMental()["s7"].text(), "Baixo");
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

// Both pages, for a person to look at, and the section they give.
TEST(Screens, MentalDisorders) {
    // ZV_SCREENS_DIR can redirect the screenshots; otherwise they go to a screens folder beside
    // the binary directory.
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    MentalWindowFixture f;
    const QString photo = f.photo("foto.jpg");
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    int n = 0;
    // Processes events so the widgets repaint, then saves a numbered picture such as
    // mentais_1_inicio.png.
    auto shot = [&](const QString& what) {
        QApplication::processEvents();
        EXPECT_TRUE(
            w->grab().save(QStringLiteral("%1/mentais_%2_%3.png").arg(folder).arg(++n).arg(what)));
    };
    shot("inicio");
    form.setText("Combo1", "Digitação livre");
    form.setText("Combo2", mental::symptomsPresent);
    for (const char* box : {"Check1", "Check2", "Check3", "Check9", "Check14", "Check16"})
        form.setChecked(box, true);
    shot("parte1");
    form.click(mental::continueButton);
    const QStringList answers{"Moderada",
                              "8 meses",
                              "Diversos",
                              "Síndrome de Burnout - Causa Ocupacional",
                              "Não constatou-se a presença de síndromes psicológicas",
                              "Episódio depressivo moderado (F-32.1)",
                              "Alto"};
    // Each question names its list; the answers run in question order, B to H.
    for (size_t i = 0; i < mental::questions().size(); ++i)
        form.setText(mental::questions()[i].list, answers[qsizetype(i)]);
    form.setText("campo(107)", "Periciando durante a entrevista");
    form.setText("campo(109)", photo);
    form.setText("Text1(1)", "Faz acompanhamento psiquiátrico desde 2021, em uso de sertralina.");
    shot("parte2");

    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    // Only the mental-disorders box counts as ticked, so the fourth pass writes only what that box
    // governs.
    exams::writePass(4, context, f.forms, [](int c) { return c == mentalCheck; });
    EXPECT_TRUE(writer.saveAs(folder + "/mentais_laudo.docx").ok());
}
