/*
 * Places a QuestionsView on each of three pages of the main window, one per party, and keeps it in
 * step with the form. Each entry of pages gives the page frame, the option group, the option that
 * means the questions were presented, and the chapter's free-text memo. The index of the entry
 * gives the party number, i + 1. placeMemo() runs whenever the group changes or a view reports new
 * questions: it shows the view and hides the memo once the party has report questions. When the
 * case changes every view reloads. Because the object is registered as a case screen, its views
 * store their pending edits when asked and on destruction.
 */
#include "app/chapters/question_pages_view.h"

#include "app/chapters/questions_view.h"
#include "app/main_window.h"
#include "app/question_commands.h"
#include "document/docx_writer.h"
#include "document/office.h"
#include "document/save_location.h"
#include "forms/control.h"
#include "forms/dialogs.h"
#include "forms/form_view.h"
#include "report/clarifications.h"
#include "report/report_generation.h"

#include <QGridLayout>

namespace app {

namespace {

// Names of the form controls that make up one party's question page.
struct QuestionPage {
    const char* frame;
    const char* group;
    const char* presented;
    const char* memo;
};
// Order matters: entry i serves store::Party(i + 1) and views_[i].
const QuestionPage pages[] = {
    {"Frame13", "grpquesitosa", "Option42", "campo(33)"},
    {"Frame14", "grpquesitosr", "Option43", "campo(34)"},
    {"Frame15", "grpquesitosj", "Option46", "campo(35)"},
};

// The page's last row, which takes the page's spare height while no text
// field is shown.
void addAtBottom(QWidget* page, QWidget* view) {
    // A page laid out without a QGridLayout gets no placement, and the view is then only a child
    // of the page.
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    if (!grid)
        return;
    int row = grid->rowCount();
    // Reuses a trailing row whose first cell is empty. For example, with rowCount() 5 and nothing
    // at (4, 0), the view goes into row 4 rather than a new row 5.
    if (row > 0 && !grid->itemAtPosition(row - 1, 0))
        --row;
    // Spans every column, at least one, so the view is as wide as the page.
    grid->addWidget(view, row, 0, 1, std::max(1, grid->columnCount()));
    grid->setRowStretch(row, 1);
}

} // namespace

// The hooks give each QuestionsView its database, case key and memo text without a direct
// dependency on MainWindow.
QuestionPages::QuestionPages(MainWindow& window)
    : window_(window) {
    forms::Form& form = window.form();
    for (int i = 0; i < 3; ++i) {
        const QuestionPage& p = pages[i];
        QuestionsView::Hooks hooks;
        // The hooks read the window each time they are called, so they always see the current
        // session and case.
        hooks.database = [this] { return window_.session().database.get(); };
        // With no case open the key is empty, and the view then neither reads nor stores
        // questions.
        hooks.caseKey = [this] { return window_.isCaseOpen() ? window_.caseKey() : QString(); };
        hooks.memo = [this, memo = QString::fromLatin1(p.memo)] { return window_.form().text(memo); };
        hooks.clearMemo = [this, memo = QString::fromLatin1(p.memo)] {
            window_.form().setText(memo, QString());
        };
        // Every party's "GERAR ESCLARECIMENTOS" button ends in the same document, built for the
        // round the view shows.
        hooks.clarifications = [this](int round) { generateClarifications(round); };
        QWidget* page = window.view().widget(QString::fromLatin1(p.frame));
        // A missing page frame leaves the view with no parent and unplaced.
        auto* view = new QuestionsView(store::Party(i + 1), std::move(hooks), page);
        views_[i] = view;
        if (page)
            addAtBottom(page, view);
        // Initial visibility. After this, placeMemo() keeps the view and the memo in step.
        view->setVisible(form.isChosen(QString::fromLatin1(p.presented)));
        form.on(QString::fromLatin1(p.group), [this, i](forms::Form&) { placeMemo(i); });
        connect(view, &QuestionsView::questionsChanged, this, [this, i] { placeMemo(i); });
    }
    // A new case reloads each view, and load() stores any pending edits of the previous case
    // first.
    connect(&window, &MainWindow::caseChanged, this, [this] {
        for (const auto& view : views_)
            if (view)
                view->load();
    });
    window.caseScreens().add(this);
}

// Unregistered before storing, so no case-screen call reaches a half-destroyed object.
QuestionPages::~QuestionPages() {
    window_.caseScreens().remove(this);
    saveAndClose();
}

QuestionsView* QuestionPages::view(store::Party party) const {
    // The party must be 1 to 3, mapping to views_[0] to views_[2].
    return views_[int(party) - 1];
}

// Reports true when any of the three views still has unstored edits.
bool QuestionPages::isLoaded() const {
    for (const auto& view : views_)
        if (view && view->hasPendingChanges())
            return true;
    return false;
}

void QuestionPages::saveAndClose() {
    for (const auto& view : views_)
        if (view)
            view->storeNow();
}

// Stores the whole case, checks that the round has questions, asks for a file name, then writes
// and saves the document, stopping with a message at any failure.
void QuestionPages::generateClarifications(int round) {
    forms::Dialogs& dialogs = forms::Dialogs::instance();
    store::Database* db = window_.session().database.get();
    // With no database or no open case nothing happens and no message is shown.
    if (!db || !window_.isCaseOpen())
        return;
    window_.saveNow(); // the document reads the stored case
    const QString key = window_.caseKey();
    const auto forms = storedCaseForms(*db, key);
    // For a round with no questions the user only gets a message, and no file dialog opens.
    if (report::clarificationQuestionCount(*forms, round) == 0) {
        dialogs.message(report::noClarificationQuestionsMessage(key, round));
        return;
    }
    // The suggested name carries the case key and the round; for round 2 it reads "Esclarecimentos
    // - <key> - 2ª rodada.docx" after fileNameSafe.
    const auto path = dialogs.saveFile(
        QStringLiteral("Salvar esclarecimentos"), forms::dialogFilter(forms::wordFilter),
        document::fileNameSafe(
            QStringLiteral("Esclarecimentos - %1 - %2ª rodada.docx").arg(key).arg(round)));
    // A cancelled file dialog ends the command silently.
    if (!path)
        return;
    document::DocxWriter writer(document::office::program());
    report::writeClarifications(writer, *forms, report::reportFontOf(db), round,
                                QDate::currentDate());
    if (const document::Outcome saved = writer.saveAs(*path); !saved) {
        dialogs.message(saved.message());
        return;
    }
    document::tellDocumentSaved(dialogs, QStringLiteral("Os esclarecimentos foram gravados."),
                                *path, document::openInWordProcessor);
}

// With "Foram apresentados" the questions are shown; the free text only
// while the party has no stored questions.
void QuestionPages::placeMemo(int i) {
    forms::Form& form = window_.form();
    const bool presented = form.isChosen(QString::fromLatin1(pages[i].presented));
    if (views_[i])
        views_[i]->setVisible(presented);
    // Only round-0 questions count here, through hasReportQuestions(), so a party whose questions
    // are all supplementary keeps its free text visible.
    const bool stored = views_[i] && views_[i]->hasReportQuestions();
    form.setVisible(QString::fromLatin1(pages[i].memo), presented && !stored);
}

} // namespace app
