// "REVISAR" and the review offered by "GERAR LAUDO": the unanswered questions
// per chapter, each opening its chapter; generating stays possible.
#include "hub_fixture.h"

#include "app/report_review_window.h"
#include "exams/exam_window.h"
#include "forms/form_view.h"
#include "scheduling/scheduling_window.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using Answer = forms::Dialogs::Answer;

namespace {
// The link of the review's line whose item starts with `item`.
QString linkTo(const app::ReportReviewWindow* review, const QString& item) {
    for (std::size_t i = 0; i < review->questions().size(); ++i)
        if (review->questions()[i].item.startsWith(item))
            return QStringLiteral("linha:%1").arg(i);
    ADD_FAILURE() << "no line for " << item.toStdString();
    return {};
}
} // namespace

TEST_F(HubFixture, ReviewListsTheUnansweredQuestionsPerChapterWithLinks) {
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->form().setText("Combo5", "Sim"); // the ergonomic questions are asked
    window->topButton("cmdRevisar")->click();
    auto* review = window->findChild<app::ReportReviewWindow*>("REVISAR");
    ASSERT_TRUE(review);
    EXPECT_TRUE(review->isVisible());
    EXPECT_FALSE(review->isModal());
    const QString text = review->listText();
    EXPECT_TRUE(text.contains("6. Histórico da Moléstia Atual"));
    EXPECT_TRUE(text.contains(
        "Recebia prêmios por produtividade — sem resposta: o laudo afirmará que sim"));
    EXPECT_TRUE(text.contains("7. Exame Físico Geral"));
    EXPECT_TRUE(text.contains("Cor da pele — sem resposta: ficará em branco no laudo"));
    EXPECT_TRUE(text.contains(
        "Valor dos honorários por extenso (no agendamento) — sem resposta: ficará em branco"));
    EXPECT_TRUE(
        review->findChild<QLabel*>("lblResumo")
            ->text()
            .startsWith(QString::number(review->questions().size()) + " itens a revisar."));

    if (const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
        QDir().mkpath(folder)) {
        window->resize(1366, 768);
        window->show();
        // The review floats over the main window: both in one picture.
        QPixmap both = window->grab();
        QPainter painter(&both);
        const QPixmap list = review->grab();
        const QPoint at(both.width() - list.width() - 40, 70);
        painter.drawPixmap(at, list);
        painter.setPen(Qt::darkGray);
        painter.drawRect(QRect(at, list.size()).adjusted(-1, -1, 0, 0));
        painter.end();
        EXPECT_TRUE(both.save(folder + "/principal_revisar.png"));
    }

    // A link opens its chapter on the main window, or the scheduling screen
    // on the tab of its field.
    review->openLink(linkTo(review, "Cor da pele"));
    EXPECT_TRUE(window->form().isChosen("Option27"));
    EXPECT_TRUE(window->form().isVisible("Frame12"));
    review->openLink(linkTo(review, "Valor dos honorários por extenso"));
    ASSERT_TRUE(hub->scheduling().window());
    EXPECT_TRUE(hub->scheduling().window()->isVisible());
    QTRY_VERIFY(hub->scheduling().window()->view().widget("Text1(24)")->isVisible());

    // What is answered meanwhile leaves the list when it is read again.
    window->form().setText("Combo19(1)", "parda");
    review->findChild<QPushButton*>("cmdAtualizar")->click();
    EXPECT_FALSE(review->listText().contains("Cor da pele"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();
}

TEST_F(HubFixture, GeneratingOffersTheReviewFirstAndStillWritesWhenDeclined) {
    ASSERT_TRUE(window->openCase("Ana Lima"));
    // "Sim": the review instead of the save dialog.
    dialogs.answers = {Answer::Yes};
    EXPECT_EQ(hub->generateReport(), "");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "question");
    EXPECT_TRUE(dialogs.shown[0].text.endsWith("Deseja revisá-los antes de gerar o laudo?"));
    auto* review = window->findChild<app::ReportReviewWindow*>("REVISAR");
    ASSERT_TRUE(review);
    EXPECT_TRUE(review->isVisible());
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(
        QStringLiteral("Há %1 itens a revisar").arg(review->questions().size())));

    // "Gerar laudo" in the review goes on without asking again.
    QTemporaryDir out;
    const QString path = QDir(out.path()).filePath("laudo.docx");
    dialogs.shown.clear();
    dialogs.files = {path};
    review->findChild<QPushButton*>("cmdGerar")->click();
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown[0].kind, "save");

    // "Não": straight on to the save dialog.
    dialogs.shown.clear();
    dialogs.answers = {Answer::No, Answer::Yes}; // no review; replace the file
    dialogs.files = {path};
    EXPECT_EQ(hub->generateReport(), path);
    EXPECT_EQ(dialogs.shown[0].kind, "question");
    EXPECT_EQ(dialogs.shown[1].kind, "save");
}

TEST_F(HubFixture, ReviewWithNoCaseOpenExplains) {
    window->topButton("cmdRevisar")->click();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Para revisar um laudo, por favor, abra uma perícia."});
}

// An open review follows the case: another case's questions when one is
// opened, the new name after a rename, and an empty list with nothing to do
// once no case is open.
TEST_F(HubFixture, AnOpenReviewFollowsTheCase) {
    // Bruno's case answers the general examination; Ana's is nearly empty
    // and asks the ergonomic questions.
    ASSERT_TRUE(window->openCase("Bruno Reis"));
    for (const char* list : {"Combo19(1)", "Combo19(6)", "Combo19(2)"})
        window->form().setText(list, "normal");
    window->leaveCase();
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->form().setText("Combo5", "Sim");
    window->topButton("cmdRevisar")->click();
    auto* review = window->findChild<app::ReportReviewWindow*>("REVISAR");
    ASSERT_TRUE(review);
    const std::size_t nearlyEmpty = review->questions().size();
    EXPECT_EQ(review->windowTitle(), "REVISAR O LAUDO — Ana Lima");
    EXPECT_TRUE(review->listText().contains("Recebia prêmios por produtividade"));
    EXPECT_TRUE(review->listText().contains("Cor da pele"));

    ASSERT_TRUE(window->openCase("Bruno Reis"));
    EXPECT_TRUE(review->isVisible());
    EXPECT_EQ(review->windowTitle(), "REVISAR O LAUDO — Bruno Reis");
    EXPECT_FALSE(review->listText().contains("Recebia prêmios por produtividade"));
    EXPECT_FALSE(review->listText().contains("Cor da pele"));
    EXPECT_FALSE(review->listText().contains("Estado físico"));
    EXPECT_LT(review->questions().size(), nearlyEmpty);
    EXPECT_TRUE(review->findChild<QPushButton*>("cmdGerar")->isEnabled());

    dialogs.inputs = {QString("Bruno Reis Filho")};
    window->findChild<QAction*>("actionRename")->trigger();
    EXPECT_EQ(review->windowTitle(), "REVISAR O LAUDO — Bruno Reis Filho");
    EXPECT_FALSE(review->listText().contains("Cor da pele"));

    window->leaveCase();
    EXPECT_TRUE(review->isVisible());
    EXPECT_EQ(review->windowTitle(), "REVISAR O LAUDO");
    EXPECT_EQ(review->findChild<QLabel*>("lblResumo")->text(), app::reviewNoCaseText);
    EXPECT_TRUE(review->questions().empty());
    EXPECT_EQ(review->listText().trimmed(), "");
    EXPECT_FALSE(review->findChild<QPushButton*>("cmdGerar")->isEnabled());
    EXPECT_FALSE(review->findChild<QPushButton*>("cmdAtualizar")->isEnabled());

    // The next case opened fills it again.
    ASSERT_TRUE(window->openCase("Ana Lima"));
    EXPECT_EQ(review->windowTitle(), "REVISAR O LAUDO — Ana Lima");
    EXPECT_EQ(review->questions().size(), nearlyEmpty);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();
}

// A line's link opens the exact sub-page or examination part and puts the
// cursor in the field; the review is no window kept above the main one.
TEST_F(HubFixture, ReviewLinksOpenTheSubPageOrExaminationPartAndFocusTheField) {
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->resize(1366, 768);
    window->show();
    window->form().setText("campo(16)", "Atendida em XX/XX/XXXX."); // chapter 6, a sub-page
    window->form().setChecked("Check4(1)", true);                   // the shoulders examined
    window->topButton("cmdRevisar")->click();
    auto* review = window->findChild<app::ReportReviewWindow*>("REVISAR");
    ASSERT_TRUE(review);
    ASSERT_TRUE(review->windowHandle());
    EXPECT_EQ(review->windowHandle()->transientParent(), nullptr);
    const QString text = review->listText();
    EXPECT_TRUE(text.contains("8. Exame Físico Especial — OMBROS")) << text.toStdString();
    EXPECT_TRUE(text.contains("PALPAÇÃO — nada escolhido: o laudo imprimirá só “.”"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("texto provisório “XX/XX/XXXX” deixado")) << text.toStdString();

    review->openLink(linkTo(review, "Informe os atendimentos médicos"));
    EXPECT_TRUE(window->form().isChosen("Option12")); // chapter 6
    EXPECT_TRUE(window->form().isShown("campo(16)"));
    QWidget* field = window->view().widget("campo(16)");
    QTRY_VERIFY(field->isVisible());
    QTRY_VERIFY(field->hasFocus());

    review->openLink(linkTo(review, "PALPAÇÃO"));
    exams::ExamWindow* exam = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<exams::ExamWindow*>(w); e && e->isVisible())
            exam = e;
    ASSERT_TRUE(exam);
    EXPECT_TRUE(exam->form().isShown("Combo4"));
    QTRY_VERIFY(exam->view().widget("Combo4")->hasFocus());

    if (const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
        QDir().mkpath(folder))
        EXPECT_TRUE(review->grab().save(folder + "/revisar_exames.png"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();
}
