#pragma once

#include "document/photo_source.h"
#include "report/unanswered_questions.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace app {

// "REVISAR": the questions of the open case that the report would print
// unanswered, per chapter, each a link that opens its chapter. Not modal, so
// the list stays beside the chapter being filled; "Atualizar" reads the case
// again and "Gerar laudo" goes on to the report as it is. It follows the open
// case: another case opened or the case renamed, it lists that case's
// questions; with no case open it says so and offers nothing to do.
class ReportReviewWindow : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<QString()> caseName; // the open case's key, "" with none
        std::function<std::vector<report::UnansweredQuestion>()> read;
        // The photos the report would leave out: neither stored nor at their path.
        std::function<std::vector<document::MissingPhoto>()> missingPhotos;
        std::function<void(int chapter)> openChapter; // on the main window
        std::function<void()> openScheduling;
        std::function<void()> generate;
    };
    explicit ReportReviewWindow(Hooks hooks, QWidget* parent = nullptr);

    // Reads the case again and shows what is still unanswered.
    void refresh();
    // What a click on a link does: "capitulo:<n>" or "agendamento:<n>".
    void openLink(const QString& link);

    const std::vector<report::UnansweredQuestion>& questions() const { return questions_; }
    const std::vector<document::MissingPhoto>& missingPhotos() const { return photos_; }
    QString listText() const; // the list as the user reads it

private:
    Hooks hooks_;
    std::vector<report::UnansweredQuestion> questions_;
    std::vector<document::MissingPhoto> photos_;
    QLabel* summary_;
    QLabel* list_;
    QPushButton* reread_;
    QPushButton* generate_;
};

// The words of the review, as shown.
QString reviewSummary(std::size_t count);
// " 1 foto não foi encontrada." / " N fotos não foram encontradas." ("" for none).
QString missingPhotosSummary(std::size_t count);
extern const QString reviewNoCaseText;
QString reviewOfferQuestion(std::size_t count);

} // namespace app
