// The lumbar-spine window: shown not modal over the case's Form, saved by the
// main window's close order, its pictures, and screenshots of every page.
#include "lumbar_fixture.h"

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

// screens is declared before windows so it exists when its address is passed in. windows shares
// the fixture's forms, so a window edits the same Form that f.lumbar() returns.
struct LumbarWindowFixture : LumbarFixture {
    forms::CaseScreens screens;
    exams::ExamWindows windows{forms, QStringLiteral(ZV_BIN_DIR), &screens};

    exams::ExamWindow* open() { return windows.open(QStringLiteral("COLUNA")); }
    // Pending deleteLater deletions are delivered first, then other events, so closed windows are
    // really destroyed before QPointer checks.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

} // namespace

TEST(LumbarWindow, OpensNotModalOverTheReportsForm) {
    LumbarWindowFixture f;
    // The cap82 text is stored before opening, so the window shows the loaded row.
    f.store82({{"maistestecoluna", "Teste de Schober normal."}});
    exams::ExamWindow* w = f.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("INSPEÇÃO - COLUNA LOMBAR"));
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->view().widget<QRadioButton>(names::partOption(1))->isChecked());
    EXPECT_EQ(&w->form(), &f.lumbar());
    EXPECT_EQ(w->form().text("Text2"), "Teste de Schober normal.");
    EXPECT_EQ(f.open(), w); // a second "EXAMINAR" raises the same window
}

// Opened and edited through its widgets, not closed: the report reads them.
TEST(LumbarWindow, ReportReadsTheOpenScreen) {
    LumbarWindowFixture f;
    exams::ExamWindow* w = f.open();
    auto* palpation = w->view().widget<QComboBox>("Combo3");
    ASSERT_TRUE(palpation);
    palpation->setCurrentIndex(palpation->findText("Digitação livre"));
    auto* box = w->view().widget<QPlainTextEdit>("Text1(4)");
    ASSERT_TRUE(box);
    box->setPlainText("Dor à palpação de L5-S1.");

    // Only the report lines between the palpation heading and the sensitivity heading are
    // compared.
    EXPECT_EQ(between(lines(f.lumbarReport()), "PALPAÇÃO:", "SENSIBILIDADE:"),
              QStringList{"Dor à palpação de L5-S1."});
    EXPECT_TRUE(f.stored()["palpadigicoluna"].isNull());
    EXPECT_EQ(f.windows.window("COLUNA"), w);
}

// Leaving the case closes the screen in the main window's close order,
// saving both rows.
TEST(LumbarWindow, MainWindowCloseOrderSavesTheScreen) {
    LumbarWindowFixture f;
    // COLUNA must be registered with the case screens and appear in their close order, or closeAll
    // would not save it.
    ASSERT_TRUE(f.screens.find("COLUNA"));
    EXPECT_TRUE(forms::CaseScreens::closeOrder().contains("COLUNA"));
    exams::ExamWindow* w = f.open();
    w->form().setText("Text1(1)", "Gibosidade lombar à direita.");
    w->form().choose("Option9"); // Derrear-se: Sim
    // The QPointer becomes null once the window is deleted, which is how closing is detected.
    QPointer<exams::ExamWindow> guard(f.windows.window("COLUNA"));
    f.screens.closeAll();
    LumbarWindowFixture::settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(f.forms.isLoaded(lumbarCheck));
    EXPECT_EQ(f.stored()["descricoluna"].text(), "Gibosidade lombar à direita.");
    EXPECT_EQ(f.stored82()["aplicar13"].integer(), 1);
    // Saving during closeAll must raise no dialog messages.
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

// Five movement pictures: both rotations point at one.
TEST(LumbarWindow, PicturesOfTheMovementsAndTests) {
    LumbarWindowFixture f;
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    // Part 2 with limited movements makes the movement check boxes available to point at.
    form.choose(names::partOption(2));
    form.setText("Combo2", exams::limitedMovements);
    const QString rotation = names::picture("Check5");
    // Check5 and Check6 share the rotation picture. An empty name must hide every hover picture.
    for (const auto& [box, shown] :
         std::vector<std::pair<QString, QString>>{{"Check1", names::picture("Check1")},
                                                  {"Check4", names::picture("Check4")},
                                                  {"Check5", rotation},
                                                  {"Check6", rotation},
                                                  {"", ""}}) {
        w->pointAt(box);
        // Each hover picture must be visible exactly when it is the one expected for the pointed
        // box.
        for (const QString& picture : exams::lumbar::examScreen().hoverPictures)
            EXPECT_EQ(form.isVisible(picture), picture == shown)
                << box.toStdString() << " " << picture.toStdString();
    }
    QStringList movementFiles;
    // Every picture label must have loaded its file. Labels whose control name contains "Check"
    // give the five movement files, in list order.
    for (const exams::ScreenPicture& p : exams::lumbar::examScreen().pictures) {
        auto* label = w->view().widget<QLabel>(p.control);
        ASSERT_TRUE(label) << p.control.toStdString();
        EXPECT_FALSE(label->pixmap().isNull()) << p.file.toStdString();
        if (p.control.contains("Check"))
            movementFiles << p.file;
    }
    EXPECT_EQ(movementFiles, (QStringList{"colunaext.JPG", "colunaflex.JPG", "colunainclatdir.JPG",
                                          "colunainclatesq.JPG", "colunarotacao.JPG"}));
}

// Drawn figures, not blank placeholders: a JPG with dark lines on white.
TEST(LumbarWindow, FiguresAreDrawings) {
    // The screen's pictures and the report's movement figures are merged, duplicates removed and
    // sorted, giving eleven files.
    QStringList files;
    for (const exams::ScreenPicture& p : exams::lumbar::examScreen().pictures)
        files << p.file;
    for (const exams::Movement& m : exams::lumbar::movementGroup().movements)
        files << m.figure; // the report's, the rotations included
    files.removeDuplicates();
    files.sort();
    EXPECT_EQ(files, (QStringList{"colunaderrear.JPG", "colunaext.JPG", "colunaflex.JPG",
                                  "colunainclat.JPG", "colunainclatdir.JPG", "colunainclatesq.JPG",
                                  "colunalasegue.JPG", "colunarotacao.JPG", "colunarotex.JPG",
                                  "colunarotin.JPG", "colunavalsalva.JPG"}));
    for (const QString& file : files) {
        const QImage image(QStringLiteral(ZV_BIN_DIR) + "/" + file, "JPG");
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        int dark = 0;
        // Every second pixel in both directions is sampled, and a gray level under 100 counts as
        // dark.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 100;
        // A 400×300 image gives 200×150 = 30000 samples, so between 301 and 9999 of them must be
        // dark: more than 1% and under a third.
        const int samples = (image.width() / 2) * (image.height() / 2);
        EXPECT_GT(dark, samples / 100) << file.toStdString();
        EXPECT_LT(dark, samples / 3) << file.toStdString();
    }
}

// Every page, for a person to look at, and the section they give.
TEST(Screens, Lumbar) {
    // Screenshots go to ZV_SCREENS_DIR when it is set, and otherwise to a screens folder beside
    // the binaries.
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    LumbarWindowFixture f;
    const QString photo = f.photo("foto.jpg");
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    form.setText("Combo1", "Digitação livre");
    form.setText("Text1(0)", "Retificação da lordose lombar.");
    form.setText("campo(107)", "Vista posterior");
    form.setText("campo(109)", photo);
    form.setText("Text1(1)", "Cicatriz cirúrgica mediana lombar de 8 cm.");
    form.setText("Combo2", exams::limitedMovements);
    form.setChecked("Check2", true);
    form.setChecked("Check5", true);
    form.setText("Text1(2)", "Dor aos movimentos extremos da coluna lombar.");
    form.setText("campo(4)", "Flexão limitada");
    form.setText("campo(6)", photo);
    form.setText("Combo3", form.items("Combo3").first());
    form.setText("Text1(3)", "Contratura muscular paravertebral em L4-L5.");
    form.setText("Combo4", "Digitação livre");
    form.setText("Text1(6)", "Refere parestesias em face lateral da perna direita.");
    int n = 0;
    // Each shot increments n, so file names such as coluna_1_parte1.png sort in the order they
    // were taken.
    auto shot = [&](const QString& what) {
        QApplication::processEvents();
        EXPECT_TRUE(
            w->grab().save(QStringLiteral("%1/coluna_%2_%3.png").arg(folder).arg(++n).arg(what)));
    };
    for (int part = 1; part <= 4; ++part) {
        form.choose(names::partOption(part));
        // On part 2, pointing at Check5 makes the screenshot include the rotation picture.
        if (part == 2)
            w->pointAt("Check5");
        shot(QStringLiteral("parte%1").arg(part));
    }
    form.choose(names::testsOption());
    shot("testes");
    // One result per special test, taken in specialTests order through i.
    const char* results[] = {"Positivo membro inferior direito e negativo membro inferior esquerdo",
                             "Negativo bilateral", "Positivo direita e negativo esquerda",
                             "Negativo bilateral"};
    int i = 0;
    for (const exams::SpecialTest& t : exams::lumbar::specialTests()) {
        form.choose(t.option);
        form.choose(t.yes);
        form.setText(t.result, results[i++]);
        // chopped(4) removes the ".JPG" extension, so each test's screenshot is named after its
        // figure.
        shot(t.figure.chopped(4));
    }
    form.setText("campo(40)", "Lasègue à direita");
    form.setText("campo(42)", photo);
    form.choose("Option11");
    form.setText("Text2", "Teste de Schober: 10 cm para 13 cm.");
    shot("outros");

    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    // Passes 2 and 3 are written with only the lumbar box ticked, to produce the section for this
    // screen.
    for (int pass : {2, 3})
        exams::writePass(pass, context, f.forms, [](int c) { return c == lumbarCheck; });
    EXPECT_TRUE(writer.saveAs(folder + "/coluna_laudo.docx").ok());
}
