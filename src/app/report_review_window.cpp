#include "app/report_review_window.h"

#include "app/case_name.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

namespace app {

namespace {

QString effectOf(const report::UnansweredQuestion& q) {
    return q.printsAffirmative ? QStringLiteral("sem resposta: o laudo afirmará que sim")
                               : QStringLiteral("sem resposta: ficará em branco no laudo");
}

QString linkOf(const report::UnansweredQuestion& q) {
    return (q.onScheduling ? QStringLiteral("agendamento:") : QStringLiteral("capitulo:")) +
           QString::number(q.chapter);
}

} // namespace

const QString reviewNoCaseText =
    QStringLiteral("Nenhuma perícia está aberta. Abra uma perícia para revisar o seu laudo.");

QString reviewSummary(std::size_t count) {
    if (count == 0)
        return QStringLiteral("Todas as perguntas conferidas estão respondidas.");
    return (count == 1 ? QStringLiteral("1 pergunta sem resposta.")
                       : QStringLiteral("%1 perguntas sem resposta.").arg(count)) +
           QStringLiteral(" Clique numa delas para abrir o capítulo. O laudo pode ser gerado "
                          "mesmo assim.");
}

QString missingPhotosSummary(std::size_t count) {
    if (count == 0)
        return {};
    return count == 1 ? QStringLiteral(" 1 foto não foi encontrada.")
                      : QStringLiteral(" %1 fotos não foram encontradas.").arg(count);
}

QString reviewOfferQuestion(std::size_t count) {
    return (count == 1 ? QStringLiteral("Há 1 pergunta sem resposta")
                       : QStringLiteral("Há %1 perguntas sem resposta").arg(count)) +
           QStringLiteral(" que sairão em branco (ou afirmadas sem que alguém tenha escolhido) "
                          "no laudo.\nDeseja revisá-las antes de gerar o laudo?");
}

ReportReviewWindow::ReportReviewWindow(Hooks hooks, QWidget* parent)
    : QDialog(parent)
    , hooks_(std::move(hooks)) {
    setObjectName("REVISAR");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName("lblResumo");
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    list_ = new QLabel(this);
    list_->setObjectName("lstPendentes");
    list_->setTextFormat(Qt::RichText);
    list_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    list_->setWordWrap(true);
    list_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(list_, &QLabel::linkActivated, this, &ReportReviewWindow::openLink);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list_);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    reread_ = buttons->addButton(QStringLiteral("Atualizar"), QDialogButtonBox::ActionRole);
    reread_->setObjectName("cmdAtualizar");
    generate_ = buttons->addButton(QStringLiteral("Gerar laudo"), QDialogButtonBox::AcceptRole);
    generate_->setObjectName("cmdGerar");
    QPushButton* close = buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    close->setObjectName("cmdFechar");
    connect(reread_, &QPushButton::clicked, this, &ReportReviewWindow::refresh);
    connect(generate_, &QPushButton::clicked, this, [this] {
        hide();
        if (hooks_.generate)
            hooks_.generate();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(620, 640);
    refresh();
}

void ReportReviewWindow::refresh() {
    const QString name = hooks_.caseName ? oneLine(hooks_.caseName()) : QString();
    const bool open = !hooks_.caseName || !name.isEmpty();
    setWindowTitle(name.isEmpty() ? QStringLiteral("REVISAR O LAUDO")
                                  : QStringLiteral("REVISAR O LAUDO — ") + name);
    questions_ = open && hooks_.read ? hooks_.read() : std::vector<report::UnansweredQuestion>{};
    photos_ = open && hooks_.missingPhotos ? hooks_.missingPhotos()
                                           : std::vector<document::MissingPhoto>{};
    summary_->setText(open ? reviewSummary(questions_.size()) + missingPhotosSummary(photos_.size())
                           : reviewNoCaseText);
    reread_->setEnabled(open);
    generate_->setEnabled(open);
    QString html;
    if (!photos_.empty()) {
        html += QStringLiteral("<p style=\"margin-top:10px\"><b>Fotos não encontradas</b></p><ul>");
        for (const document::MissingPhoto& photo : photos_)
            html += QStringLiteral("<li>'%1' em %2 — ficará fora do laudo</li>")
                        .arg(photo.title.toHtmlEscaped(),
                             QDir::toNativeSeparators(photo.path).toHtmlEscaped());
        html += QStringLiteral("</ul>");
    }
    int chapter = 0;
    for (const report::UnansweredQuestion& q : questions_) {
        if (q.chapter != chapter) {
            if (chapter != 0)
                html += QStringLiteral("</ul>");
            chapter = q.chapter;
            html += QStringLiteral("<p style=\"margin-top:10px\"><b>%1</b></p><ul>")
                        .arg(report::chapterTitle(chapter).toHtmlEscaped());
        }
        const QString where = q.onScheduling ? QStringLiteral(" (no agendamento)") : QString();
        html += QStringLiteral("<li><a href=\"%1\">%2</a>%3 — %4</li>")
                    .arg(linkOf(q), q.question.toHtmlEscaped(), where, effectOf(q));
    }
    if (chapter != 0)
        html += QStringLiteral("</ul>");
    list_->setText(html);
}

void ReportReviewWindow::openLink(const QString& link) {
    const int colon = link.indexOf(':');
    const int chapter = link.mid(colon + 1).toInt();
    if (link.startsWith(QLatin1String("agendamento:"))) {
        if (hooks_.openScheduling)
            hooks_.openScheduling();
    } else if (hooks_.openChapter) {
        hooks_.openChapter(chapter);
    }
}

QString ReportReviewWindow::listText() const {
    QTextDocument doc;
    doc.setHtml(list_->text());
    return doc.toPlainText();
}

} // namespace app
