/*
 * Implements the register window that holds the lawyer and technical-assistant lists. The
 * constructor fills two plain-text fields from the general row, and any edit sets unstored_.
 * store() writes both fields through saveRegister and clears the flag only on success. Closing
 * always stores and reports a failure; the destructor stores again only while edits remain
 * unstored.
 */
#include "utilities/register_window.h"

#include "forms/dialogs.h"
#include "forms/placed_window.h"
#include "utilities/general_row.h"
#include "utilities/single_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace utilities {

namespace {

// No wrapping and both scroll bars always on keep one entry per line as it was typed. Tab moves
// the focus instead of inserting a tab character.
QPlainTextEdit* listField(QWidget* parent, const QString& name, const QString& text) {
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(name);
    field->setPlainText(text);
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setTabChangesFocus(true);
    return field;
}

// The buddy lets the caption's & shortcut focus its field; for example, "&ADVOGADOS:" gives Alt+A.
QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

RegisterWindow::RegisterWindow(store::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , session_(session) {
    setObjectName("CADASTRO");
    setWindowTitle(QStringLiteral("CADASTRO DE ADVOGADOS E ASSISTENTES TÉCNICOS"));
    // Without an open database the fields start empty, and store() later succeeds without writing
    // anything.
    const Register stored = session_.database ? readRegister(*session_.database) : Register{};

    auto* note = new QLabel(
        QStringLiteral("Nos campos abaixo, aconselha-se deixar cadastrados os nomes e dados dos "
                       "Advogados e Assistentes Técnicos mais utilizados nas perícias. Fazendo "
                       "isso, para adicionar o nome de um Advogado ou Assistente Técnico em uma "
                       "determinada perícia, basta copiar da caixa de texto abaixo o nome desejado "
                       "e colar no local apropriado da perícia."),
        this);
    note->setWordWrap(true);
    lawyers_ = listField(this, "Text1", stored.lawyers);
    assistants_ = listField(this, "Text2", stored.assistants);
    for (auto* field : {lawyers_, assistants_})
        connect(field, &QPlainTextEdit::textChanged, this, [this] { unstored_ = true; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addSpacing(6);
    layout->addWidget(caption(this, QStringLiteral("&ADVOGADOS:"), lawyers_));
    layout->addWidget(lawyers_, 1);
    layout->addWidget(caption(this, QStringLiteral("A&SSISTENTES TÉCNICOS:"), assistants_));
    layout->addWidget(assistants_, 1);
    resize(720, 580);
    forms::setUpSecondaryWindow(this, parent);
}

RegisterWindow::~RegisterWindow() {
    // The program may end with the register still open.
    if (unstored_)
        storeAndReport();
}

store::Status RegisterWindow::store() {
    // With no database there is nothing to write. This counts as success, so closing shows no
    // error.
    if (!session_.database)
        return store::success();
    store::Status s =
        saveRegister(*session_.database, {lawyers_->toPlainText(), assistants_->toPlainText()});
    // On failure the flag stays set, so the destructor tries once more.
    if (s)
        unstored_ = false;
    return s;
}

void RegisterWindow::storeAndReport() {
    if (store::Status s = store(); !s)
        forms::Dialogs::instance().message(
            QStringLiteral("Não foi possível gravar o cadastro.\n%1").arg(s.error().message));
}

void RegisterWindow::closeEvent(QCloseEvent* event) {
    storeAndReport();
    event->accept();
}

RegisterWindow* showRegisterWindow(store::Session& session, QWidget* parent) {
    return showSingleWindow<RegisterWindow>(session, parent);
}

} // namespace utilities
