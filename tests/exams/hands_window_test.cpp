// The hands window: shown not modal over the case's Form, saved by the main
// window's close order, its pictures, and screenshots of every page.
#include "hands_fixture.h"

#include "exams/exam_conventions.h"
#include "exams/exam_window.h"
#include "forms/case_screens.h"
#include "forms/form_view.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace exams_tests;
namespace names = exams::names;

namespace {

// screens is declared before windows, so it exists when windows is built with its address; forms
// comes from the base fixture and is built first.
struct HandsWindowFixture : HandsFixture {
    forms::CaseScreens screens;
    exams::ExamWindows windows{forms, QStringLiteral(ZV_BIN_DIR), &screens};

    exams::ExamWindow* open() { return windows.open(QStringLiteral("MAO")); }
    static void settle() {
        // Sends deleteLater requests explicitly, since processEvents outside a running event loop
        // does not carry them out; closed windows are then really destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

} // namespace

TEST(HandsWindow, OpensNotModalOverTheReportsForm) {
    HandsWindowFixture f;
    // Stored before opening, so the window must load it into Text2.
    f.store({{"maistestemao", "Teste de Allen normal."}});
    exams::ExamWindow* w = f.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("INSPEÇÃO - MÃOS E PUNHOS"));
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->view().widget<QRadioButton>(names::partOption(1))->isChecked());
    // The window edits the same Form that f.hands() returns, not a copy, so edits through either
    // are seen by both.
    EXPECT_EQ(&w->form(), &f.hands());
    EXPECT_EQ(w->form().text("Text2"), "Teste de Allen normal.");
}

// Opened and edited through its widgets, not closed: the report reads them.
TEST(HandsWindow, ReportReadsTheOpenScreen) {
    HandsWindowFixture f;
    exams::ExamWindow* w = f.open();
    auto* sensibility = w->view().widget<QComboBox>("Combo10");
    ASSERT_TRUE(sensibility);
    // The change goes through the widget, so the view must pass it into the form.
    sensibility->setCurrentIndex(sensibility->findText("Digitação livre"));
    auto* box = w->view().widget<QPlainTextEdit>("Text1(9)");
    ASSERT_TRUE(box);
    box->setPlainText("Hipoestesia na polpa do polegar direito.");

    EXPECT_EQ(between(lines(f.handsReport()), "SENSIBILIDADE TÁCTIL:", "TEMPERATURA:"),
              QStringList{"Hipoestesia na polpa do polegar direito."});
    // The report read the open form; nothing was unloaded, so the row's column is still null.
    EXPECT_TRUE(f.stored()["sensidigimao"].isNull());
    EXPECT_EQ(f.windows.window("MAO"), w);
}

// Leaving the case closes the screen in the main window's close order, saving it.
TEST(HandsWindow, MainWindowCloseOrderSavesTheScreen) {
    HandsWindowFixture f;
    ASSERT_TRUE(f.screens.find("MAO"));
    EXPECT_TRUE(forms::CaseScreens::closeOrder().contains("MAO"));
    f.open()->form().setText("Text1(1)", "Nódulo no dorso do punho esquerdo.");
    // The QPointer becomes null once the window is deleted, so the test can check destruction
    // without a dangling pointer.
    QPointer<exams::ExamWindow> guard(f.windows.window("MAO"));
    f.screens.closeAll();
    HandsWindowFixture::settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(f.forms.isLoaded(handsCheck));
    EXPECT_EQ(f.stored()["descrimao"].text(), "Nódulo no dorso do punho esquerdo.");
    // No dialog message means the save on close went through without prompting.
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

TEST(HandsWindow, PicturesOfTheMovementsAndTests) {
    HandsWindowFixture f;
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    form.choose(names::partOption(2));
    form.setText("Combo2", exams::limitedMovements);
    // After pointing at the left Desvio Radial box, only the Desvio Radial movement picture may be
    // visible.
    w->pointAt("Check12"); // the left Desvio Radial
    for (const exams::Movement& m : exams::hands::movementGroup().movements)
        EXPECT_EQ(form.isVisible(names::picture(m.right)), m.caption == "Desvio Radial")
            << m.caption.toStdString();
    for (const exams::ScreenPicture& p : exams::hands::examScreen().pictures) {
        auto* label = w->view().widget<QLabel>(p.control);
        ASSERT_TRUE(label) << p.control.toStdString();
        EXPECT_FALSE(label->pixmap().isNull()) << p.file.toStdString();
    }
}

// Drawn figures, not blank placeholders: a JPG with dark lines on white.
TEST(HandsWindow, FiguresAreDrawings) {
    QStringList files;
    for (const exams::ScreenPicture& p : exams::hands::examScreen().pictures)
        files << p.file;
    // Duplicates are removed so each file is loaded and checked once.
    files.removeDuplicates();
    files.sort();
    EXPECT_EQ(files, (QStringList{"maodesvioradial.JPG", "maodesvioulnar.JPG", "maodurkan.JPG",
                                  "maoextensao.JPG", "maofilkenstein.JPG", "maoflexao.JPG",
                                  "maomovimentosdepinca.JPG", "maophalen.JPG", "maopreensao.JPG",
                                  "maopronacao.JPG", "maosupinacao.JPG", "maotinel.JPG"}));
    for (const QString& file : files) {
        const QImage image(QStringLiteral(ZV_BIN_DIR) + "/" + file, "JPG");
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        int dark = 0;
        // Samples every second pixel in each direction; a pixel counts as dark when its gray value
        // is below 100.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 100;
        const int samples = (image.width() / 2) * (image.height() / 2);
        // Dark pixels must be more than 1% and less than a third of the samples: a 400×300 image
        // gives 30000 samples, so dark must lie between 300 and 10000.
        EXPECT_GT(dark, samples / 100) << file.toStdString();
        EXPECT_LT(dark, samples / 3) << file.toStdString();
    }
}

// Every page, for a person to look at, and the section they give.
TEST(Screens, Hands) {
    // ZV_SCREENS_DIR overrides the output folder; mkpath also succeeds when the folder already
    // exists.
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    HandsWindowFixture f;
    const QString photo = f.photo("foto.jpg");
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    form.setText("Combo1", "Digitação livre");
    form.setText("Text1(0)", "Cicatriz cirúrgica na face volar do punho direito.");
    form.setText("campo(107)", "Face palmar");
    form.setText("campo(109)", photo);
    form.setText("Combo2", exams::limitedMovements);
    form.setChecked("Check1", true);
    form.setChecked("Check5", true);
    form.setChecked("Check10", true);
    form.setText("Text1(2)", "Dor à extensão do punho direito.");
    form.setText("Combo3", form.items("Combo3").first());
    form.setText("Combo4", exams::hands::strengthGrades().at(4));
    form.setText("Text1(3)", "Força de preensão preservada.");
    form.setText("Combo6", form.items("Combo6").first());
    form.setText("Combo5", form.items("Combo5").first());
    form.setText("Combo7", "Negativo");
    form.setText("Combo10", "Digitação livre");
    form.setText("Text1(9)", "Hipoestesia no território do nervo mediano à direita.");
    form.setText("Combo8", form.items("Combo8").first());
    int n = 0;
    auto shot = [&](const QString& what) {
        // Pending events are processed so the widgets repaint before the grab; n numbers the files
        // in shot order, e.g. maos_1_parte1.png.
        QApplication::processEvents();
        EXPECT_TRUE(
            w->grab().save(QStringLiteral("%1/maos_%2_%3.png").arg(folder).arg(++n).arg(what)));
    };
    for (int part = 1; part <= 6; ++part) {
        form.choose(names::partOption(part));
        // On part 2, pointing at Check5 makes its picture appear in the shot.
        if (part == 2)
            w->pointAt("Check5");
        shot(QStringLiteral("parte%1").arg(part));
    }
    form.choose(names::testsOption());
    // One result for each of the four special tests, in the order specialTests lists them.
    const char* results[] = {"Positivo direita e negativo esquerda", "Negativo bilateral",
                             "Negativo bilateral", "Positivo bilateral"};
    int i = 0;
    for (const exams::SpecialTest& t : exams::hands::specialTests()) {
        form.choose(t.option);
        form.choose(t.yes);
        form.setText(t.result, results[i++]);
        // chopped(4) drops the four-character extension, so a figure named maophalen.JPG gives a
        // shot named maophalen.
        shot(t.figure.chopped(4));
    }
    form.setText("campo(40)", "Phalen");
    form.setText("campo(42)", photo);
    form.choose("Option11");
    form.setText("Text2", "Teste de Froment negativo bilateralmente.");
    shot("outros");

    // Only the hands box counts as ticked, so the second pass writes just this section into the
    // document saved beside the screenshots.
    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    exams::writePass(2, context, f.forms, [](int c) { return c == handsCheck; });
    EXPECT_TRUE(writer.saveAs(folder + "/maos_laudo.docx").ok());
}
