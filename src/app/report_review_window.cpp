#include "app/report_review_window.h"

#include "app/case_name.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace app {

namespace {

// Beside `main`, on the side with more room on its screen; over its right
// edge when neither side has room.
QPoint besideOf(const QWidget* main, QSize size) {
    const QRect frame = main->frameGeometry();
    const QScreen* screen = main->screen();
    const QRect room = screen ? screen->availableGeometry() : frame;
    const int right = room.right() - frame.right(), left = frame.left() - room.left();
    int x = right >= size.width() ? frame.right() + 1
            : left >= size.width() ? frame.left() - size.width()
                                   : room.right() - size.width();
    return {std::max(room.left(), x), std::max(room.top(), frame.top())};
}

} // namespace

const QString reviewNoCaseText =
    QStringLiteral("Nenhuma perícia está aberta. Abra uma perícia para revisar o seu laudo.");

QString reviewSummary(std::size_t count) {
    if (count == 0)
        return QStringLiteral("Nada a revisar: todas as perguntas estão respondidas, os exames "
                              "preenchidos e não há textos provisórios.");
    return (count == 1 ? QStringLiteral("1 item a revisar.")
                       : QStringLiteral("%1 itens a revisar.").arg(count)) +
           QStringLiteral(" Clique num deles para abrir a página e o campo. O laudo pode ser "
                          "gerado mesmo assim.");
}

QString missingPhotosSummary(std::size_t count) {
    if (count == 0)
        return {};
    return count == 1 ? QStringLiteral(" 1 foto não foi encontrada.")
                      : QStringLiteral(" %1 fotos não foram encontradas.").arg(count);
}

QString reviewOfferQuestion(std::size_t count) {
    return (count == 1 ? QStringLiteral("Há 1 item a revisar")
                       : QStringLiteral("Há %1 itens a revisar").arg(count)) +
           QStringLiteral(" (perguntas sem resposta, partes do exame sem escolha, textos "
                          "provisórios) que sairão incompletos no laudo.\nDeseja revisá-los "
                          "antes de gerar o laudo?");
}

ReportReviewWindow::ReportReviewWindow(Hooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Window)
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
    questions_ = open && hooks_.read ? hooks_.read() : std::vector<ReviewLine>{};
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
    QString group;
    int n = 0;
    for (const ReviewLine& line : questions_) {
        if (line.group != group) {
            if (!group.isEmpty())
                html += QStringLiteral("</ul>");
            group = line.group;
            html += QStringLiteral("<p style=\"margin-top:10px\"><b>%1</b></p><ul>")
                        .arg(group.toHtmlEscaped());
        }
        html += QStringLiteral("<li><a href=\"linha:%1\">%2</a> — %3</li>")
                    .arg(n++)
                    .arg(line.item.toHtmlEscaped(), line.missing.toHtmlEscaped());
    }
    if (!group.isEmpty())
        html += QStringLiteral("</ul>");
    list_->setText(html);
}

void ReportReviewWindow::openLink(const QString& link) {
    bool ok = false;
    const int n = link.section(':', 1).toInt(&ok);
    if (ok && n >= 0 && n < int(questions_.size()) && hooks_.open)
        hooks_.open(questions_[size_t(n)].target);
}

void ReportReviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window with a parent is kept above it: this one stays a neighbour.
    if (QWindow* w = windowHandle())
        w->setTransientParent(nullptr);
    if (!placed_ && parentWidget()) {
        placed_ = true;
        move(besideOf(parentWidget()->window(), frameGeometry().size()));
    }
}

QString ReportReviewWindow::listText() const {
    QTextDocument doc;
    doc.setHtml(list_->text());
    return doc.toPlainText();
}

} // namespace app
