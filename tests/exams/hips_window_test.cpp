// The hips window: shown not modal over the case's Form, saved by the main
// window's close order, its pictures and figures, and screenshots of every page.
#include "hips_fixture.h"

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

// Adds the case screens and exam windows on top of the hips fixture; windows is declared after
// screens so the pointer it is given already refers to a constructed object.
struct HipsWindowFixture : HipsFixture {
    forms::CaseScreens screens;
    exams::ExamWindows windows{forms, QStringLiteral(ZV_BIN_DIR), &screens};

    // Opens or raises the window keyed QUADRIL; a second call returns the window already open.
    exams::ExamWindow* open() { return windows.open(QStringLiteral("QUADRIL")); }
    // Flushes deleteLater requests first so a closed window is really destroyed and QPointer
    // guards become null, then runs the remaining events.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

} // namespace

TEST(HipsWindow, OpensNotModalOverTheReportsForm) {
    HipsWindowFixture f;
    // The stored maistestequadril value must appear in Text2 when the window opens.
    f.storeHips({{"maistestequadril", "Teste de FADIR negativo."}});
    exams::ExamWindow* w = f.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("INSPEÇÃO - QUADRIL"));
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->view().widget<QRadioButton>(names::partOption(1))->isChecked());
    // The window shows the same Form the fixture loads, not a copy, so edits through either reach
    // the other.
    EXPECT_EQ(&w->form(), &f.hips());
    EXPECT_EQ(w->form().text("Text2"), "Teste de FADIR negativo.");
    EXPECT_EQ(f.open(), w); // a second "EXAMINAR" raises the same window
}

// Opened and edited through its widgets, not closed: the report reads them.
TEST(HipsWindow, ReportReadsTheOpenScreen) {
    HipsWindowFixture f;
    exams::ExamWindow* w = f.open();
    auto* inspection = w->view().widget<QComboBox>("Combo1");
    ASSERT_TRUE(inspection);
    inspection->setCurrentIndex(inspection->findText("Digitação livre"));
    auto* box = w->view().widget<QPlainTextEdit>("Text1(0)");
    ASSERT_TRUE(box);
    box->setPlainText("Varizes de grosso calibre no membro inferior esquerdo");

    // The report reads the live form and ends the typed text with a full stop.
    EXPECT_EQ(between(lines(f.hipsReport({3})), "INSPEÇÃO:", "PALPAÇÃO:"),
              QStringList{"Varizes de grosso calibre no membro inferior esquerdo."});
    // Nothing has been saved yet: the stored column is still null although the report already
    // shows the text.
    EXPECT_TRUE(f.storedHips()["inspequadrildigi"].isNull());
    EXPECT_EQ(f.windows.window("QUADRIL"), w);
}

// Leaving the case closes the screen in the main window's close order, saving it.
TEST(HipsWindow, MainWindowCloseOrderSavesTheScreen) {
    HipsWindowFixture f;
    ASSERT_TRUE(f.screens.find("QUADRIL"));
    EXPECT_TRUE(forms::CaseScreens::closeOrder().contains("QUADRIL"));
    f.open()->form().setText("Text1(2)", "Dor à abdução do quadril direito.");
    // The guard lets the test see whether closeAll destroyed the window.
    QPointer<exams::ExamWindow> guard(f.windows.window("QUADRIL"));
    // Closing all case screens in the main window's close order unloads the hips form, which saves
    // the edited text without asking through any dialog.
    f.screens.closeAll();
    HipsWindowFixture::settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(f.forms.isLoaded(hipsCheck));
    EXPECT_EQ(f.storedHips()["lesaoquadril"].text(), "Dor à abdução do quadril direito.");
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

TEST(HipsWindow, PicturesOfTheMovementsAndTests) {
    HipsWindowFixture f;
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    form.choose(names::partOption(3));
    form.setText("Combo2", exams::limitedMovements);
    // Pointing at a left check shows the movement's picture, which is named after its right
    // control, and only for Rotação Externa.
    w->pointAt("Check12"); // the left Rotação Externa
    for (const exams::Movement& m : exams::hips::movementGroup().movements)
        EXPECT_EQ(form.isVisible(names::picture(m.right)), m.caption == "Rotação Externa")
            << m.caption.toStdString();
    // An empty target hides every movement picture.
    w->pointAt(QString()); // the page or a side group
    for (const exams::Movement& m : exams::hips::movementGroup().movements)
        EXPECT_FALSE(form.isVisible(names::picture(m.right))) << m.caption.toStdString();
    // Each picture control must hold a pixmap loaded from its file.
    for (const exams::ScreenPicture& p : exams::hips::examScreen().pictures) {
        auto* label = w->view().widget<QLabel>(p.control);
        ASSERT_TRUE(label) << p.control.toStdString();
        EXPECT_FALSE(label->pixmap().isNull()) << p.file.toStdString();
    }
}

// Drawn figures, not blank placeholders: a JPG with dark lines on white.
TEST(HipsWindow, FiguresAreDrawings) {
    // Files are deduplicated before comparing, since several controls may show the same file.
    QStringList files;
    for (const exams::ScreenPicture& p : exams::hips::examScreen().pictures)
        files << p.file;
    files.removeDuplicates();
    files.sort();
    EXPECT_EQ(files,
              (QStringList{"quadrilabdu.JPG", "quadriladu.JPG", "quadrilext.JPG", "quadrilflex.JPG",
                           "quadrilmedcom.JPG", "quadrilober.JPG", "quadrilpalp.JPG",
                           "quadrilpatrick.JPG", "quadrilrotext.JPG", "quadrilrotint.JPG",
                           "quadrilsensi.JPG", "quadrilthomas.JPG", "quadriltrende.JPG"}));
    for (const QString& file : files) {
        const QImage image(QStringLiteral(ZV_BIN_DIR) + "/" + file, "JPG");
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        // Every second pixel in each direction is sampled and counted as dark when its grey value
        // is below 100.
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 100;
        // For a 400 by 300 image this is 200 times 150, or 30000 samples, so the dark count must
        // lie between 300 and 10000: more than 1% and less than a third.
        const int samples = (image.width() / 2) * (image.height() / 2);
        EXPECT_GT(dark, samples / 100) << file.toStdString();
        EXPECT_LT(dark, samples / 3) << file.toStdString();
    }
}

// Every page, for a person to look at, and the section they give.
TEST(Screens, Hips) {
    // Screenshots go to ZV_SCREENS_DIR when it is set, otherwise next to the binaries; mkpath also
    // succeeds when the folder already exists.
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    HipsWindowFixture f;
    const QString photo = f.photo("foto.jpg");
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    form.setText("Combo1", "Digitação livre");
    form.setText("Text1(0)", "Hipotrofia da coxa direita");
    form.setText("campo(107)", "Vista anterior");
    form.setText("campo(109)", photo);
    form.setText("Combo3", "Palpação dolorosa de trocanter maior");
    form.setText("campo(0)", "Trocanter maior direito");
    form.setText("campo(2)", photo);
    form.setText("Combo2", exams::limitedMovements);
    form.setChecked("Check1", true);
    form.setChecked("Check6", true);
    form.setChecked("Check11", true);
    form.setText("Text1(2)", "Dor à rotação interna bilateral.");
    form.setText("Text1(1)", "Crepitação à flexão do quadril direito.");
    form.setText("campo(4)", "Rotação interna");
    form.setText("campo(6)", photo);
    form.setText("Combo10", "Observou-se as seguintes limitações:");
    form.setChecked("Check7", true);
    form.setChecked("Check9", true);
    form.setText("Text1(14)", "Agacha-se com apoio das mãos.");
    form.setText("Combo8", exams::hips::introductionEntries().at(1));
    form.setText("Combo7", " ");
    int n = 0;
    // Events are processed before grabbing so the page shows the latest choices; n numbers the
    // files in the order they are taken.
    auto shot = [&](const QString& what) {
        QApplication::processEvents();
        EXPECT_TRUE(
            w->grab().save(QStringLiteral("%1/quadril_%2_%3.png").arg(folder).arg(++n).arg(what)));
    };
    for (int part = 1; part <= 4; ++part) {
        form.choose(names::partOption(part));
        // On part 3 a movement check is pointed at so a movement picture appears in the
        // screenshot.
        if (part == 3)
            w->pointAt("Check6");
        shot(QStringLiteral("parte%1").arg(part));
    }
    w->resize(980, 1080); // the test pages whole, alterations box included
    form.choose(names::testsOption());
    form.choose("Option29");
    shot("introducao_testes");
    // One result per special test, read in the same order as specialTests().
    const char* results[] = {"Positivo direita e negativo esquerda", "Negativo bilateral",
                             "Positivo bilateral", "Negativo bilateral", "Negativo bilateral"};
    int i = 0;
    for (const exams::SpecialTest& t : exams::hips::specialTests()) {
        form.choose(t.option);
        form.choose(t.yes);
        form.setText(t.result, results[i++]);
        // chopped(4) drops a four-character extension such as ".JPG", so each screenshot is named
        // after its test's figure.
        shot(t.figure.chopped(4));
    }
    form.setText("Text3", "Queda da pelve à esquerda no apoio sobre o membro direito.");
    form.setText("campo(40)", "Apoio monopodal");
    form.setText("campo(42)", photo);
    form.choose("Option11");
    form.setText("Text2", "Teste de FADIR positivo à direita.");
    shot("outros");
    form.choose(names::partOption(5));
    shot("neurologico");
    form.choose("Option23");
    form.setText("Combo7", exams::hips::introductionEntries().at(2));
    form.setText("Text1(8)", "Dor intensa à mobilização do membro");
    shot("neuro_introducao");
    form.setText("Combo7", " ");
    form.choose("Option27");
    form.choose("Option22");
    form.setText("Combo5", "Grau 4");
    shot("motores");
    form.choose("Option26");
    form.choose("Option25");
    form.setText("Combo6", "Digitação livre");
    form.setText("Text1(7)", "Hipoestesia no terço médio da face anterior da coxa direita (L2).");
    form.setText("campo(23)", "Teste com monofilamento");
    form.setText("campo(21)", photo);
    shot("sensitivos");

    // Writes passes 3 and 4 for the hips check only into a document that is then saved beside the
    // screenshots.
    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    for (int pass : {3, 4})
        exams::writePass(pass, context, f.forms, [](int c) { return c == hipsCheck; });
    EXPECT_TRUE(writer.saveAs(folder + "/quadril_laudo.docx").ok());
}
