/*
 * A dialog holding both free texts of a case in two plain-text fields, with only the one named by
 * shown_ visible. Every menu command acts on visibleField(). An edit in either field sets
 * unstored_ and calls edited. store() writes both texts, clears the flag and calls stored. done(),
 * closeEvent() on a hidden window, and the destructor when edits are pending all store through
 * storeAndReport(). The event filter hands the clipboard, select-all, undo and redo keys to the
 * menu shortcuts.
 */
#include "utilities/free_text_editor_window.h"

#include "forms/dialogs.h"
#include "forms/placed_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace utilities {

namespace {

// Any value other than Activities gets the complaints caption.
QString captionFor(FreeText which) {
    // As the buttons that open it read.
    return which == FreeText::Activities ? QStringLiteral("ATIVIDADES LABORAIS")
                                         : QStringLiteral("QUEIXAS RELATADAS");
}

// The selection is taken as plain text, so no formatting reaches the clipboard.
QString selectedPlainText(const QPlainTextEdit* field) {
    return field->textCursor().selection().toPlainText();
}

} // namespace

FreeTextEditorWindow::FreeTextEditorWindow(store::Session& session, const QString& caseKey,
                                           FreeText shown, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , caseKey_(caseKey)
    , shown_(shown) {
    setObjectName("MEMOLIVRE");
    setModal(true);
    // Without a database both fields start from defaultFreeTexts().
    const FreeTexts loaded =
        session_.database ? loadFreeTexts(*session_.database, caseKey_) : defaultFreeTexts();

    auto* layout = new QVBoxLayout(this);
    // Both fields are always created, so text() and texts() work whichever one is visible.
    activities_ = makeField("ATIVIDADES", loaded.activities);
    complaints_ = makeField("REFERIU", loaded.complaints);
    layout->addWidget(activities_);
    layout->addWidget(complaints_);
    buildMenus();
    resize(820, 600);
    forms::setUpSecondaryWindow(this, parent);
    // Last, once the menus and placement are set up, since it sets the caption and focus.
    showText(shown);
}

FreeTextEditorWindow::~FreeTextEditorWindow() {
    // Only pending edits are stored; a failure is still reported through a message.
    if (unstored_)
        storeAndReport();
}

QPlainTextEdit* FreeTextEditorWindow::makeField(const QString& name, const QString& text) {
    auto* field = new QPlainTextEdit(this);
    field->setObjectName(name);
    field->setPlainText(text);
    field->setToolTip(QStringLiteral("Digitação livre."));
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setTabChangesFocus(true);
    // The selection stays marked while the menus are used.
    QPalette palette = field->palette();
    // Inactive colours copy the active ones, so the selection stays visible while focus is in the
    // menu bar.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    field->setPalette(palette);
    field->installEventFilter(this);
    // Connected after setPlainText, so loading the text does not mark the window unstored.
    connect(field, &QPlainTextEdit::textChanged, this, [this] {
        unstored_ = true;
        if (edited)
            edited();
    });
    return field;
}

void FreeTextEditorWindow::buildMenus() {
    auto* bar = new QMenuBar(this);
    // The menu bar needs the QVBoxLayout, so buildMenus must run after the constructor creates it.
    layout()->setMenuBar(bar);

    struct Item {
        const char* menu;
        const char* name;  // object name: the item's caption
        const char* label; // with its accelerator
        QKeySequence keys;
        void (FreeTextEditorWindow::*run)();
    };
    // Fechar is the only item with no member function; it is wired to close().
    const Item items[] = {
        {"&Arquivo", "Fechar", "&Fechar", QKeySequence(), nullptr},
        {"&Editar", "Desfazer", "&Desfazer", QKeySequence("Ctrl+Z"), &FreeTextEditorWindow::undo},
        {"&Editar", "Refazer", "Re&fazer", QKeySequence("Ctrl+Y"), &FreeTextEditorWindow::redo},
        {"&Editar", "Copiar", "&Copiar", QKeySequence::Copy, &FreeTextEditorWindow::copySelection},
        {"&Editar", "Recortar", "&Recortar", QKeySequence::Cut,
         &FreeTextEditorWindow::cutSelection},
        {"&Editar", "Colar", "C&olar", QKeySequence::Paste, &FreeTextEditorWindow::paste},
        {"&Editar", "Selecionar Tudo", "&Selecionar Tudo", QKeySequence::SelectAll,
         &FreeTextEditorWindow::selectAll},
        {"F&ormatar", "Maiúsculas", "&Maiúsculas", QKeySequence("Ctrl+Shift+U"),
         &FreeTextEditorWindow::toUpperCase},
        {"F&ormatar", "Minúsculas", "M&inúsculas", QKeySequence("Ctrl+Shift+L"),
         &FreeTextEditorWindow::toLowerCase},
    };
    QMap<QString, QMenu*> menus;
    for (const Item& item : items) {
        const QString title = QString::fromUtf8(item.menu);
        // The reference into the map creates each menu once, in first-use order: Arquivo, Editar,
        // Formatar.
        QMenu*& menu = menus[title];
        if (!menu)
            menu = bar->addMenu(title);
        QAction* action = menu->addAction(QString::fromUtf8(item.label));
        action->setObjectName(QString::fromUtf8(item.name));
        action->setShortcut(item.keys);
        if (item.run)
            connect(action, &QAction::triggered, this, item.run);
        else
            connect(action, &QAction::triggered, this, &QWidget::close);
    }
}

void FreeTextEditorWindow::showText(FreeText which) {
    shown_ = which;
    setWindowTitle(captionFor(which));
    activities_->setVisible(which == FreeText::Activities);
    complaints_->setVisible(which == FreeText::Complaints);
    visibleField()->setFocus();
}

void FreeTextEditorWindow::undo() {
    visibleField()->undo();
}

void FreeTextEditorWindow::redo() {
    visibleField()->redo();
}

QPlainTextEdit* FreeTextEditorWindow::field(FreeText which) const {
    return which == FreeText::Activities ? activities_ : complaints_;
}

QPlainTextEdit* FreeTextEditorWindow::visibleField() const {
    return field(shown_);
}

QString FreeTextEditorWindow::text(FreeText which) const {
    return field(which)->toPlainText();
}

FreeTexts FreeTextEditorWindow::texts() const {
    return {text(FreeText::Activities), text(FreeText::Complaints)};
}

QAction* FreeTextEditorWindow::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void FreeTextEditorWindow::copySelection() {
    QClipboard* clipboard = QApplication::clipboard();
    // With no selection the clipboard ends up holding empty text.
    clipboard->clear();
    clipboard->setText(selectedPlainText(visibleField()));
}

void FreeTextEditorWindow::cutSelection() {
    // The clipboard is filled before the text is removed; with no selection nothing is removed.
    QApplication::clipboard()->setText(selectedPlainText(visibleField()));
    visibleField()->textCursor().removeSelectedText();
}

void FreeTextEditorWindow::paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // An empty clipboard, or one without text such as a picture, shows a message and inserts
    // nothing.
    if (!data || !data->hasText()) {
        forms::Dialogs::instance().message(QStringLiteral("Formato inválido."),
                                           QStringLiteral("ZENTRAVICO"));
        return;
    }
    QTextCursor cursor = visibleField()->textCursor();
    cursor.insertText(data->text());
    // Setting the cursor back moves the caret to just after the pasted text.
    visibleField()->setTextCursor(cursor);
}

void FreeTextEditorWindow::selectAll() {
    visibleField()->selectAll();
}

void FreeTextEditorWindow::toUpperCase() {
    replaceSelection([](const QString& s) { return s.toUpper(); });
}

void FreeTextEditorWindow::toLowerCase() {
    replaceSelection([](const QString& s) { return s.toLower(); });
}

// Replaces the selection by `change` of it and marks the new text the same way.
void FreeTextEditorWindow::replaceSelection(const std::function<QString(const QString&)>& change) {
    QPlainTextEdit* field = visibleField();
    QTextCursor cursor = field->textCursor();
    if (!cursor.hasSelection())
        return;
    // The direction is read before insertText collapses the selection.
    const bool anchorFirst = cursor.anchor() < cursor.position();
    const int start = cursor.selectionStart();
    const QString replaced = change(cursor.selection().toPlainText());
    cursor.insertText(replaced);
    // Taking the length from the replacement covers case changes that alter it. A leftward
    // selection from 13 to 10 gives start 10 and end 13; the anchor is set at 13 and extended to
    // 10.
    const int end = start + int(replaced.size());
    cursor.setPosition(anchorFirst ? start : end);
    cursor.setPosition(anchorFirst ? end : start, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
}

store::Status FreeTextEditorWindow::store() {
    if (!session_.database)
        return store::success();
    store::Status s = saveFreeTexts(*session_.database, caseKey_, texts());
    // On NotFound unstored_ stays set, so the destructor tries the store again.
    if (!s && s.error().code == store::Error::Code::NotFound)
        return store::success(); // no case open: nothing to store
    if (s) {
        unstored_ = false;
        if (stored)
            stored();
    }
    return s;
}

void FreeTextEditorWindow::storeAndReport() {
    if (store::Status s = store(); !s)
        forms::Dialogs::instance().message(
            QStringLiteral("Não foi possível gravar o texto da perícia.\n%1")
                .arg(s.error().message));
}

void FreeTextEditorWindow::done(int result) {
    // Stores before QDialog::done, whatever the result, while the fields still exist.
    storeAndReport();
    QDialog::done(result);
}

void FreeTextEditorWindow::closeEvent(QCloseEvent* event) {
    // A visible dialog closes through done(); a hidden one (loaded only for
    // the report) stores here.
    if (!isVisible())
        storeAndReport();
    // Runs after the store, so a hidden window keeps its text even when closed.
    QDialog::closeEvent(event);
}

// The menu's shortcuts win over the field's own copy/cut/paste, so that
// Ctrl+V on a picture gives the same message as "Colar".
bool FreeTextEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // Ignoring ShortcutOverride, and returning true so the field never sees it, lets the matching
    // menu action's shortcut fire in place of the field's own handling.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        for (auto standard :
             {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::SelectAll})
            if (key->matches(standard)) {
                event->ignore();
                return true;
            }
        // "Desfazer" and "Refazer" too: Ctrl+Y is no redo of the field's own on every desktop.
        const QKeySequence pressed(key->keyCombination());
        if (pressed == QKeySequence(QStringLiteral("Ctrl+Z")) ||
            pressed == QKeySequence(QStringLiteral("Ctrl+Y"))) {
            event->ignore();
            return true;
        }
    }
    // All other events follow the dialog's normal handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace utilities
