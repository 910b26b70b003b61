/*
 * Shows up to three earlier answers to similar questions, each with a button that emits the chosen
 * answer text. The constructor builds the label/button rows and a "none" label once. setFound then
 * fills, shows or hides those rows, and use maps a button's row index back to found_.
 */
#include "app/chapters/earlier_answers_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

// The constructor creates exactly this many rows, and setFound keeps at most this many entries.
constexpr int shownCount = 3;

// Collapses whitespace, then cuts to at most length characters including the ellipsis. For
// example, length 110 keeps the first 109 characters, trimmed, plus "…".
QString shortened(const QString& text, int length) {
    const QString s = text.simplified();
    return s.size() > length ? s.left(length - 1).trimmed() + "…" : s;
}

} // namespace

EarlierAnswersWidget::EarlierAnswersWidget(QWidget* parent)
    : QGroupBox(QStringLiteral("Respostas anteriores"), parent) {
    setObjectName("grpRespostasAnteriores");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    none_ = new QLabel(QStringLiteral("Nenhum quesito parecido em outras perícias."), this);
    none_->setObjectName("lblSemAnteriores");
    layout->addWidget(none_);
    for (int i = 0; i < shownCount; ++i) {
        auto* row = new QHBoxLayout;
        auto* text = new QLabel(this);
        text->setObjectName(QStringLiteral("lblAnterior%1").arg(i));
        text->setWordWrap(true);
        text->setTextFormat(Qt::RichText);
        auto* use = new QPushButton(QStringLiteral("Usar esta resposta"), this);
        use->setObjectName(QStringLiteral("cmdUsarResposta%1").arg(i));
        // Each button captures its row index, so row i emits found_[i].
        connect(use, &QPushButton::clicked, this, [this, i] { this->use(i); });
        row->addWidget(text, 1);
        row->addWidget(use, 0, Qt::AlignTop);
        layout->addLayout(row);
        texts_.push_back(text);
        buttons_.push_back(use);
    }
    // Starting with an empty list shows the "none" label and hides every row.
    setFound({});
}

void EarlierAnswersWidget::setFound(const std::vector<store::SimilarQuestion>& found) {
    found_.clear();
    // Skips entries whose answer is blank and keeps the first three others in the given order, so
    // later matches fill in for skipped ones.
    for (const auto& s : found)
        if (!s.question.resposta.trimmed().isEmpty() && int(found_.size()) < shownCount)
            found_.push_back(s);
    none_->setVisible(found_.empty());
    for (int i = 0; i < shownCount; ++i) {
        const bool here = i < int(found_.size());
        texts_[size_t(i)]->setVisible(here);
        buttons_[size_t(i)]->setVisible(here);
        if (!here)
            continue;
        const store::SimilarQuestion& s = found_[size_t(i)];
        // Each inserted text is HTML-escaped because the label renders rich text. The tooltip
        // keeps the full, unshortened answer.
        texts_[size_t(i)]->setText(
            QStringLiteral("<b>%1</b> — Quesito %2 %3: %4<br><i>%5</i>")
                .arg(s.reclamante.toHtmlEscaped(), s.question.rotulo.toHtmlEscaped(),
                     store::partyOfWhom(store::Party(s.question.parte)),
                     shortened(s.question.pergunta, 110).toHtmlEscaped(),
                     shortened(s.question.resposta, 160).toHtmlEscaped()));
        texts_[size_t(i)]->setToolTip(s.question.resposta);
    }
}

void EarlierAnswersWidget::use(int index) {
    // Ignores indexes past the current entries, since found_ may hold fewer than three.
    if (index >= 0 && index < int(found_.size()))
        emit answerChosen(found_[size_t(index)].question.resposta);
}

} // namespace app
