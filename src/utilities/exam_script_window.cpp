/*
 * A modal dialog for the path of the examination script. The constructor fills the path field from
 * the stored path, or from findDefaultScript when nothing is stored. chooseScript replaces the
 * field's text with a picked file, and viewScript hands that text to the document viewer together
 * with open_. Every close goes through done(), which writes the field's current text back through
 * store(), whether or not it was edited.
 */
#include "utilities/exam_script_window.h"

#include "document/document_viewer.h"
#include "forms/dialogs.h"
#include "forms/placed_window.h"
#include "utilities/exam_script.h"
#include "utilities/general_row.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace utilities {

ExamScriptWindow::ExamScriptWindow(store::Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session) {
    setObjectName("ROTEIRO");
    setWindowTitle(QStringLiteral("ROTEIRO DA PERÍCIA"));
    setModal(true);

    // With no database open, the stored path is skipped and the shipped script is proposed.
    QString stored = session_.database ? readScriptPath(*session_.database) : QString();
    if (stored.isEmpty())
        stored = findDefaultScript(session_.programFolder, session_.databaseFolder);

    auto* advice = new QLabel(QStringLiteral("Antes de cada perícia, aconselha-se imprimir um "
                                             "roteiro para ser preenchido manualmente durante o "
                                             "ato pericial."),
                              this);
    advice->setWordWrap(true);
    auto* define = new QLabel(QStringLiteral("Defina o roteiro abaixo."), this);
    QFont bold = define->font();
    bold.setBold(true);
    define->setFont(bold);

    path_ = new QLineEdit(stored, this);
    path_->setObjectName("rot");
    path_->setMinimumWidth(420);
    choose_ = new QPushButton(QStringLiteral("..."), this);
    choose_->setObjectName("out1");
    choose_->setToolTip(QStringLiteral("Escolher o arquivo do roteiro"));
    // Wide enough for four dots plus a margin for the button frame.
    choose_->setFixedWidth(choose_->fontMetrics().horizontalAdvance("....") + 24);
    view_ = new QPushButton(QStringLiteral("&VISUALIZAR"), this);
    view_->setObjectName("IMPRIMEROTEIRO(0)");
    // Enter in the path field closes the window rather than opening a dialog.
    choose_->setAutoDefault(false);
    view_->setAutoDefault(false);
    connect(choose_, &QPushButton::clicked, this, &ExamScriptWindow::chooseScript);
    connect(view_, &QPushButton::clicked, this, &ExamScriptWindow::viewScript);

    auto* label = new QLabel(QStringLiteral("&Local do arquivo:"), this);
    label->setBuddy(path_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(path_, 1);
    row->addWidget(choose_);
    row->addWidget(view_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Fechar"));
    // Close maps to reject(), which still reaches done() and so still stores the path.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(advice);
    layout->addSpacing(8);
    layout->addWidget(define);
    layout->addLayout(row);
    layout->addStretch();
    layout->addWidget(buttons);
    forms::setUpSecondaryWindow(this, parent);
}

void ExamScriptWindow::chooseScript() {
    const QString current = path_->text();
    // An empty field opens the dialog in the program folder. Otherwise it opens in the folder of
    // the current path, even when that file no longer exists.
    const QString folder =
        current.isEmpty() ? session_.programFolder : QFileInfo(current).absolutePath();
    // openFile returns an empty optional on cancel, so the field keeps its text.
    if (auto chosen = forms::Dialogs::instance().openFile(QStringLiteral("ROTEIRO DA PERÍCIA"),
                                                          scriptFileFilter(), folder))
        path_->setText(*chosen);
}

void ExamScriptWindow::viewScript() {
    // The path is passed exactly as typed. open_ stays default-constructed unless
    // setDocumentOpener was called.
    document::viewDocument(path_->text(), forms::Dialogs::instance(),
                           QStringLiteral("Antes de imprimir o roteiro, primeiro defina-o na caixa "
                                          "de texto ao lado."),
                           open_);
}

store::Status ExamScriptWindow::store() {
    // Without a database nothing is written and success is returned, so closing shows no error.
    if (!session_.database)
        return store::success();
    return saveScriptPath(*session_.database, path_->text());
}

void ExamScriptWindow::done(int result) {
    // A failed store is only reported. The dialog closes anyway, so the typed path is not kept.
    if (store::Status s = store(); !s)
        forms::Dialogs::instance().message(
            QStringLiteral("Não foi possível gravar o roteiro.\n%1").arg(s.error().message));
    QDialog::done(result);
}

} // namespace utilities
