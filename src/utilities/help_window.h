#pragma once

#include "store/session.h"

#include <QWidget>

class QRadioButton;
class QStackedWidget;
class QPlainTextEdit;

namespace utilities {

// AJUDA, the read-only help: the main window's buttons and frequent questions.
//
//   HelpWindow(store::Session& session, QWidget* parent = nullptr)
//
// A separate, non-modal window (Qt::Window) that opens on the "Tela
// Principal" page. The session gives the database file named in the back-up
// answer. The main window opens it with showHelpWindow(), which keeps one.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(store::Session& session, QWidget* parent = nullptr);

    QRadioButton* mainPageOption() const { return mainOption_; }       // `Option1`
    QRadioButton* questionsOption() const { return questionsOption_; } // `Option3`
    QWidget* currentPage() const;
    QPlainTextEdit* questions() const { return questions_; }

private:
    QWidget* buildButtonsPage();
    QWidget* buildQuestionsPage(const QString& databaseFile);

    QRadioButton* mainOption_;
    QRadioButton* questionsOption_;
    QStackedWidget* pages_;
    QPlainTextEdit* questions_ = nullptr;
};

// The picture of a main-window button, drawn by the current style.
QPixmap buttonPicture(const QString& caption);

// Shows the help, not modal: raises the open one or opens a new one.
HelpWindow* showHelpWindow(store::Session& session, QWidget* parent);

} // namespace utilities
