#pragma once

#include "report/question_splitter.h"

#include <QDialog>

#include <optional>
#include <vector>

class QPlainTextEdit;
class QTableWidget;

namespace app {

// "Colar quesitos…": a box to paste the petition's text into.
class PasteQuestionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasteQuestionsDialog(QWidget* parent = nullptr);
    QString text() const;
    QPlainTextEdit* box() const { return box_; }

private:
    QPlainTextEdit* box_;
};

// The questions found in a petition, before they are stored: labels and
// questions can be edited, a question merged into the one before it, split
// at a paragraph break, or removed. "Aceitar" stores them.
class SplitPreviewDialog : public QDialog {
    Q_OBJECT
public:
    SplitPreviewDialog(const std::vector<report::SplitQuestion>& items, QWidget* parent = nullptr);

    std::vector<report::SplitQuestion> items() const;
    QTableWidget* table() const { return table_; }

    void mergeWithPrevious(int row);
    void splitAtParagraph(int row); // at the question's first paragraph break
    void removeRow(int row);

private:
    void setRow(int row, const report::SplitQuestion& item);
    QTableWidget* table_;
};

// Runs the preview, modal; nullopt when cancelled.
std::optional<std::vector<report::SplitQuestion>>
previewSplit(const std::vector<report::SplitQuestion>& items, QWidget* parent);
// Runs the paste box, modal; nullopt when cancelled.
std::optional<QString> askPastedQuestions(QWidget* parent);

} // namespace app
