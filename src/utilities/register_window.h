#pragma once

#include "store/session.h"

#include <QWidget>

class QPlainTextEdit;

namespace utilities {

// CADASTRO, the register of the lawyers and technical assistants the expert
// meets most, kept in the general row of `Geral` for copying into cases.
//
//   RegisterWindow(store::Session& session, QWidget* parent = nullptr)
//
// A separate, non-modal window (Qt::Window) that loads the register when
// constructed and stores it whenever it closes, and on destruction when it
// holds edits not yet stored; a failed store is reported through
// forms::Dialogs. The main window and the scheduling screen open it
// with showRegisterWindow(), which keeps one window for both.
class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    explicit RegisterWindow(store::Session& session, QWidget* parent = nullptr);
    ~RegisterWindow() override;

    QPlainTextEdit* lawyers() const { return lawyers_; }       // `Text1`
    QPlainTextEdit* assistants() const { return assistants_; } // `Text2`
    store::Status store();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void storeAndReport();

    store::Session& session_;
    QPlainTextEdit* lawyers_;
    QPlainTextEdit* assistants_;
    bool unstored_ = false; // edits since the last store
};

// Shows the register, not modal: raises the open one, or opens a new one that
// is deleted when it closes.
RegisterWindow* showRegisterWindow(store::Session& session, QWidget* parent);

} // namespace utilities
