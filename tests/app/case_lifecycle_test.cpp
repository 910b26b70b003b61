/*
 * Tests how the main window handles a case from creation to leaving it. The cases covered are new
 * cases with empty, cancelled or duplicate names; storing when another case starts, when the
 * chapter changes, when the timer fires or when the window closes; and the messages for failed
 * saves, missing files and invalid dates. The tests drive the window through a fixture whose
 * dialogs object supplies scripted inputs and answers and records the messages shown. They then
 * read the stored rows back to check what was written.
 */
#include "main_window_fixture.h"

#include "app/principal_screen.h"
#include "forms/form_view.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "utilities/free_text_editor_window.h"

namespace {

// A dependent screen that notes when it is closed and what the main record
// held at that moment.
struct FakeScreen : forms::CaseScreen {
    // peek runs inside saveAndClose, so the log records what the main record held when each screen
    // closed. This shows whether the case was stored before or after the screens closed.
    FakeScreen(QString n, QStringList& log, std::function<QString()> peek)
        : name_(std::move(n))
        , log_(log)
        , peek_(std::move(peek)) {}
    QString name() const override { return name_; }
    bool isLoaded() const override { return loaded; }
    void saveAndClose() override {
        log_ << name_ + ":" + peek_();
        loaded = false;
    }
    QString name_;
    QStringList& log_;
    std::function<QString()> peek_;
    // Starts loaded; a test sets it to false to model a screen that is registered but not open.
    bool loaded = true;
};

} // namespace

TEST_F(MainWindowFixture, AFreshWindowHasNoCaseAndOnlyTheTopButtons) {
    EXPECT_FALSE(window->isCaseOpen());
    EXPECT_EQ(window->windowTitle(), "ZENTRAVICO");
    // The << prints the button's name on failure, so a missing or disabled button is identified.
    for (const char* b :
         {"Command3", "Command1", "Command222", "Command25", "Command24", "Command54"})
        EXPECT_TRUE(window->topButton(b) && window->topButton(b)->isEnabled()) << b;
    for (const QString& frame : app::chapterFrames())
        EXPECT_FALSE(form().isVisible(frame)) << qPrintable(frame);
    EXPECT_FALSE(form().isVisible("Frame55"));
}

TEST_F(MainWindowFixture, ADuplicateNameIsAskedAgainAndLeavesNoRowsBehind) {
    createCase("Ana");
    // The first input repeats the existing name and is refused with a message. The second is
    // accepted, so only one new case is created.
    dialogs.inputs = {QString("Ana"), QString("Bia Souza")};
    window->topButton("Command3")->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Já existe um laudo para o(a) reclamante Ana.\n"
                                              "Favor escolher um nome diferente."});
    EXPECT_TRUE(window->isCaseOpen());
    EXPECT_EQ(window->caseKey(), "Bia Souza");
    EXPECT_TRUE(form().isChosen("Option1"));
    EXPECT_TRUE(form().isVisible("Frame2"));
    EXPECT_TRUE(form().isVisible("Frame55"));
    // Two rows in every case table, Ana's and Bia Souza's, show that the refused name left no rows
    // behind.
    for (const auto& t : store::caseTables)
        EXPECT_EQ(*db().count(t.name), 2) << t.name;
}

TEST_F(MainWindowFixture, NewCaseCancelledOrEmptyDoesNothing) {
    // A cancelled prompt (nullopt) shows nothing, and an empty name shows one message, so exactly
    // one message is expected in total.
    dialogs.inputs = {std::nullopt};
    window->newCase();
    dialogs.inputs = {QString("")};
    window->newCase();
    EXPECT_EQ(dialogs.messages(), QStringList{"Você não digitou o nome do(a) reclamante."});
    EXPECT_FALSE(window->isCaseOpen());
    EXPECT_EQ(*db().count("Trabalhadores"), 0);
}

TEST_F(MainWindowFixture, ANewCaseStoresThePreviousOneAndStartsAtDefaults) {
    createCase("Ana");
    window->openCase("Ana");
    form().setText("campo(8)", "Dr. Paulo");
    form().choose("Option6");
    dialogs.inputs = {QString("Bia")};
    window->newCase();
    // Starting Bia stored Ana's typed field before the form was cleared to its defaults.
    EXPECT_EQ(stored("Ana").value("perito"), store::Value("Dr. Paulo"));
    EXPECT_EQ(form().text("campo(8)"), "");
    EXPECT_EQ(form().chosen("grpDecorrente"), "");
    EXPECT_FALSE(form().isVisible("campo(0)"));
    EXPECT_TRUE(stored("Bia").value("perito").isNull());
}

TEST_F(MainWindowFixture, ClosingClosesTheDependentScreensFirstThenStoresTheCase) {
    createCase("Ana");
    window->openCase("Ana");
    form().setText("campo(8)", "Dr. Paulo");
    QStringList log;
    auto peek = [this] { return stored("Ana").value("perito").text(); };
    FakeScreen memo("MEMOLIVRE", log, peek), shoulders("OMBROS", log, peek),
        scheduling("AGENDA1", log, peek), spine("COLUNA", log, peek);
    // spine is not loaded, so it is not closed and does not appear in the log.
    spine.loaded = false;
    for (forms::CaseScreen* s :
         std::initializer_list<forms::CaseScreen*>{&memo, &shoulders, &scheduling, &spine})
        window->caseScreens().add(s);
    EXPECT_TRUE(window->close());
    // The screens close in the reverse of the order they were added, and the unloaded one is
    // skipped. The empty text after each colon shows the case was not yet stored while they
    // closed.
    EXPECT_EQ(log, (QStringList{"AGENDA1:", "OMBROS:", "MEMOLIVRE:"}));
    EXPECT_EQ(stored("Ana").value("perito"), store::Value("Dr. Paulo"));
    // The screens live on the stack, so they are removed before the test ends.
    for (forms::CaseScreen* s :
         std::initializer_list<forms::CaseScreen*>{&memo, &shoulders, &scheduling, &spine})
        window->caseScreens().remove(s);
}

TEST_F(MainWindowFixture, ChangingTheChapterStoresTheCase) {
    createCase("Ana");
    window->openCase("Ana");
    form().setText("campo(8)", "Dr. Paulo");
    EXPECT_TRUE(stored("Ana").value("perito").isNull());
    form().choose("Option3");
    EXPECT_EQ(stored("Ana").value("perito"), store::Value("Dr. Paulo"));
    // The chapter switch stored the case, so the form is no longer marked modified.
    EXPECT_FALSE(form().isModified());
}

TEST_F(MainWindowFixture, TheTimerStoresOnlyUnsavedEdits) {
    createCase("Ana");
    window->openCase("Ana");
    window->autosave();
    EXPECT_TRUE(stored("Ana").value("crm").isNull()); // nothing edited: nothing written
    form().setText("campo(9)", "12345");
    window->autosave();
    EXPECT_EQ(stored("Ana").value("crm"), store::Value("12345"));
}

TEST_F(MainWindowFixture, AFailedSaveIsToldToTheUser) {
    createCase("Ana");
    window->openCase("Ana");
    // Deleting the row makes the next save fail without needing a damaged file.
    ASSERT_TRUE(store::deleteCase(db(), "Ana")); // the row went away behind the window
    form().setText("campo(8)", "Dr. Paulo");
    EXPECT_FALSE(window->saveCase());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Não foi possível gravar a perícia de Ana."));
    window->autosave(); // the timer does not repeat the message every minute
    window->autosave();
    // At most one more message lets the timer report again once, but not on every tick.
    EXPECT_LE(dialogs.messages().size(), 2);
    dialogs.answers = {forms::Dialogs::Answer::No};
    // After a failed save with edits still held, answering No keeps the window open.
    EXPECT_FALSE(window->close()); // the user may stay and keep the edits
    EXPECT_EQ(dialogs.shown.back().defaultButton, forms::Dialogs::Answer::No); // Enter stays
    dialogs.answers = {forms::Dialogs::Answer::Yes};
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindowFixture, OpeningTheOpenCaseDoesNothing) {
    createCase("Ana");
    EXPECT_TRUE(window->openCase("Ana"));
    form().setText("campo(8)", "Dr. Paulo");
    EXPECT_FALSE(window->openCase("Ana"));
    EXPECT_EQ(form().text("campo(8)"), "Dr. Paulo");
    EXPECT_TRUE(stored("Ana").value("perito").isNull());
    EXPECT_FALSE(window->openCase(""));
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Primeiro selecione o(a) reclamante cuja perícia deseja abrir."});
}

TEST_F(MainWindowFixture, ExaminationButtonsNeverSayTheyAreNotAvailable) {
    createCase("Ana");
    window->openCase("Ana");
    form().setChecked("Check4(2)", true);
    form().click("Command43");
    EXPECT_EQ(dialogs.messages(), QStringList());
    // Command222 does show the not-available message. This proves messages are being recorded, so
    // the empty list above is a real result.
    window->topButton("Command222")->click();
    EXPECT_EQ(dialogs.messages(), QStringList{app::MainWindow::notAvailableMessage});
    QString examined;
    // Replacing the examine hook captures which screen Command43 opens instead of opening it.
    window->hooks().examine = [&](const QString& screen) { examined = screen; };
    form().click("Command43");
    EXPECT_EQ(examined, "COLUNA");
}

TEST_F(MainWindowFixture, ViewersAskForAFileFirst) {
    createCase("Ana");
    window->openCase("Ana");
    form().click("Command13");
    EXPECT_EQ(dialogs.messages(), QStringList{"Antes de visualizar o arquivo, primeiro defina-o na "
                                              "caixa de texto ao lado."});
    // A path in the temporary folder that was never created makes the second viewer report the
    // file as missing.
    form().setText("campo(42)", tmp.folder() + "/nao_existe.docx");
    form().click("Command14");
    EXPECT_EQ(dialogs.messages().last(), "O arquivo " + tmp.folder() +
                                             "/nao_existe.docx não foi encontrado. Verifique o "
                                             "local do arquivo.");
}

// An admission date that cannot be read is named in its message, stays in
// the box for the user to mend, and is never stored.
TEST_F(MainWindowFixture, AnInvalidAdmissionDateIsKeptForMendingAndStoredAsNull) {
    const QString message = QStringLiteral(
        "Data de admissão: digite a data no formato dd/mm/aaaa (por exemplo, 15/03/1985).");
    createCase("Ana");
    window->openCase("Ana");
    form().setText("campo(12)", "30/02/2001");
    // leaveField refuses to leave the field while the date is invalid, as with 30 February.
    EXPECT_FALSE(window->view().leaveField("campo(12)"));
    EXPECT_EQ(dialogs.messages(), QStringList{message});
    EXPECT_EQ(form().text("campo(12)"), "30/02/2001");
    window->saveCase();
    // Saving may show the same message again, but no other message.
    for (const QString& shown : dialogs.messages())
        EXPECT_EQ(shown, message);
    EXPECT_TRUE(stored("Ana").value("admissao6").isNull());
    // Typed the way people type it, it is read and shown in one form.
    form().setText("campo(12)", "2.1.2010");
    EXPECT_TRUE(window->view().leaveField("campo(12)"));
    // The date is shown with a padded day and month separated by slashes: 2.1.2010 becomes
    // 02/01/2010 and is read as day 2, month 1.
    EXPECT_EQ(form().text("campo(12)"), "02/01/2010");
    ASSERT_TRUE(window->saveCase());
    EXPECT_EQ(stored("Ana").value("admissao6"), store::Value(QDate(2010, 1, 2)));
}

TEST_F(MainWindowFixture, TheFreeTextEditorStoresItsTextsWhenTheCaseIsLeft) {
    createCase("Ana");
    window->openCase("Ana");
    // The editor is modal: type into it and close it once it is up.
    QTimer::singleShot(0, [this] {
        auto* editor = window->freeTextEditor();
        ASSERT_TRUE(editor);
        editor->field(utilities::FreeText::Complaints)->setPlainText("Dor no ombro direito.");
        editor->reject();
    });
    form().click("Command51");
    // The complaint is already stored once the modal editor returns, even though it was closed
    // with reject() and before the case is left.
    EXPECT_EQ(stored("Ana").value("queixas"), store::Value("Dor no ombro direito."));
    ASSERT_TRUE(window->caseScreens().find("MEMOLIVRE"));
    EXPECT_TRUE(window->caseScreens().find("MEMOLIVRE")->isLoaded());
    // The editor is still registered as the loaded MEMOLIVRE screen after its dialog closes.
    // leaveCase then removes it and closes the case.
    window->leaveCase();
    EXPECT_FALSE(window->freeTextEditor());
    EXPECT_FALSE(window->isCaseOpen());
}
