// The cervical-spine window: opened by "EXAMINAR" not modal over the case's
// Form, saved in the main window's close order, its pictures and figures,
// the whole report through the main window, and screenshots of every page.
#include "cervical_fixture.h"

#include "app/hub_window.h"
#include "exams/exam_conventions.h"
#include "exams/exam_window.h"
#include "forms/case_screens.h"
#include "forms/form_view.h"
#include "store/case_tables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace exams_tests;
namespace names = exams::names;
namespace cervical = exams::cervical_spine;

namespace {

struct CervicalWindowFixture : CervicalFixture {
    forms::CaseScreens screens;
    exams::ExamWindows windows{forms, QStringLiteral(ZV_BIN_DIR), &screens};

    exams::ExamWindow* open() { return windows.open(QStringLiteral("COLUNAC")); }
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

} // namespace

TEST(CervicalWindow, OpensNotModalOverTheReportsForm) {
    CervicalWindowFixture f;
    f.store82({{"maistestecolunac", "Teste de Lhermitte negativo."}});
    exams::ExamWindow* w = f.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("INSPEÇÃO - COLUNA CERVICAL"));
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->view().widget<QRadioButton>(names::partOption(1))->isChecked());
    EXPECT_EQ(&w->form(), &f.cervical());
    EXPECT_EQ(w->form().text("Text2"), "Teste de Lhermitte negativo.");
    EXPECT_EQ(f.open(), w); // a second "EXAMINAR" raises the same window
}

// Opened and edited through its widgets, not closed: the report reads them.
TEST(CervicalWindow, ReportReadsTheOpenScreen) {
    CervicalWindowFixture f;
    exams::ExamWindow* w = f.open();
    auto* movements = w->view().widget<QComboBox>("Combo2");
    ASSERT_TRUE(movements);
    movements->setCurrentIndex(movements->findText(exams::limitedMovements));
    auto* rotation = w->view().widget<QCheckBox>("Check5");
    ASSERT_TRUE(rotation);
    rotation->setChecked(true);
    w->view().widget<QPlainTextEdit>("Text1(2)")->setPlainText("Rotação interna a 45°.");

    EXPECT_EQ(
        between(lines(f.cervicalReport()), "MOVIMENTOS:", "PALPAÇÃO:"),
        (QStringList{exams::limitedMovements, "- Rotação Interna ", "Rotação interna a 45°."}));
    EXPECT_TRUE(f.stored82()["mcc5"].isNull());
    EXPECT_EQ(f.windows.window("COLUNAC"), w);
}

// Leaving the case closes the screen in the main window's close order, saving it.
TEST(CervicalWindow, MainWindowCloseOrderSavesTheScreen) {
    CervicalWindowFixture f;
    ASSERT_TRUE(f.screens.find("COLUNAC"));
    EXPECT_TRUE(forms::CaseScreens::closeOrder().contains("COLUNAC"));
    f.open()->form().setText("Text1(1)", "Contratura do trapézio esquerdo.");
    QPointer<exams::ExamWindow> guard(f.windows.window("COLUNAC"));
    f.screens.closeAll();
    CervicalWindowFixture::settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(f.forms.isLoaded(cervicalCheck));
    EXPECT_EQ(f.stored82()["lesaocolunac"].text(), "Contratura do trapézio esquerdo.");
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

TEST(CervicalWindow, ClosingTheWindowSavesAndUnloads) {
    CervicalWindowFixture f;
    exams::ExamWindow* w = f.open();
    w->form().choose("Option10"); // Spurling: Não
    QPointer<exams::ExamWindow> guard(w);
    w->close();
    CervicalWindowFixture::settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(f.forms.isLoaded(cervicalCheck));
    EXPECT_EQ(f.stored82()["aplicar17"].integer(), 0);
}

// Pointing at a box shows its movement's picture; both rotations share one.
TEST(CervicalWindow, PicturesOfTheMovementsAndTests) {
    CervicalWindowFixture f;
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    form.choose(names::partOption(2));
    form.setText("Combo2", exams::limitedMovements);
    auto shownFiles = [&] {
        QStringList files;
        for (const exams::ScreenPicture& p : cervical::examScreen().pictures)
            if (cervical::examScreen().hoverPictures.contains(p.control) &&
                form.isVisible(p.control))
                files << p.file;
        return files;
    };
    const std::pair<const char*, const char*> boxes[] = {
        {"Check1", "colunacext.JPG"},    {"Check2", "colunacflex.JPG"},
        {"Check3", "colunacincdir.JPG"}, {"Check4", "colunacincesq.JPG"},
        {"Check5", "colunacrot.JPG"},    {"Check6", "colunacrot.JPG"}};
    for (const auto& [box, file] : boxes) {
        w->pointAt(box);
        EXPECT_EQ(shownFiles(), QStringList{file}) << box;
    }
    w->pointAt(QString());
    EXPECT_EQ(shownFiles(), QStringList());
    for (const exams::ScreenPicture& p : cervical::examScreen().pictures) {
        auto* label = w->view().widget<QLabel>(p.control);
        ASSERT_TRUE(label) << p.control.toStdString();
        EXPECT_FALSE(label->pixmap().isNull()) << p.file.toStdString();
    }
}

// Drawn figures, not blank placeholders: a JPG with dark lines on white.
TEST(CervicalWindow, FiguresAreDrawings) {
    QStringList files;
    for (const exams::ScreenPicture& p : cervical::examScreen().pictures)
        files << p.file;
    files.removeDuplicates();
    files.sort();
    EXPECT_EQ(files, (QStringList{"colunacabducao.JPG", "colunacdis.JPG", "colunacext.JPG",
                                  "colunacflex.JPG", "colunacincdir.JPG", "colunacincesq.JPG",
                                  "colunacrot.JPG", "colunacspurling.JPG"}));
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

// Through the main window: "EXAMINAR" beside "Coluna cervical" opens the
// screen; the report reads it while open; leaving the case stores it.
TEST(CervicalWindow, ExamineButtonAndTheWholeReport) {
    testing_support::TempDatabase tmp;
    testing_support::ScriptedDialogs dialogs;
    ASSERT_TRUE(store::createCase(*tmp.db, "Ana Lima"));
    ASSERT_TRUE(tmp.db->update(
        "cap82", "Ana Lima",
        {{"sensicolunac", "Digitação livre"}, {"sensicolunacdigi", "Sem queixas."}}));
    app::Session session;
    session.database = std::move(tmp.db);
    auto window = std::make_unique<app::MainWindow>(session);
    auto hub = std::make_unique<app::Hub>(*window, session);
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->form().setChecked("Check4(3)", true);
    window->form().click("Command44"); // "EXAMINAR" beside "Coluna cervical"
    exams::ExamWindow* w = hub->examWindows().window("COLUNAC");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_EQ(w->form().text("Text1(9)"), "Sem queixas.");
    w->form().choose("Option19"); // Spurling: Sim
    w->form().setText("Combo13", "Positivo");

    QTemporaryDir out;
    const QString path = QDir(out.path()).filePath("laudo.docx");
    dialogs.files = {path};
    dialogs.answers = {forms::Dialogs::Answer::No}; // generate without reviewing first
    EXPECT_EQ(hub->generateReport(), path);
    const auto doc = testing_support::readDocx(path);
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    const QStringList all = lines(doc);
    EXPECT_EQ(between(all, "SENSIBILIDADE:", "TESTES ESPECIAIS:"), QStringList{"Sem queixas."});
    const qsizetype spurling = all.indexOf(cervical::specialTests().front().reportText);
    ASSERT_GT(spurling, 0);
    EXPECT_EQ(all.mid(spurling + 1, 2), (QStringList{"Resultado:", "Positivo."}));
    EXPECT_LT(all.indexOf("COLUNA CERVICAL"), spurling);

    window->leaveCase();
    EXPECT_FALSE(hub->examForms().isLoaded(cervicalCheck));
    const auto row = session.database->seek("cap82", "Ana Lima");
    ASSERT_TRUE(row.ok() && row->has_value());
    EXPECT_EQ((**row)["aplicar17"].integer(), 1);
    EXPECT_EQ((**row)["resulteste17"].text(), "Positivo");
    hub.reset();
    window.reset();
}

// Every page, for a person to look at, and the section they give.
TEST(Screens, CervicalSpine) {
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    CervicalWindowFixture f;
    const QString photo = f.photo("foto.jpg");
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    form.setText("Combo1", "Digitação livre");
    form.setText("Text1(0)", "Retificação da lordose cervical, com anteriorização da cabeça.");
    form.setText("campo(107)", "Perfil direito");
    form.setText("campo(109)", photo);
    form.setText("Text1(1)", "Contratura do trapézio à direita.");
    form.setText("Combo2", exams::limitedMovements);
    form.setChecked("Check2", true);
    form.setChecked("Check5", true);
    form.setChecked("Check6", true);
    form.setText("Text1(2)", "Dor nos últimos graus da rotação para ambos os lados.");
    form.setText("campo(4)", "Rotação");
    form.setText("campo(6)", photo);
    form.setText("Combo3", form.items("Combo3").first());
    form.setText("Text1(5)", "Ponto-gatilho no trapézio direito.");
    form.setText("Combo10", "Digitação livre");
    form.setText("Text1(9)", "Parestesia no território de C6 à direita.");
    int n = 0;
    auto shot = [&](const QString& what) {
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(
            QStringLiteral("%1/coluna_cervical_%2_%3.png").arg(folder).arg(++n).arg(what)));
    };
    for (int part = 1; part <= 4; ++part) {
        form.choose(names::partOption(part));
        if (part == 2)
            w->pointAt("Check5");
        shot(QStringLiteral("parte%1").arg(part));
    }
    form.setText("Combo3", "Digitação livre");
    form.setText("Text1(4)", "Dor à palpação dos processos espinhosos de C5 e C6.");
    form.choose(names::partOption(3));
    shot("parte3_livre");
    form.choose(names::testsOption());
    shot("testes");
    const char* results[] = {"Positivo", "Negativo", "Positivo"};
    int i = 0;
    for (const exams::SpecialTest& t : cervical::specialTests()) {
        form.choose(t.option);
        form.choose(t.yes);
        form.setText(t.result, results[i++]);
        form.setText(t.photos.front().title, t.caption);
        form.setText(t.photos.front().path, photo);
        shot(t.figure.chopped(4));
    }
    form.choose("Option11");
    form.setText("Text2", "Teste de Adson negativo bilateralmente.");
    shot("outros");

    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    exams::writePass(3, context, f.forms, [](int c) { return c == cervicalCheck; });
    EXPECT_TRUE(writer.saveAs(folder + "/coluna_cervical_laudo.docx").ok());
}
