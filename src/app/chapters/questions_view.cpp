/*
 * Edits the questions and answers of one party for one round, with a round picker, a list and
 * ordering or import buttons on the left and the question and answer editors on the right. Edits
 * change the in-memory questions_ and call changed(), which marks them pending and restarts a 1.5
 * second single-shot timer. storeNow() writes them out; it also runs before another question,
 * round or case is shown, when the answer loses focus, and on destruction. The showing_ flag keeps
 * the widgets' change signals from being taken as user edits while the code fills them. Pasting,
 * importing a file and converting the chapter memo all go through offerSplit(), a preview and
 * appendSplit().
 */
#include "app/chapters/questions_view.h"

#include "app/chapters/earlier_answers_widget.h"
#include "app/chapters/split_preview_dialogs.h"
#include "app/question_commands.h"
#include "document/document_text.h"
#include "document/office.h"
#include "forms/dialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace {

// Quiet time after the last edit before the questions are written to the database.
constexpr int storeDelayMs = 1500;

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// An answer made only of whitespace counts as unanswered.
bool answered(const store::Question& q) {
    return !q.resposta.trimmed().isEmpty();
}

} // namespace

// Builds a list entry from the label and the question. For example, a 70-character question keeps
// its first 57 characters, trimmed, followed by "…". Unanswered entries start with three spaces
// where answered ones have "✓ ".
QString listLine(const store::Question& q) {
    const QString words = q.pergunta.simplified();
    const QString shortened = words.size() > 60 ? words.left(57).trimmed() + "…" : words;
    return (answered(q) ? QStringLiteral("✓ ") : QStringLiteral("   ")) + q.rotulo + " – " +
           shortened;
}

QString answeredCount(const std::vector<store::Question>& questions) {
    const auto n = std::count_if(questions.begin(), questions.end(), answered);
    return QStringLiteral("%1 de %2 respondidos").arg(n).arg(questions.size());
}

// Missing pasteBox or preview hooks fall back to askPastedQuestions and previewSplit, so
// offerSplit() and pasteQuestions() can always call them.
QuestionsView::QuestionsView(store::Party party, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , party_(party)
    , hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("Quesitos%1").arg(int(party)));
    if (!hooks_.pasteBox)
        hooks_.pasteBox = askPastedQuestions;
    if (!hooks_.preview)
        hooks_.preview = previewSplit;

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* left = new QVBoxLayout;
    auto* roundRow = new QHBoxLayout;
    rounds_ = new QComboBox(this);
    rounds_->setObjectName("cmbRodada");
    rounds_->setToolTip(QStringLiteral("Quesitos complementares: as perguntas enviadas depois "
                                       "do laudo, rodada a rodada."));
    roundRow->addWidget(rounds_, 1);
    clarify_ = button("cmdGerarEsclarecimentos", QStringLiteral("GERAR ESCLARECIMENTOS"), this);
    roundRow->addWidget(clarify_);
    left->addLayout(roundRow);
    list_ = new QListWidget(this);
    list_->setObjectName("lstQuesitos");
    list_->setMinimumWidth(280);
    left->addWidget(list_, 1);
    auto* order = new QHBoxLayout;
    QPushButton* add = button("cmdAdicionarQuesito", QStringLiteral("Adicionar"), this);
    QPushButton* remove = button("cmdRemoverQuesito", QStringLiteral("Remover"), this);
    QPushButton* up = button("cmdSubirQuesito", QStringLiteral("Subir"), this);
    QPushButton* down = button("cmdDescerQuesito", QStringLiteral("Descer"), this);
    for (QPushButton* b : {add, remove, up, down})
        order->addWidget(b);
    left->addLayout(order);
    auto* bring = new QHBoxLayout;
    QPushButton* paste = button("cmdColarQuesitos", QStringLiteral("Colar quesitos…"), this);
    QPushButton* import = button("cmdImportarQuesitos", QStringLiteral("Importar arquivo…"), this);
    bring->addWidget(paste);
    bring->addWidget(import);
    left->addLayout(bring);
    convert_ = button("cmdConverterQuesitos", QStringLiteral("Converter em quesitos"), this);
    convert_->setToolTip(QStringLiteral("Separa o texto livre deste capítulo em quesitos; o "
                                        "texto só é apagado depois que você aceitar."));
    left->addWidget(convert_);
    layout->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    auto* questionRow = new QHBoxLayout;
    questionLabel_ = new QLabel(QStringLiteral("Quesito:"), this);
    questionLabel_->setObjectName("lblQuesito");
    QFont bold = questionLabel_->font();
    bold.setBold(true);
    questionLabel_->setFont(bold);
    questionRow->addWidget(questionLabel_, 1);
    edit_ = button("cmdEditarQuesito", QStringLiteral("Editar"), this);
    edit_->setCheckable(true);
    questionRow->addWidget(edit_);
    right->addLayout(questionRow);
    question_ = new QPlainTextEdit(this);
    question_->setObjectName("txtPergunta");
    question_->setReadOnly(true);
    right->addWidget(question_, 2);
    auto* answerLabel = new QLabel(QStringLiteral("Resposta:"), this);
    answerLabel->setFont(bold);
    right->addWidget(answerLabel);
    answer_ = new QPlainTextEdit(this);
    answer_->setObjectName("txtResposta");
    answer_->setToolTip(QStringLiteral("Ctrl+Enter passa ao próximo quesito."));
    right->addWidget(answer_, 3);
    auto* bottom = new QHBoxLayout;
    count_ = new QLabel(this);
    count_->setObjectName("lblRespondidos");
    bottom->addWidget(count_, 1);
    next_ = button("cmdProximoQuesito", QStringLiteral("Próximo (Ctrl+Enter)"), this);
    bottom->addWidget(next_);
    right->addLayout(bottom);
    empty_ = new QLabel(QStringLiteral("Nenhum quesito cadastrado. Use \"Colar quesitos…\" ou "
                                       "\"Importar arquivo…\" para trazê-los da petição, ou "
                                       "\"Adicionar\" para digitá-los um a um."),
                        this);
    empty_->setObjectName("lblSemQuesitos");
    empty_->setWordWrap(true);
    right->addWidget(empty_);
    earlier_ = new EarlierAnswersWidget(this);
    right->addWidget(earlier_);
    connect(earlier_, &EarlierAnswersWidget::answerChosen, this, &QuestionsView::useAnswer);
    layout->addLayout(right, 3);

    // Single-shot, so each changed() call pushes the write back by the full delay.
    storeTimer_ = new QTimer(this);
    storeTimer_->setSingleShot(true);
    storeTimer_->setInterval(storeDelayMs);
    connect(storeTimer_, &QTimer::timeout, this, [this] { storeNow(); });

    // Without the showing_ guard, the setCurrentRow() inside refreshList() and choose() would run
    // choose() again.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showing_)
            choose(row);
    });
    connect(add, &QPushButton::clicked, this, &QuestionsView::addQuestion);
    connect(remove, &QPushButton::clicked, this, &QuestionsView::removeQuestion);
    connect(up, &QPushButton::clicked, this, &QuestionsView::moveUp);
    connect(down, &QPushButton::clicked, this, &QuestionsView::moveDown);
    connect(paste, &QPushButton::clicked, this, &QuestionsView::pasteQuestions);
    connect(import, &QPushButton::clicked, this, &QuestionsView::importFile);
    connect(convert_, &QPushButton::clicked, this, &QuestionsView::convertMemo);
    connect(edit_, &QPushButton::toggled, this, &QuestionsView::setEditing);
    connect(next_, &QPushButton::clicked, this, &QuestionsView::next);
    // activated is emitted only for a user's choice, so refreshRounds() refilling the combo does
    // not switch rounds.
    connect(rounds_, &QComboBox::activated, this,
            [this](int index) { chooseRound(rounds_->itemData(index).toInt()); });
    // Pending edits are stored first, so the document built from the stored case includes them.
    connect(clarify_, &QPushButton::clicked, this, [this] {
        if (pending_)
            storeNow();
        if (hooks_.clarifications)
            hooks_.clarifications(round_);
    });
    // The list line and the count are rebuilt only when the answered state flips, not on every
    // keystroke.
    connect(answer_, &QPlainTextEdit::textChanged, this, [this] {
        if (showing_ || current_ < 0)
            return;
        const bool wasAnswered = answered(questions_[size_t(current_)]);
        questions_[size_t(current_)].resposta = answer_->toPlainText();
        if (wasAnswered != answered(questions_[size_t(current_)])) {
            list_->item(current_)->setText(listLine(questions_[size_t(current_)]));
            refreshCount();
        }
        changed();
    });
    // Question edits are taken only while the editor is writable, that is, while "Editar" is
    // checked.
    connect(question_, &QPlainTextEdit::textChanged, this, [this] {
        if (showing_ || current_ < 0 || question_->isReadOnly())
            return;
        questions_[size_t(current_)].pergunta = question_->toPlainText();
        list_->item(current_)->setText(listLine(questions_[size_t(current_)]));
        changed();
    });
    answer_->installEventFilter(this);
    question_->installEventFilter(this);
    refreshList();
}

// Flushes edits still waiting on the timer, since the timer dies with the widget.
QuestionsView::~QuestionsView() {
    if (pending_)
        storeNow();
}

// Ctrl+Enter in either editor goes to the next question and is consumed, so no line break is
// typed.
bool QuestionsView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            next();
            return true;
        }
    }
    // Leaving the answer field stores at once rather than waiting for the timer.
    if (event->type() == QEvent::FocusOut && watched == answer_ && pending_)
        storeNow();
    return QWidget::eventFilter(watched, event);
}

// A reloaded case always opens on the report questions, round 0.
void QuestionsView::load() {
    if (pending_)
        storeNow();
    loadedKey_ = hooks_.caseKey ? hooks_.caseKey() : QString();
    round_ = 0;
    readQuestions();
}

// Picking the round already shown, or a negative round, does nothing.
void QuestionsView::chooseRound(int round) {
    if (round == round_ || round < 0)
        return;
    if (pending_)
        storeNow();
    round_ = round;
    readQuestions();
}

// A failed load leaves the list empty. lastRound_ is the highest round among the loaded questions
// of every party, so all parties offer the same supplementary rounds.
void QuestionsView::readQuestions() {
    questions_.clear();
    lastRound_ = 0;
    reportQuestions_ = false;
    store::Database* db = hooks_.database ? hooks_.database() : nullptr;
    if (db && !loadedKey_.isEmpty()) {
        if (auto all = store::loadQuestions(*db, loadedKey_)) {
            questions_ = store::questionsOf(*all, party_, round_);
            // Round-0 questions decide reportQuestions_ whichever round is shown, because
            // QuestionPages::placeMemo() uses it to hide the memo.
            reportQuestions_ = !store::questionsOf(*all, party_, 0).empty();
            for (const store::Question& q : *all)
                lastRound_ = std::max(lastRound_, q.rodada);
        }
    }
    current_ = questions_.empty() ? -1 : 0;
    // Everything just read matches the database, so nothing is pending.
    pending_ = false;
    setEditing(false);
    refreshRounds();
    refreshList();
    emit questionsChanged();
}

// For example, with lastRound_ 2 and round 0 the items are the report (0), 1ª (1), 2ª (2) and
// "nova rodada (3ª)" (3). Choosing 3 makes last 3 and offers a new 4ª.
void QuestionsView::refreshRounds() {
    // Blocks signals so that clearing and refilling the combo does not look like a user's choice.
    const QSignalBlocker block(rounds_);
    rounds_->clear();
    rounds_->addItem(QStringLiteral("Quesitos do laudo"), 0);
    const int last = std::max(lastRound_, round_);
    for (int r = 1; r <= last; ++r)
        rounds_->addItem(QStringLiteral("Quesitos complementares – %1ª rodada").arg(r), r);
    rounds_->addItem(QStringLiteral("Quesitos complementares – nova rodada (%1ª)").arg(last + 1),
                     last + 1);
    rounds_->setCurrentIndex(rounds_->findData(round_));
    clarify_->setVisible(round_ > 0);
}

// Returns false only when saveQuestions fails. With no database, no case key or no matching case
// row, the pending edits are dropped and the call reports true.
bool QuestionsView::storeNow() {
    storeTimer_->stop();
    if (!pending_)
        return true;
    pending_ = false;
    store::Database* db = hooks_.database ? hooks_.database() : nullptr;
    if (!db || loadedKey_.isEmpty())
        return true;
    // A case deleted or renamed meanwhile keeps no stray rows under its old name.
    const auto row = db->seek(QStringLiteral("Trabalhadores"), loadedKey_);
    // seek yields a result holding an optional row; an empty result, or an empty row, means the
    // case is gone.
    if (!row || !row->has_value())
        return true;
    const store::Status saved = store::saveQuestions(*db, loadedKey_, party_, round_, questions_);
    // A failed write marks the edits pending again, so the next trigger retries them, and tells
    // the user.
    if (!saved) {
        pending_ = true;
        forms::Dialogs::instance().message(
            QStringLiteral("Não foi possível gravar os quesitos de %1.\n%2")
                .arg(loadedKey_, saved.error().message));
        return false;
    }
    return true;
}

void QuestionsView::changed() {
    pending_ = true;
    storeTimer_->start();
}

// Rebuilds the list inside the showing_ guard. The editors are enabled only when the list has
// questions, and "Converter em quesitos" shows only while the chapter memo holds non-blank text.
void QuestionsView::refreshList() {
    showing_ = true;
    list_->clear();
    for (const store::Question& q : questions_)
        list_->addItem(listLine(q));
    list_->setCurrentRow(current_);
    showing_ = false;
    const bool any = !questions_.empty();
    empty_->setVisible(!any);
    for (QWidget* w : std::initializer_list<QWidget*>{question_, answer_, next_, edit_})
        w->setEnabled(any);
    convert_->setVisible(hooks_.memo && !hooks_.memo().trimmed().isEmpty());
    refreshCurrent();
    refreshCount();
}

// Fills the label and both editors from questions_[current_], or clears them when no question is
// selected, without the editors' textChanged handlers recording an edit.
void QuestionsView::refreshCurrent() {
    showing_ = true;
    if (current_ >= 0) {
        const store::Question& q = questions_[size_t(current_)];
        questionLabel_->setText(QStringLiteral("Quesito %1:").arg(q.rotulo));
        question_->setPlainText(q.pergunta);
        answer_->setPlainText(q.resposta);
        showing_ = false;
        refreshEarlier();
    } else {
        earlier_->setFound({});
        questionLabel_->setText(QStringLiteral("Quesito:"));
        question_->clear();
        answer_->clear();
    }
    showing_ = false;
}

// Suggests earlier answers to similar questions through the EarlierAnswersWidget; with no database
// or no selected question the widget is emptied.
void QuestionsView::refreshEarlier() {
    store::Database* db = hooks_.database ? hooks_.database() : nullptr;
    if (!db || current_ < 0) {
        earlier_->setFound({});
        return;
    }
    // Asked for more than shown: unanswered ones are passed over.
    auto found = store::similarQuestions(*db, questions_[size_t(current_)].pergunta, 6,
                                         loadedKey_, int(party_));
    earlier_->setFound(found ? *found : std::vector<store::SimilarQuestion>{});
}

// Appends a chosen earlier answer after a blank line, for example "A" and "B" give "A\n\nB".
// setPlainText fires textChanged, so the answer is recorded and a write is scheduled.
void QuestionsView::useAnswer(const QString& answer) {
    if (current_ < 0)
        return;
    const QString before = answer_->toPlainText().trimmed();
    answer_->setPlainText(before.isEmpty() ? answer : before + "\n\n" + answer);
    answer_->setFocus();
    answer_->moveCursor(QTextCursor::End);
}

void QuestionsView::refreshCount() {
    count_->setText(questions_.empty() ? QString() : answeredCount(questions_));
}

QString QuestionsView::countText() const {
    return count_->text();
}

// An out-of-range index is ignored. The previous question's edits are stored before the selection
// moves, and the answer editor takes the focus at its end.
void QuestionsView::choose(int index) {
    if (index < 0 || index >= int(questions_.size()))
        return;
    if (pending_)
        storeNow();
    current_ = index;
    setEditing(false);
    showing_ = true;
    list_->setCurrentRow(index);
    showing_ = false;
    refreshCurrent();
    answer_->setFocus();
    answer_->moveCursor(QTextCursor::End);
}

// At the last question there is nowhere to go, so it only stores.
void QuestionsView::next() {
    if (current_ + 1 < int(questions_.size()))
        choose(current_ + 1);
    else if (pending_)
        storeNow();
}

// The signal blocker keeps setChecked from emitting toggled, which is connected back to this
// method.
void QuestionsView::setEditing(bool on) {
    question_->setReadOnly(!on);
    if (edit_->isChecked() != on) {
        const QSignalBlocker block(edit_);
        edit_->setChecked(on);
    }
    if (on)
        question_->setFocus();
}

// Inserts after the current question, or at the end when nothing is selected. The label is the new
// count: with 3 questions and the first selected, the new one goes to position 1 labelled "4".
// Existing labels are not renumbered.
void QuestionsView::addQuestion() {
    store::Question q;
    q.parte = int(party_);
    q.rodada = round_;
    q.rotulo = QString::number(questions_.size() + 1);
    const int at = current_ < 0 ? int(questions_.size()) : current_ + 1;
    questions_.insert(questions_.begin() + at, q);
    current_ = at;
    changed();
    refreshList();
    emit questionsChanged();
    setEditing(true);
}

// A question with any text needs confirmation, and the dialog defaults to No; an empty one goes at
// once.
void QuestionsView::removeQuestion() {
    if (current_ < 0)
        return;
    const store::Question& q = questions_[size_t(current_)];
    if (!q.pergunta.trimmed().isEmpty() || !q.resposta.trimmed().isEmpty())
        if (forms::Dialogs::instance().question(
                QStringLiteral("Remover o quesito %1 e a sua resposta?").arg(q.rotulo),
                QStringLiteral("Atenção"), false,
                forms::Dialogs::Answer::No) != forms::Dialogs::Answer::Yes)
            return;
    questions_.erase(questions_.begin() + current_);
    // Keeps the selection on the same position, or on the new last one. Removing the only question
    // leaves -1.
    current_ = std::min(current_, int(questions_.size()) - 1);
    changed();
    refreshList();
    emit questionsChanged();
}

// Swaps with the previous question; labels travel with their questions and are not renumbered.
void QuestionsView::moveUp() {
    if (current_ <= 0)
        return;
    std::swap(questions_[size_t(current_)], questions_[size_t(current_ - 1)]);
    --current_;
    changed();
    refreshList();
}

// Swaps with the next question; a last or absent selection does nothing.
void QuestionsView::moveDown() {
    if (current_ < 0 || current_ + 1 >= int(questions_.size()))
        return;
    std::swap(questions_[size_t(current_)], questions_[size_t(current_ + 1)]);
    ++current_;
    changed();
    refreshList();
}

// Appends after the existing questions, selects the first new one and stores at once instead of
// waiting for the timer.
void QuestionsView::appendSplit(const std::vector<report::SplitQuestion>& items) {
    if (items.empty())
        return;
    const int first = int(questions_.size());
    // A free text answered in the old way ("Resposta: …" after each
    // question) keeps its answers.
    static const QRegularExpression answerMark(QStringLiteral(R"(\bResposta\s*:\s*)"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const report::SplitQuestion& item : items) {
        store::Question q;
        q.parte = int(party_);
        q.rodada = round_;
        q.rotulo = item.rotulo;
        q.pergunta = item.pergunta;
        // For example "Qual a doença? Resposta: LER" becomes question "Qual a doença?" and answer
        // "LER"; the match ignores case and needs a word boundary before "Resposta".
        if (const auto m = answerMark.match(item.pergunta); m.hasMatch()) {
            q.pergunta = item.pergunta.left(m.capturedStart()).trimmed();
            q.resposta = item.pergunta.mid(m.capturedEnd()).trimmed();
        }
        questions_.push_back(q);
    }
    current_ = first;
    changed();
    storeNow();
    refreshList();
    emit questionsChanged();
}

// The split items go to the preview first. A cancelled or empty selection changes nothing, and the
// memo is cleared only after accepted items were appended.
void QuestionsView::offerSplit(const QString& text, const QString& source, bool fromMemo) {
    const auto items = report::splitQuestions(text);
    if (items.empty()) {
        forms::Dialogs::instance().message(noQuestionsFoundMessage(source));
        return;
    }
    const auto accepted = hooks_.preview(items, this);
    if (!accepted || accepted->empty())
        return;
    appendSplit(*accepted);
    if (fromMemo && hooks_.clearMemo)
        hooks_.clearMemo();
    refreshList();
}

// A cancelled or blank paste is ignored without a message.
void QuestionsView::pasteQuestions() {
    if (const auto text = hooks_.pasteBox(this); text && !text->trimmed().isEmpty())
        offerSplit(*text, QStringLiteral("texto colado"), false);
}

// The file's text is extracted with the office program, and an extraction error is shown to the
// user instead of splitting.
void QuestionsView::importFile() {
    forms::Dialogs& dialogs = forms::Dialogs::instance();
    const auto path = dialogs.openFile(
        QStringLiteral("Importar quesitos"),
        QStringLiteral("Petições (*.txt *.pdf *.docx *.doc *.rtf *.odt);;Todos os arquivos (*)"));
    if (!path)
        return;
    const auto text = document::documentText(*path, document::office::program());
    if (!text) {
        dialogs.message(text.error().message);
        return;
    }
    offerSplit(*text, QStringLiteral("\"%1\"").arg(QFileInfo(*path).fileName()), false);
}

// Splits the chapter's own free text; passing true makes offerSplit() clear the memo once items
// were accepted.
void QuestionsView::convertMemo() {
    if (!hooks_.memo)
        return;
    offerSplit(hooks_.memo(), QStringLiteral("texto deste capítulo"), true);
}

} // namespace app
