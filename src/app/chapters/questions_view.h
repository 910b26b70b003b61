#pragma once

#include "report/question_splitter.h"
#include "store/case_questions.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace app {

// The questions of one party ("quesitos") on its chapter page: the list
// (label and first words), the chosen question whole (read-only unless
// "Editar") and its answer. Ctrl+Enter or "Próximo" goes to the next
// question; "12 de 15 respondidos" stays in view. Every change is stored
// shortly after it is made, and at once when the case is left.
class EarlierAnswersWidget;

class QuestionsView : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<store::Database*()> database;
        std::function<QString()> caseKey; // "" with no case open
        // The chapter's free text and its clearing, for "Converter em quesitos".
        std::function<QString()> memo;
        std::function<void()> clearMemo;
        // The boxes the user works in; replaced in tests.
        std::function<std::optional<QString>(QWidget*)> pasteBox;
        std::function<std::optional<std::vector<report::SplitQuestion>>(
            const std::vector<report::SplitQuestion>&, QWidget*)>
            preview;
        // "GERAR ESCLARECIMENTOS" for a supplementary round.
        std::function<void(int round)> clarifications;
    };
    QuestionsView(store::Party party, Hooks hooks, QWidget* parent = nullptr);
    ~QuestionsView() override;

    store::Party party() const { return party_; }
    // Reads the open case's questions of this party in the chosen round
    // (0, the report's, when a case is opened).
    void load();
    // 0: the questions the report answers; 1, 2, …: supplementary rounds
    // ("Quesitos complementares"). The case's rounds and one more are offered.
    int round() const { return round_; }
    void chooseRound(int round);
    // Stores pending changes now; false when they could not be (the user
    // was told). Nothing is stored for a case that no longer exists.
    bool storeNow();
    bool hasPendingChanges() const { return pending_; }

    const std::vector<store::Question>& questions() const { return questions_; }
    // Whether the party has questions the report answers (round 0).
    bool hasReportQuestions() const { return round_ == 0 ? !questions_.empty() : reportQuestions_; }
    int current() const { return current_; }
    void choose(int index);
    void next();
    QString countText() const;

    void addQuestion();
    void removeQuestion();
    void moveUp();
    void moveDown();
    void setEditing(bool on);
    // Appends questions split from a petition (after the preview).
    void appendSplit(const std::vector<report::SplitQuestion>& items);
    void pasteQuestions();
    void importFile();
    void convertMemo();
    // "Usar esta resposta": the earlier answer into the box, after what is
    // there already.
    void useAnswer(const QString& answer);
    EarlierAnswersWidget* earlierAnswers() const { return earlier_; }

signals:
    // The list gained or lost its questions (the memo's place follows).
    void questionsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshList();
    void refreshCurrent();
    void refreshCount();
    void refreshEarlier();
    void refreshRounds();
    void readQuestions();
    void changed();
    void offerSplit(const QString& text, const QString& source, bool fromMemo);

    store::Party party_;
    Hooks hooks_;
    QString loadedKey_;
    int round_ = 0;
    int lastRound_ = 0; // the case's last supplementary round (any party)
    bool reportQuestions_ = false;
    std::vector<store::Question> questions_;
    int current_ = -1;
    bool pending_ = false;
    bool showing_ = false; // filling the boxes: their change signals are ours

    QListWidget* list_;
    QLabel* questionLabel_;
    QPlainTextEdit* question_;
    QPlainTextEdit* answer_;
    QPushButton* edit_;
    QPushButton* next_;
    QPushButton* convert_;
    QLabel* count_;
    QLabel* empty_;
    EarlierAnswersWidget* earlier_;
    QTimer* storeTimer_;
    QComboBox* rounds_;
    QPushButton* clarify_;
};

// The first words of a question as the list shows them.
QString listLine(const store::Question& q);
// "12 de 15 respondidos".
QString answeredCount(const std::vector<store::Question>& questions);

} // namespace app
