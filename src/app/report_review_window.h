#pragma once

#include "app/case_review.h"
#include "document/photo_source.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace app {

// "REVISAR": what the report of the open case would print unfinished
// (app/case_review.h), per chapter and examination, each a link that opens
// its page and puts the cursor in its field. Not modal and not kept above the
// main window: it opens beside it, so the field it opens stays in view; "Atualizar" reads the case
// again and "Gerar laudo" goes on to the report as it is. It follows the open
// case: another case opened or the case renamed, it lists that case's
// questions; with no case open it says so and offers nothing to do.
class ReportReviewWindow : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<QString()> caseName; // the open case's key, "" with none
        std::function<std::vector<ReviewLine>()> read;
        // The photos the report would leave out: neither stored nor at their path.
        std::function<std::vector<document::MissingPhoto>()> missingPhotos;
        std::function<void(const ReviewTarget&)> open; // the page and field of a line
        std::function<void()> generate;
    };
    explicit ReportReviewWindow(Hooks hooks, QWidget* parent = nullptr);

    // Reads the case again and shows what is still unfinished.
    void refresh();
    // What a click on a link does: "linha:<n>" opens the n-th line's field.
    void openLink(const QString& link);

    const std::vector<ReviewLine>& questions() const { return questions_; }
    const std::vector<document::MissingPhoto>& missingPhotos() const { return photos_; }
    QString listText() const; // the list as the user reads it

private:
    void showEvent(QShowEvent* event) override;

    Hooks hooks_;
    std::vector<ReviewLine> questions_;
    std::vector<document::MissingPhoto> photos_;
    bool placed_ = false;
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
