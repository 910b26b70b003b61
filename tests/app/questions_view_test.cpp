// The questions of a party on its chapter page: answering one after the
// other with Ctrl+Enter, the count, the list's tools, the split preview and
// the conversion of an old free text, all stored in the case.
#include "main_window_fixture.h"

#include "app/chapters/earlier_answers_widget.h"
#include "app/chapters/question_pages_view.h"
#include "app/chapters/questions_view.h"
#include "app/chapters/split_preview_dialogs.h"
#include "store/case_questions.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using app::QuestionsView;
using store::Party;
using store::Question;

namespace {

struct QuestionsScreen : MainWindowFixture {
    const std::vector<Question> petition{
        {2, 0, 1, "1", "Queira o Sr. Perito informar se o reclamante é portador de doença.", ""},
        {2, 0, 2, "2", "Há nexo causal com o trabalho?", ""},
        {2, 0, 3, "3", "Há incapacidade?", "Não há."},
    };
    QuestionsView* view = nullptr;

    void SetUp() override {
        MainWindowFixture::SetUp();
        createCase("Maria");
        ASSERT_TRUE(store::saveQuestions(db(), "Maria", Party::Defendant, 0, petition));
        window->show();
        window->openCase("Maria");
        form().choose("Option30"); // chapter 14
        form().choose("Option43"); // "Foram apresentados"
        view = window->findChild<QuestionsView*>("Quesitos2");
        ASSERT_TRUE(view);
    }
    QPlainTextEdit* answer() { return view->findChild<QPlainTextEdit*>("txtResposta"); }
    QString count() { return view->findChild<QLabel*>("lblRespondidos")->text(); }
    std::vector<Question> stored() {
        auto all = store::loadQuestions(db(), "Maria");
        return all ? store::questionsOf(*all, Party::Defendant, 0) : std::vector<Question>{};
    }
    void type(QWidget* w, const QString& text) {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
};

} // namespace

TEST_F(QuestionsScreen, CtrlEnterMovesOnAndTheCountFollows) {
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(form().isVisible("campo(34)")) << "the free text steps aside";
    EXPECT_EQ(view->questions().size(), 3u);
    EXPECT_EQ(count(), "1 de 3 respondidos");
    EXPECT_EQ(view->current(), 0);
    EXPECT_TRUE(view->findChild<QPlainTextEdit*>("txtPergunta")->isReadOnly());

    answer()->setFocus();
    type(answer(), "Sim, é portador de tendinite.");
    EXPECT_EQ(count(), "2 de 3 respondidos");
    QTest::keyClick(answer(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(view->current(), 1);
    EXPECT_TRUE(answer()->toPlainText().isEmpty());
    EXPECT_EQ(stored()[0].resposta, "Sim, é portador de tendinite.") << "stored on moving on";

    type(answer(), "Não.");
    QTest::mouseClick(view->findChild<QPushButton*>("cmdProximoQuesito"), Qt::LeftButton);
    EXPECT_EQ(view->current(), 2);
    EXPECT_EQ(answer()->toPlainText(), "Não há.");
    EXPECT_EQ(count(), "3 de 3 respondidos");

    // Leaving the case stores everything; reopening shows it again.
    window->leaveCase();
    EXPECT_EQ(stored()[1].resposta, "Não.");
    window->openCase("Maria");
    EXPECT_EQ(view->questions()[1].resposta, "Não.");
}

TEST_F(QuestionsScreen, AddRemoveMoveAndEdit) {
    view->choose(2);
    view->moveUp();
    EXPECT_EQ(view->questions()[1].rotulo, "3");
    EXPECT_EQ(view->current(), 1);
    view->moveDown();
    EXPECT_EQ(view->questions()[2].rotulo, "3");

    view->addQuestion(); // after the current one, with its question open for typing
    EXPECT_EQ(view->questions().size(), 4u);
    auto* question = view->findChild<QPlainTextEdit*>("txtPergunta");
    EXPECT_FALSE(question->isReadOnly());
    type(question, "Qual o CID?");
    EXPECT_EQ(view->questions()[3].pergunta, "Qual o CID?");

    dialogs.answers = {forms::Dialogs::Answer::No, forms::Dialogs::Answer::Yes};
    view->removeQuestion();
    EXPECT_EQ(view->questions().size(), 4u) << "\"Não\" keeps it";
    EXPECT_EQ(dialogs.shown.back().defaultButton, forms::Dialogs::Answer::No);
    view->removeQuestion();
    EXPECT_EQ(view->questions().size(), 3u);
    ASSERT_TRUE(view->storeNow());
    EXPECT_EQ(stored().size(), 3u);
    EXPECT_EQ(stored()[2].numero, 3);
}

TEST_F(QuestionsScreen, ConvertingTheFreeTextKeepsItUntilAccepted) {
    ASSERT_TRUE(store::saveQuestions(db(), "Maria", Party::Claimant, 0, {}));
    form().choose("Option31"); // chapter 13
    form().choose("Option42");
    form().setText("campo(33)", "1) Há doença?\nResposta: sim.\n2) Qual?");
    QuestionsView* claimant = window->findChild<QuestionsView*>("Quesitos1");
    ASSERT_TRUE(claimant);
    claimant->load();
    EXPECT_TRUE(form().isVisible("campo(33)")) << "no questions yet: the text as before";
    EXPECT_TRUE(claimant->findChild<QPushButton*>("cmdConverterQuesitos")->isVisibleTo(claimant));

    // A view with the page's hooks and a preview that the test answers.
    std::vector<report::SplitQuestion> previewed;
    bool cancel = true;
    QuestionsView::Hooks hooks;
    hooks.database = [this] { return &db(); };
    hooks.caseKey = [] { return QStringLiteral("Maria"); };
    hooks.memo = [this] { return form().text("campo(33)"); };
    hooks.clearMemo = [this] { form().setText("campo(33)", QString()); };
    hooks.preview = [&](const std::vector<report::SplitQuestion>& items,
                        QWidget*) -> std::optional<std::vector<report::SplitQuestion>> {
        previewed = items;
        if (cancel)
            return std::nullopt;
        return items;
    };
    QuestionsView own(Party::Claimant, hooks);
    own.load();
    own.convertMemo();
    EXPECT_EQ(previewed.size(), 2u);
    EXPECT_EQ(form().text("campo(33)"), "1) Há doença?\nResposta: sim.\n2) Qual?");
    EXPECT_TRUE(own.questions().empty()) << "cancelled: nothing changes";
    cancel = false;
    own.convertMemo();
    ASSERT_EQ(own.questions().size(), 2u);
    EXPECT_EQ(own.questions()[0].pergunta, "Há doença?");
    EXPECT_EQ(own.questions()[0].resposta, "sim.") << "the old answer kept as the answer";
    EXPECT_TRUE(form().text("campo(33)").isEmpty()) << "cleared once accepted";
    auto all = store::loadQuestions(db(), "Maria");
    ASSERT_TRUE(all);
    EXPECT_EQ(store::questionsOf(*all, Party::Claimant, 0).size(), 2u);
}

TEST_F(QuestionsScreen, UsingAnEarlierAnswerFillsTheBox) {
    ASSERT_TRUE(store::createCase(db(), "Outro"));
    ASSERT_TRUE(store::saveQuestions(
        db(), "Outro", Party::Defendant, 0,
        {{2, 0, 0, "5", "Pode o Ilmo. Perito esclarecer se há nexo causal com o trabalho?",
          "Não há nexo causal."}}));
    view->choose(1);
    auto* earlier = view->earlierAnswers();
    ASSERT_EQ(earlier->shown().size(), 1u);
    EXPECT_EQ(earlier->shown()[0].reclamante, "Outro");
    EXPECT_TRUE(earlier->findChild<QLabel*>("lblAnterior0")->text().contains("Outro"));
    QTest::mouseClick(earlier->findChild<QPushButton*>("cmdUsarResposta0"), Qt::LeftButton);
    EXPECT_EQ(answer()->toPlainText(), "Não há nexo causal.");
    EXPECT_EQ(view->questions()[1].resposta, "Não há nexo causal.");
    EXPECT_EQ(count(), "2 de 3 respondidos");
    // The case's own questions never offer themselves.
    view->choose(2);
    EXPECT_TRUE(earlier->shown().empty());
}

TEST(SplitPreview, MergeSplitAndRemove) {
    app::SplitPreviewDialog dialog(
        {{"1", "Primeira parte\nsegunda parte"}, {"2", "Continuação"}, {"3", "Outra?"}});
    dialog.mergeWithPrevious(1);
    EXPECT_EQ(dialog.items(), (std::vector<report::SplitQuestion>{
                                  {"1", "Primeira parte\nsegunda parte\nContinuação"},
                                  {"3", "Outra?"}}));
    dialog.splitAtParagraph(0);
    EXPECT_EQ(dialog.items().size(), 3u);
    EXPECT_EQ(dialog.items()[0].pergunta, "Primeira parte");
    EXPECT_EQ(dialog.items()[1].pergunta, "segunda parte\nContinuação");
    dialog.removeRow(2);
    EXPECT_EQ(dialog.items().size(), 2u);
}

// The chapter page at a small laptop's size, for a person to look at.
TEST_F(QuestionsScreen, Screenshot1366x768) {
    view->choose(1);
    // The window's inside on a 1366x768 screen with a title bar and a task bar.
    window->setWindowState(Qt::WindowNoState);
    window->resize(1366, 700);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(1366, 700));
    QString folder = qEnvironmentVariable("ZV_SCREENS_DIR");
    if (folder.isEmpty())
        folder = QDir(QStringLiteral(ZV_BIN_DIR)).absoluteFilePath(QStringLiteral("../screens"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(window->grab().save(folder + "/principal_1366x768_14_quesitos_lista.png"));
}
