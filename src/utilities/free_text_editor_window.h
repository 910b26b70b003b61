#pragma once

#include "store/session.h"
#include "utilities/free_texts.h"

#include <QDialog>

class QAction;
class QPlainTextEdit;

namespace utilities {

// MEMOLIVRE, the editor of the two long texts of chapter 6.
//
//   FreeTextEditorWindow(store::Session& session, const QString& caseKey,
//                        FreeText shown, QWidget* parent = nullptr)
//
// The constructor loads both texts of the case `caseKey` (the key in the main
// window's `campo(1)`) and shows the field `shown`: FreeText::Activities
// ("ATIVIDADES LABORAIS", caption "ATIVIDADES") or FreeText::Complaints
// ("QUEIXAS RELATADAS", caption "REFERIDO"). Show it with exec(); call
// showText() to switch fields on a window already loaded. Constructed and
// never shown, it serves the report: text() reads either field.
//
// Every closing stores both texts into the case: "Fechar", the close box,
// Esc, and close() called by the main window when it closes or changes case,
// whether or not the window is visible. Destroying it with edits not yet
// stored stores them as well. A failed store is reported through
// forms::Dialogs.
class FreeTextEditorWindow : public QDialog {
    Q_OBJECT
public:
    FreeTextEditorWindow(store::Session& session, const QString& caseKey, FreeText shown,
                         QWidget* parent = nullptr);
    ~FreeTextEditorWindow() override;

    void showText(FreeText which);
    FreeText shownText() const { return shown_; }
    QString text(FreeText which) const;
    FreeTexts texts() const;
    QPlainTextEdit* field(FreeText which) const;
    QAction* action(const QString& name) const; // by object name, e.g. "Colar"

    // Stores both texts now; success when there is nothing to store.
    store::Status store();
    // Whether the texts changed since they were loaded or stored.
    bool isModified() const { return unstored_; }
    const QString& caseKey() const { return caseKey_; }
    std::function<void()> edited; // the user changed a text
    std::function<void()> stored; // both texts were written

    // The menu commands, acting on the visible field.
    void undo(); // "Desfazer", Ctrl+Z
    void redo(); // "Refazer", Ctrl+Y
    void copySelection();
    void cutSelection();
    void paste();
    void selectAll();
    void toUpperCase();
    void toLowerCase();

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* makeField(const QString& name, const QString& text);
    void buildMenus();
    QPlainTextEdit* visibleField() const;
    void replaceSelection(const std::function<QString(const QString&)>& change);
    void storeAndReport();

    store::Session& session_;
    QString caseKey_;
    FreeText shown_;
    QPlainTextEdit* activities_;
    QPlainTextEdit* complaints_;
    bool unstored_ = false; // edits since the last store
};

} // namespace utilities
