#pragma once

#include "store/similar_questions.h"

#include <QGroupBox>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace app {

// "Respostas anteriores": the three questions of other cases most like the
// one being answered (the same party's first), each with its case, label and
// answer, and "Usar esta resposta".
class EarlierAnswersWidget : public QGroupBox {
    Q_OBJECT
public:
    explicit EarlierAnswersWidget(QWidget* parent = nullptr);

    void setFound(const std::vector<store::SimilarQuestion>& found);
    const std::vector<store::SimilarQuestion>& shown() const { return found_; }
    // What "Usar esta resposta" of entry `index` does.
    void use(int index);

signals:
    void answerChosen(const QString& answer);

private:
    std::vector<store::SimilarQuestion> found_;
    std::vector<QLabel*> texts_;
    std::vector<QPushButton*> buttons_;
    QLabel* none_;
};

} // namespace app
