/*
 * Two modal dialogs that feed the question splitter and then check its output. The paste dialog
 * only collects raw text, returned untrimmed by text(). The preview dialog puts each split
 * question in a two-column table (label, question), lets the user edit cells or merge, split and
 * remove rows through tool buttons that act on the current row, and items() reads the table back
 * in row order. previewSplit and askPastedQuestions build a dialog on the stack, run it with
 * exec(), and return nullopt unless it was accepted.
 */
#include "app/chapters/split_preview_dialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app {

PasteQuestionsDialog::PasteQuestionsDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName("COLARQUESITOS");
    setWindowTitle(QStringLiteral("Colar quesitos"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("Cole abaixo o texto da petição com os quesitos (o "
                                           "cabeçalho e o fecho podem vir junto):"),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    box_ = new QPlainTextEdit(this);
    box_->setObjectName("txtPeticao");
    // Stretch factor 1 gives the text box all the extra height when the dialog is resized.
    layout->addWidget(box_, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Separar quesitos"), QDialogButtonBox::AcceptRole)
        ->setObjectName("cmdSeparar");
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    // accept() and reject() end exec() with Accepted or Rejected, which askPastedQuestions checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 520);
}

QString PasteQuestionsDialog::text() const {
    return box_->toPlainText();
}

SplitPreviewDialog::SplitPreviewDialog(const std::vector<report::SplitQuestion>& items,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName("PREVIAQUESITOS");
    setWindowTitle(QStringLiteral("Quesitos encontrados"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("Confira os quesitos encontrados. Corrija o rótulo ou "
                                           "o texto com um duplo clique; junte, divida ou remova "
                                           "quesitos antes de aceitar."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    table_ = new QTableWidget(0, 2, this);
    table_->setObjectName("tblQuesitos");
    table_->setHorizontalHeaderLabels({QStringLiteral("Rótulo"), QStringLiteral("Pergunta")});
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->setWordWrap(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // One row per item, in the order given; setRow fills both cells, so every row has an item in
    // each column, which items(), mergeWithPrevious and splitAtParagraph dereference without
    // checking.
    for (const report::SplitQuestion& item : items) {
        table_->insertRow(table_->rowCount());
        setRow(table_->rowCount() - 1, item);
    }
    table_->resizeRowsToContents();
    layout->addWidget(table_, 1);

    auto* tools = new QHBoxLayout;
    // The outer lambda runs only while the constructor builds the buttons, so capturing tools by
    // reference is fine; the click handler captures this and the member pointer by value because
    // it runs later. With no current row, currentRow() is -1 and a click does nothing.
    const auto tool = [&](const char* name, const QString& caption, void (SplitPreviewDialog::*act)(int)) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, act] {
            if (table_->currentRow() >= 0)
                (this->*act)(table_->currentRow());
        });
        tools->addWidget(b);
    };
    tool("cmdJuntar", QStringLiteral("Juntar ao anterior"), &SplitPreviewDialog::mergeWithPrevious);
    tool("cmdDividir", QStringLiteral("Dividir no parágrafo"), &SplitPreviewDialog::splitAtParagraph);
    tool("cmdRemoverItem", QStringLiteral("Remover"), &SplitPreviewDialog::removeRow);
    tools->addStretch(1);
    layout->addLayout(tools);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Aceitar"), QDialogButtonBox::AcceptRole)
        ->setObjectName("cmdAceitar");
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 600);
}

// The table takes ownership of the new items and setItem replaces whatever was in those cells.
void SplitPreviewDialog::setRow(int row, const report::SplitQuestion& item) {
    table_->setItem(row, 0, new QTableWidgetItem(item.rotulo));
    table_->setItem(row, 1, new QTableWidgetItem(item.pergunta));
}

// Both cells are trimmed on the way out, so " 1) " comes back as "1)"; an empty table gives an
// empty vector.
std::vector<report::SplitQuestion> SplitPreviewDialog::items() const {
    std::vector<report::SplitQuestion> all;
    for (int row = 0; row < table_->rowCount(); ++row)
        all.push_back({table_->item(row, 0)->text().trimmed(),
                       table_->item(row, 1)->text().trimmed()});
    return all;
}

// Row 0 has nothing before it and is ignored. The texts are joined with a newline, so merging "A"
// and "B" gives "A\nB" under the previous row's label; the merged row's label is lost.
void SplitPreviewDialog::mergeWithPrevious(int row) {
    if (row <= 0 || row >= table_->rowCount())
        return;
    QTableWidgetItem* previous = table_->item(row - 1, 1);
    previous->setText(previous->text() + '\n' + table_->item(row, 1)->text());
    table_->removeRow(row);
    table_->setCurrentCell(row - 1, 1);
    table_->resizeRowsToContents();
}

// Only the first line break counts: "A\nB\nC" becomes "A" and "B\nC" (each trimmed), and text with
// no break is left alone. The new row copies the original label, and the cursor lands on its label
// cell for renaming.
void SplitPreviewDialog::splitAtParagraph(int row) {
    if (row < 0 || row >= table_->rowCount())
        return;
    const QString text = table_->item(row, 1)->text();
    const qsizetype at = text.indexOf('\n');
    if (at < 0)
        return;
    table_->item(row, 1)->setText(text.left(at).trimmed());
    table_->insertRow(row + 1);
    setRow(row + 1, {table_->item(row, 0)->text(), text.mid(at + 1).trimmed()});
    table_->setCurrentCell(row + 1, 0);
    table_->resizeRowsToContents();
}

// Out-of-range rows are ignored, so a stale index cannot remove the wrong row.
void SplitPreviewDialog::removeRow(int row) {
    if (row >= 0 && row < table_->rowCount())
        table_->removeRow(row);
}

// items() is read before return, while the stack dialog still exists.
std::optional<std::vector<report::SplitQuestion>>
previewSplit(const std::vector<report::SplitQuestion>& items, QWidget* parent) {
    SplitPreviewDialog dialog(items, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.items();
}

std::optional<QString> askPastedQuestions(QWidget* parent) {
    PasteQuestionsDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

} // namespace app
