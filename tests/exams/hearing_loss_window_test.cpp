// The hearing-loss window: shown not modal over the case's Form, its labels
// as the expert reads them, saved when closed or when the case is left, and
// screenshots of every page.
#include "hearing_loss_fixture.h"

#include "exams/exam_window.h"
#include "forms/case_screens.h"
#include "forms/form_view.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace exams_tests;
namespace names = exams::names;
namespace hl = exams::hearing_loss;

namespace {

// Adds the window layer to the hearing fixture. Members are built in declaration order, so
// `screens` already exists when `windows` receives its address along with the inherited `forms`
// and the binary directory.
struct HearingWindowFixture : HearingFixture {
    forms::CaseScreens screens;
    exams::ExamWindows windows{forms, QStringLiteral(ZV_BIN_DIR), &screens};

    // Asks the window set for the "PAIR" module. The tests expect a second call to return the
    // window already open, not a new one.
    exams::ExamWindow* open() { return windows.open(QStringLiteral("PAIR")); }
    // Delivers pending DeferredDelete events, so windows released with deleteLater are actually
    // destroyed, then runs the remaining events. The tests call this after a close before they
    // check that the form was unloaded and its row written.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

// Picks an answer by its visible text. If the text is not in the list, findText gives -1 and
// setCurrentIndex(-1) clears the selection. The ASSERT only ends this helper, not the calling
// test.
void answer(exams::ExamWindow* w, int question, const QString& text) {
    auto* list = w->view().widget<QComboBox>(hl::list(question));
    ASSERT_TRUE(list) << question;
    list->setCurrentIndex(list->findText(text));
}

} // namespace

// With q2 stored as "Sim", the instruments box opens visible and filled, and the window edits the
// same Form object that `hearing()` returns.
TEST(HearingWindow, OpensNotModalOnTheFirstPart) {
    HearingWindowFixture f;
    f.storeHearing({{"q2", "Sim"}, {"quais", "Bateria"}});
    exams::ExamWindow* w = f.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "PAIR (PERDA AUDITIVA INDUZIDA PELO RUÍDO)");
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(&w->form(), &f.hearing());
    EXPECT_EQ(f.open(), w);
    auto* first = w->view().widget<QRadioButton>(names::partOption(1));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isChecked());
    EXPECT_EQ(first->text(), "Parte1");
    EXPECT_TRUE(w->view().widget(names::partPage(1))->isVisible());
    EXPECT_FALSE(w->view().widget(names::partPage(2))->isVisible());
    EXPECT_EQ(w->view().widget<QComboBox>(hl::list(2))->currentText(), "Sim");
    EXPECT_TRUE(w->view().widget(hl::instruments)->isVisible());
    EXPECT_EQ(w->view().widget<QLineEdit>(hl::instruments)->text(), "Bateria");
    // The box keeps at most 255 characters: a longer paste is cut there.
    auto* instruments = w->view().widget<QLineEdit>(hl::instruments);
    // `end(false)` puts the cursor after "Bateria" without selecting it, so the paste appends. 7
    // kept characters plus 248 pasted ones give 255, the maxLength the store test reads from the
    // screen.
    instruments->setFocus();
    instruments->end(false);
    QApplication::clipboard()->setText(QString(300, 'x'));
    instruments->paste();
    EXPECT_EQ(w->form().text(hl::instruments), "Bateria" + QString(248, 'x'));

    // The photo rows stay in view on every page.
    for (int part : {2, 3}) {
        // Parts 2 and 3 are switched by clicking their radio buttons, as a user would; the four
        // photo fields must stay visible on each.
        w->view().widget<QRadioButton>(names::partOption(part))->click();
        for (const char* field : {"campo(39)", "campo(37)", "campo(38)", "campo(36)"})
            EXPECT_TRUE(w->view().widget(field)->isVisible()) << part << field;
    }
}

// The expert reads the corrected questions, and the report writes them.
TEST(HearingWindow, ScreenAndReportShowTheCorrectedQuestions) {
    // Each Spelling entry pairs a question number with its label text. Answering every one "Não"
    // gives each a line in the report checked below.
    HearingWindowFixture f;
    exams::ExamWindow* w = f.open();
    for (const Spelling& s : correctedLabels) {
        QLabel* caption = w->view().caption(hl::list(s.question));
        ASSERT_TRUE(caption) << s.question;
        EXPECT_EQ(caption->text(), QString::fromUtf8(s.right));
        answer(w, s.question, "Não");
    }
    // The misspelled words are searched for in the joined text of every QLabel in the window, not
    // only the question captions.
    QStringList shown;
    for (const QLabel* l : w->findChildren<QLabel*>())
        shown << l->text();
    for (const char* wrong : {"Fequenta", "motes", "hipotireiodismo"})
        EXPECT_FALSE(shown.join('\n').contains(QString::fromUtf8(wrong))) << wrong;
    // The blank that ends question 57 stays on the screen too.
    EXPECT_EQ(w->view().caption(hl::list(57))->text(),
              "6. Exibiu alterações na qualidade vocal ou de padrões articulatórios? ");

    // The report is read while the window is still open, so it takes the answers from the live
    // form.
    const QStringList all = lines(f.hearingReport());
    for (const Spelling& s : correctedLabels)
        EXPECT_TRUE(all.contains(QString::fromUtf8(s.right) + " Não.")) << s.right;
    // The answers are stored as they always were.
    w->close();
    // The row is read only after the close has been processed, because saving happens on close.
    HearingWindowFixture::settle();
    for (const Spelling& s : correctedLabels)
        EXPECT_EQ(f.storedHearing()[hl::column(s.question)].text(), "Não");
}

// Opened and edited through its widgets, not closed: the report reads them.
TEST(HearingWindow, ReportReadsTheOpenScreen) {
    // Question 2 starts unanswered, so the instruments box is hidden until "Sim" is chosen.
    HearingWindowFixture f;
    exams::ExamWindow* w = f.open();
    EXPECT_FALSE(w->view().widget(hl::instruments)->isVisible());
    answer(w, 2, "Sim");
    auto* box = w->view().widget<QLineEdit>(hl::instruments);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(w->view().caption(hl::instruments)->isVisible());
    box->setText("Guitarra elétrica");
    // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand to reach the
    // form the way typing would.
    emit box->textEdited(box->text());
    w->view().widget<QRadioButton>(names::partOption(3))->click();
    answer(w, 53, "Sim");

    const QStringList all = lines(f.hearingReport());
    EXPECT_EQ(all[2], "Toca(va) instrumentos musicais? Se sim, quais? Sim. Guitarra elétrica.");
    EXPECT_EQ(all[54], "2. Pediu para repetir? Sim.");
    // The open form has not been written to cap83, so the stored q2 is still null.
    EXPECT_TRUE(f.storedHearing()["q2"].isNull()); // not saved yet
    EXPECT_EQ(f.windows.window("PAIR"), w);

    // Answering "Não" hides the box relative to the window. The second report is written with pass
    // 4 only, with the hearing check ticked alone.
    answer(w, 2, "Não");
    EXPECT_FALSE(box->isVisibleTo(w));
    EXPECT_EQ(lines(f.hearingReport(
                  {4}, [](int c) { return c == hearingCheck; }, "nao.docx"))[2],
              "Toca(va) instrumentos musicais? Se sim, quais? Não.");
}

// Closing deletes the window once events are processed, unloads the form, stores q44 and raises no
// message through the fixture's dialogs.
TEST(HearingWindow, ClosingTheWindowSavesItsRow) {
    HearingWindowFixture f;
    exams::ExamWindow* w = f.open();
    answer(w, 44, "Sim");
    // The QPointer turns null when the window object is destroyed, which is how the deferred
    // deletion is observed.
    QPointer<exams::ExamWindow> guard(w);
    w->close();
    HearingWindowFixture::settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(f.forms.isLoaded(hearingCheck));
    EXPECT_EQ(f.storedHearing()["q44"].text(), "Sim");
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

// Leaving the case (or closing the program) saves the screen, with or without its window.
TEST(HearingWindow, MainWindowCloseOrderSavesTheScreen) {
    // `closeAll` goes through the case-screen registry, where "PAIR" is registered and in the
    // close order. It saves and unloads the form and removes the window.
    HearingWindowFixture f;
    ASSERT_TRUE(f.screens.find("PAIR"));
    EXPECT_TRUE(forms::CaseScreens::closeOrder().contains("PAIR"));
    f.open()->form().setText(hl::list(30), "Não");
    f.screens.closeAll();
    HearingWindowFixture::settle();
    EXPECT_FALSE(f.forms.isLoaded(hearingCheck));
    EXPECT_EQ(f.windows.window("PAIR"), nullptr);
    EXPECT_EQ(f.storedHearing()["q30"].text(), "Não");

    // The second round has a loaded form but no window: `closeAll` must still save it, and no
    // settle is needed since nothing is deleted later.
    f.hearing().setText(hl::list(31), "Sim"); // loaded by the report only
    f.screens.closeAll();
    EXPECT_EQ(f.storedHearing()["q31"].text(), "Sim");
}

// Each click takes the next path queued in `dialogs.files`, so one path is pushed before each of
// the two picker buttons is clicked.
TEST(HearingWindow, PhotoPickerFillsThePathField) {
    HearingWindowFixture f;
    exams::ExamWindow* w = f.open();
    for (const char* path : {"campo(37)", "campo(36)"}) {
        f.dialogs.files.push_back(QStringLiteral("/fotos/%1.jpg").arg(path));
        auto* picker = w->view().widget<QPushButton>(names::pickerButton(path));
        ASSERT_TRUE(picker) << path;
        picker->click();
        EXPECT_EQ(w->form().text(path), QStringLiteral("/fotos/%1.jpg").arg(path));
    }
}

// Every page, for a person to look at, and the section these values give.
TEST(Screens, HearingLoss) {
    // Screenshots go to ZV_SCREENS_DIR if it is set, else to a folder beside the build directory,
    // created if absent.
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    HearingWindowFixture f;
    const QString photo = f.photo("audiometria.jpg");
    exams::ExamWindow* w = f.open();
    forms::Form& form = w->form();
    // Every fourth question is answered "Sim" and the rest "Não". Question 2 is then forced to
    // "Sim" so the instruments box shows, and question 57 is blanked.
    for (int n = 1; n <= hl::questionCount; ++n)
        form.setText(hl::list(n), n % 4 == 0 ? "Sim" : "Não");
    form.setText(hl::list(2), "Sim");
    form.setText(hl::instruments, "Violão e bateria");
    form.setText(hl::list(57), ""); // left unanswered
    form.setText("campo(39)", "Audiometria tonal");
    form.setText("campo(37)", photo);
    form.setText("campo(38)", "Otoscopia");
    // A path to a file that does not exist is set, so the picture shows how a missing photo looks.
    form.setText("campo(36)", "/nao/existe/otoscopia.jpg");
    w->resize(980, 1000);
    for (int part = 1; part <= 3; ++part) {
        form.choose(names::partOption(part));
        QApplication::processEvents();
        // QString::arg fills every occurrence of the lowest marker, so the part number fills both
        // %2 markers, e.g. "pair_1_parte1.png".
        EXPECT_TRUE(w->grab().save(QStringLiteral("%1/pair_%2_parte%2.png").arg(folder).arg(part)));
    }

    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    // Only pass 4 is written, with only the hearing check ticked, so the saved document holds this
    // section alone.
    exams::writePass(4, context, f.forms, [](int c) { return c == hearingCheck; });
    EXPECT_TRUE(writer.saveAs(folder + "/pair_laudo.docx").ok());
}

// The answer lists stand in one column; the instruments' list keeps its place
// while "Quais?" is hidden beside it.
TEST(HearingWindow, TheAnswerListsLineUpWithQuaisHiddenOrShown) {
    HearingWindowFixture f;
    exams::ExamWindow* w = f.open();
    ASSERT_TRUE(w);
    w->resize(980, 700);
    // Maps each list's top-left corner into window coordinates, so lists on different rows can be
    // compared by their x position.
    const auto leftOf = [&](int question) {
        QWidget* list = w->view().widget(hl::list(question));
        return list->mapTo(w, QPoint(0, 0)).x();
    };
    // Both answers are tried: the instruments question's list and the one after it must share
    // question 1's x position whether the box is hidden or shown.
    for (const char* shown : {"Não", "Sim"}) {
        SCOPED_TRACE(shown);
        answer(w, hl::instrumentsQuestion, shown);
        QApplication::processEvents();
        EXPECT_EQ(w->view().widget(hl::instruments)->isVisible(), QString(shown) == "Sim");
        EXPECT_EQ(leftOf(hl::instrumentsQuestion), leftOf(1));
        EXPECT_EQ(leftOf(hl::instrumentsQuestion + 1), leftOf(1));
    }
}
