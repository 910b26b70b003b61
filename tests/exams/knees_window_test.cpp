// The knees window: opened through the registry, not modal, over the case's
// Form; saved in the main window's close order; its pictures and figures;
// screenshots of every page and the section they give.
#include "knees_fixture.h"

#include "app/hub_window.h"
#include "exams/exam_conventions.h"
#include "exams/exam_window.h"
#include "forms/case_screens.h"
#include "forms/form_view.h"
#include "store/case_tables.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace exams_tests;
namespace names = exams::names;
namespace knees = exams::knees;

namespace {

struct KneesWindowFixture : KneesFixture {
    forms::CaseScreens screens;
    exams::ExamWindows windows{forms, QStringLiteral(ZV_BIN_DIR), &screens};

    exams::ExamWindow* open() { return windows.open(QStringLiteral("JOELHO")); }
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

} // namespace

TEST(KneesWindow, OpensNotModalOverTheReportsForm) {
    KneesWindowFixture f;
    f.storeIn("cap83", {{"fotojoelho26", "Agachamento"}});
    exams::ExamWindow* w = f.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("INSPEÇÃO - JOELHO"));
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->view().widget<QRadioButton>(names::partOption(1))->isChecked());
    EXPECT_EQ(&w->form(), &f.knees());
    EXPECT_EQ(w->form().text("campo(46)"), "Agachamento");
}

// Opened and edited through its widgets, not closed: the report reads them.
TEST(KneesWindow, ReportReadsTheOpenScreen) {
    KneesWindowFixture f;
    exams::ExamWindow* w = f.open();
    auto* freeTyping = w->view().widget<QRadioButton>("Option10");
    ASSERT_TRUE(freeTyping);
    freeTyping->click();
    auto* box = w->view().widget<QPlainTextEdit>("Text1(0)");
    ASSERT_TRUE(box);
    EXPECT_TRUE(w->form().isVisible("Text1(0)"));
    box->setPlainText("Discreto edema no joelho esquerdo");
    auto* walking = w->view().widget<QComboBox>("Combo28");
    ASSERT_TRUE(walking);
    walking->setCurrentIndex(walking->findText("Marcha alterada"));

    const QStringList all = lines(f.kneesReport());
    EXPECT_EQ(between(all, "INSPEÇÃO:", "PALPAÇÃO:"),
              QStringList{"Discreto edema no joelho esquerdo."});
    EXPECT_TRUE(all.contains("Andar: Marcha alterada"));
    EXPECT_TRUE(f.storedIn("cap82")["inspecaojoelhodigi"].isNull());
    EXPECT_EQ(f.windows.window("JOELHO"), w);

    // Back to the standard sentence: written as it stands.
    w->view().widget<QRadioButton>("Option9")->click();
    EXPECT_EQ(between(lines(f.kneesReport()), "INSPEÇÃO:", "PALPAÇÃO:"),
              QStringList{knees::inspection().sentence});
}

// Leaving the case closes the screen in the main window's close order,
// saving both of its rows.
TEST(KneesWindow, MainWindowCloseOrderSavesTheScreen) {
    KneesWindowFixture f;
    ASSERT_TRUE(f.screens.find("JOELHO"));
    EXPECT_TRUE(forms::CaseScreens::closeOrder().contains("JOELHO"));
    forms::Form& form = f.open()->form();
    form.setText("Text2", "Teste de Lachman negativo.");
    form.setText("campo(46)", "Agachamento");
    QPointer<exams::ExamWindow> guard(f.windows.window("JOELHO"));
    f.screens.closeAll();
    KneesWindowFixture::settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(f.forms.isLoaded(kneesCheck));
    EXPECT_EQ(f.storedIn("cap82")["maistestejoelho"].text(), "Teste de Lachman negativo.");
    EXPECT_EQ(f.storedIn("cap83")["fotojoelho26"].text(), "Agachamento");
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

TEST(KneesWindow, PalpationButtonsAndPictures) {
    KneesWindowFixture f;
    exams::ExamWindow* w = f.open();
    w->form().choose(names::partOption(2));
    auto* next = w->view().widget<QPushButton>(knees::continueButton);
    ASSERT_TRUE(next);
    next->click();
    EXPECT_TRUE(w->form().isVisible(knees::palpationPointsFrame));
    w->view().widget<QPushButton>(knees::returnButton)->click();
    EXPECT_TRUE(w->form().isVisible(knees::palpationChoiceFrame));
    for (const exams::ScreenPicture& p : knees::examScreen().pictures) {
        auto* label = w->view().widget<QLabel>(p.control);
        ASSERT_TRUE(label) << p.control.toStdString();
        EXPECT_FALSE(label->pixmap().isNull()) << p.file.toStdString();
    }
}

// The main window's "EXAMINAR" beside "Joelhos" opens the screen; the
// report made while it is open reads it; leaving the case stores it.
TEST(KneesWindow, ExamineFromTheMainWindowAndReport) {
    testing_support::TempDatabase tmp;
    testing_support::ScriptedDialogs dialogs;
    ASSERT_TRUE(store::createCase(*tmp.db, caseKey));
    app::Session session;
    session.database = std::move(tmp.db);
    auto window = std::make_unique<app::MainWindow>(session);
    auto hub = std::make_unique<app::Hub>(*window, session);
    ASSERT_TRUE(window->openCase(caseKey));
    window->form().setChecked("Check4(4)", true);
    window->form().click("Command45");
    exams::ExamWindow* knees = hub->examWindows().window("JOELHO");
    ASSERT_TRUE(knees);
    EXPECT_EQ(knees->windowModality(), Qt::NonModal);
    knees->form().choose("Option8");
    knees->form().setText("Text1(4)", "Dor à palpação da interlinha medial direita");

    QTemporaryDir out;
    const QString path = QDir(out.path()).filePath("laudo.docx");
    dialogs.files = {path};
    dialogs.answers = {forms::Dialogs::Answer::No}; // generate without reviewing first
    EXPECT_EQ(hub->generateReport(), path);
    const auto doc = testing_support::readDocx(path);
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    const QStringList all = lines(doc);
    EXPECT_EQ(between(all, "PALPAÇÃO:", "FACE ANTERIOR:"),
              QStringList{"Dor à palpação da interlinha medial direita."});
    EXPECT_EQ(all.filter("JOELHOS").size(), 1);

    window->leaveCase();
    EXPECT_FALSE(hub->examForms().isLoaded(kneesCheck));
    const auto row = session.database->seek("cap82", caseKey);
    ASSERT_TRUE(row.ok() && row->has_value());
    EXPECT_EQ((**row)["palpacaojoelho"].integer(), 2);
    EXPECT_EQ((**row)["palpacaojoelhodigi"].text(), "Dor à palpação da interlinha medial direita");
    hub.reset();
    window.reset();
}

// Drawn figures, not blank placeholders: a JPG with dark lines on white.
TEST(KneesWindow, FiguresAreDrawings) {
    QStringList files;
    for (const exams::ScreenPicture& p : knees::examScreen().pictures)
        files << p.file;
    files.removeDuplicates();
    files.sort();
    EXPECT_EQ(files, (QStringList{"joelhosapley.JPG", "joelhoscomfem.JPG", "joelhoscomp.JPG",
                                  "joelhosdescomp.JPG", "joelhosfunqua.JPG", "joelhosgaveta.JPG",
                                  "joelhosintligcollat.JPG", "joelhosintligcolmed.JPG",
                                  "joelhosmovi.JPG", "joelhospalp.JPG"}));
    for (const QString& file : files) {
        const QImage image(QStringLiteral(ZV_BIN_DIR) + "/" + file, "JPG");
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 100;
        const int samples = (image.width() / 2) * (image.height() / 2);
        EXPECT_GT(dark, samples / 100) << file.toStdString();
        EXPECT_LT(dark, samples / 3) << file.toStdString();
    }
}

// Every page, for a person to look at, and the section they give.
TEST(Screens, Knees) {
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    KneesWindowFixture f;
    const QString photo = f.photo("foto.jpg");
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    form.choose("Option10");
    form.setText("Text1(0)", "Cicatriz cirúrgica longitudinal de 8 cm na face anterior do joelho "
                             "direito");
    form.setText("campo(107)", "Joelho direito");
    form.setText("campo(109)", photo);
    form.choose("Option7");
    const QStringList entries = knees::pointEntries();
    int i = 0;
    for (const auto* points :
         {&knees::frontPoints(), &knees::sidePoints(), &knees::effusionPoints()})
        for (const knees::PalpationPoint& p : *points)
            form.setText(p.list, entries.at(i++ % 3 == 0 ? 1 : 0));
    form.setText("Combo20", "Positivo direita");
    form.setText("campo(0)", "Palpação");
    form.setText("campo(2)", photo);
    form.choose("Option11");
    form.setText("Text1(1)", "Flexão do joelho direito limitada a 100º, com dor no final do arco");
    form.setText("Combo1", "Digitação livre");
    form.setText("Text1(2)", "Hipotrofia do quadríceps direito.");
    form.setText("Text1(3)", "45");
    form.setText("Text1(5)", "48");
    form.setText("Combo28", "Marcha alterada");
    form.setText("Combo29", "Incapacidade");
    form.setText("Combo30", "Sem alterações");
    form.setText("campo(46)", "Agachamento");
    form.setText("campo(44)", photo);
    int n = 0;
    auto shot = [&](const QString& what) {
        QApplication::processEvents();
        EXPECT_TRUE(
            w->grab().save(QStringLiteral("%1/joelhos_%2_%3.png").arg(folder).arg(++n).arg(what)));
    };
    for (int part = 1; part <= 4; ++part) {
        form.choose(names::partOption(part));
        shot(QStringLiteral("parte%1").arg(part));
        if (part == 2) {
            form.click(knees::continueButton);
            shot("pontos");
        }
    }
    form.choose(names::testsOption());
    const char* results[] = {"Normal bilateral",   "Normal direita e alterado esquerda",
                             "Alterado bilateral", "Negativo bilateral",
                             "Negativo bilateral", "Positivo direita e negativo esquerda",
                             "Negativo bilateral", "Positivo direita e negativo esquerda"};
    i = 0;
    for (const exams::SpecialTest& t : knees::specialTests()) {
        form.choose(t.option);
        form.choose(t.yes);
        form.setText(t.result, results[i++]);
        shot(t.figure.chopped(4));
    }
    form.setText("campo(27)", "Compressão");
    form.setText("campo(25)", photo);
    form.choose("Option6");
    form.setText("Text2", "Teste de McMurray positivo à direita.");
    shot("outros");
    form.choose(names::partOption(5));
    shot("funcionais");

    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    exams::writePass(3, context, f.forms, [](int c) { return c == kneesCheck; });
    EXPECT_TRUE(writer.saveAs(folder + "/joelhos_laudo.docx").ok());
}
