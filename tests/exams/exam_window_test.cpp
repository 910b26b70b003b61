// The shoulders window: shown not modal over the case's Form, pictures,
// pointing, the photo picker, saving when closed, and screenshots.
#include "exam_fixture.h"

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

struct WindowFixture : ExamFixture {
    forms::CaseScreens screens;
    exams::ExamWindows windows{forms, QStringLiteral(ZV_BIN_DIR), &screens};

    exams::ExamWindow* open() { return windows.open(QStringLiteral("OMBROS")); }
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

} // namespace

TEST(ExamWindow, OpensNotModalOnTheFirstPart) {
    WindowFixture f;
    exams::ExamWindow* w = f.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "INSPEÇÃO - OMBROS");
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->view().widget<QRadioButton>(names::partOption(1))->isChecked());
    EXPECT_TRUE(w->view().widget(names::partPage(1))->isVisible());
    EXPECT_FALSE(w->view().widget(names::partPage(2))->isVisible());
    // A second "EXAMINAR" raises the same window over the same Form.
    EXPECT_EQ(f.open(), w);
    EXPECT_EQ(&w->form(), &f.shoulders());
    EXPECT_EQ(f.windows.open("NENHUMA"), nullptr); // no such screen
}

// Opened and edited, not closed: the report reads the screen's values.
TEST(ExamWindow, ReportReadsTheOpenScreen) {
    WindowFixture f;
    exams::ExamWindow* w = f.open();
    auto* arc = w->view().widget<QComboBox>("Combo3");
    ASSERT_TRUE(arc);
    arc->setCurrentIndex(arc->findText("Digitação livre"));
    auto* box = w->view().widget<QPlainTextEdit>("Text1(3)");
    ASSERT_TRUE(box);
    box->setPlainText("Arco doloroso entre 70° e 110° à direita.");

    EXPECT_EQ(between(lines(f.report()), "ARCO DOLOSO:", "PALPAÇÃO:"),
              QStringList{"Arco doloroso entre 70° e 110° à direita."});
    EXPECT_TRUE(f.stored()["arcodigiombro"].isNull());
    EXPECT_EQ(f.windows.window("OMBROS"), w); // still open
}

TEST(ExamWindow, ClosingTheWindowSavesAndUnloads) {
    WindowFixture f;
    exams::ExamWindow* w = f.open();
    w->view().widget<QPlainTextEdit>("Text1(1)")->setPlainText("Atrofia do deltoide.");
    QPointer<exams::ExamWindow> guard(w);
    w->close();
    WindowFixture::settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(f.forms.isLoaded(shouldersCheck));
    EXPECT_EQ(f.stored()["lesaoombro"].text(), "Atrofia do deltoide.");
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

// Leaving the case (or closing the program) closes the dependent screens:
// the shoulders screen is one of them, loaded with or without its window.
TEST(ExamWindow, MainWindowCloseOrderSavesTheScreen) {
    WindowFixture f;
    ASSERT_TRUE(f.screens.find("OMBROS"));
    EXPECT_TRUE(forms::CaseScreens::closeOrder().contains("OMBROS"));
    EXPECT_FALSE(f.screens.find("OMBROS")->isLoaded());

    f.open()->form().setText("Text2", "Teste de Speed positivo.");
    EXPECT_TRUE(f.screens.find("OMBROS")->isLoaded());
    f.screens.closeAll();
    WindowFixture::settle();
    EXPECT_FALSE(f.forms.isLoaded(shouldersCheck));
    EXPECT_EQ(f.windows.window("OMBROS"), nullptr);
    EXPECT_EQ(f.stored()["maistesteombro"].text(), "Teste de Speed positivo.");

    // Loaded by the report only, no window: saved all the same.
    f.shoulders().setText("Text1(1)", "Sem lesões.");
    f.screens.closeAll();
    EXPECT_EQ(f.stored()["lesaoombro"].text(), "Sem lesões.");
}

TEST(ExamWindow, FailedSaveIsToldToTheUser) {
    testing_support::TempDatabase t; // no row for this case
    testing_support::ScriptedDialogs dialogs;
    exams::ExamForms forms{t.db.get(), [] { return QStringLiteral("Sem Linha"); }};
    exams::ExamWindows windows{forms, QStringLiteral(ZV_BIN_DIR)};
    windows.open("OMBROS")->form().setText("Text2", "perdido?");
    windows.closeAll();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().startsWith(
        "Não foi possível gravar os dados da tela INSPEÇÃO - OMBROS."));
}

TEST(ExamWindow, PictureShownWhilePointingAtAMovementBox) {
    WindowFixture f;
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    const auto& movements = exams::shoulders::movementGroup().movements;
    auto visiblePictures = [&] {
        QStringList out;
        for (const exams::Movement& m : movements)
            if (form.isVisible(names::picture(m.right)))
                out << m.caption;
        return out;
    };
    form.choose(names::partOption(2));
    form.setText("Combo2", exams::limitedMovements);
    EXPECT_EQ(visiblePictures(), QStringList());

    // The pointer enters the left "Adução" box (Check14): its picture only.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w->view().widget("Check14"), &enter);
    EXPECT_EQ(visiblePictures(), QStringList{"Adução"});
    QApplication::sendEvent(w->view().widget("Check5"), &enter);
    EXPECT_EQ(visiblePictures(), QStringList{"Rotação Interna"});
    // ... then a side group: none.
    QApplication::sendEvent(w->view().widget(names::sideFrame("Combo2", true)), &enter);
    EXPECT_EQ(visiblePictures(), QStringList());

    // Every picture of the screen holds its drawing.
    for (const exams::ScreenPicture& p : exams::shoulders::examScreen().pictures) {
        auto* label = w->view().widget<QLabel>(p.control);
        ASSERT_TRUE(label) << p.control.toStdString();
        EXPECT_FALSE(label->pixmap().isNull()) << p.file.toStdString();
    }
}

TEST(ExamWindow, PhotoPickerFillsThePathField) {
    WindowFixture f;
    exams::ExamWindow* w = f.open();
    f.dialogs.files.push_back(QStringLiteral("/fotos/ombro direito.jpg"));
    f.dialogs.files.push_back(std::nullopt); // cancelled: unchanged
    auto* picker = w->view().widget<QPushButton>(names::pickerButton("campo(109)"));
    ASSERT_TRUE(picker);
    picker->click();
    EXPECT_EQ(w->form().text("campo(109)"), "/fotos/ombro direito.jpg");
    picker->click();
    EXPECT_EQ(w->form().text("campo(109)"), "/fotos/ombro direito.jpg");
    ASSERT_EQ(f.dialogs.shown.size(), 2u);
    EXPECT_TRUE(f.dialogs.shown.front().text.startsWith("Todas as figuras ("));
}

// Every page, for a person to look at.
TEST(Screens, Shoulders) {
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    WindowFixture f;
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    form.setText("Combo1", "Digitação livre");
    form.setText("Combo2", exams::limitedMovements);
    form.setChecked("Check4", true);
    form.setText("Combo3", "Digitação livre");
    form.setText("Combo4", "Digitação livre");
    QApplication::processEvents();
    int n = 0;
    auto shot = [&](const QString& what) {
        QApplication::processEvents();
        EXPECT_TRUE(
            w->grab().save(QStringLiteral("%1/ombros_%2_%3.png").arg(folder).arg(++n).arg(what)));
    };
    for (int part = 1; part <= 4; ++part) {
        form.choose(names::partOption(part));
        if (part == 2)
            w->pointAt("Check4");
        shot(QStringLiteral("parte%1").arg(part));
    }
    form.choose(names::testsOption());
    form.choose("Option14");
    form.choose("Option15");
    shot("jobe");
    form.choose("Option11");
    shot("outros");

    // The section these values give, to read as the report shows it.
    form.setText("Combo9", "Positivo bilateral");
    form.setText("Text1(0)", "Discreta hipotrofia do deltoide direito.");
    form.setText("Text1(3)", "Dor entre 70° e 110° de abdução à direita.");
    form.setText("Text1(4)", "Dor à palpação do tubérculo maior à direita.");
    form.setChecked("Check12", true);
    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    exams::writePass(2, context, f.forms, [](int c) { return c == shouldersCheck; });
    EXPECT_TRUE(writer.saveAs(folder + "/ombros_laudo.docx").ok());
}
