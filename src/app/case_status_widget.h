#pragma once

#include <QObject>
#include <QTime>

#include <functional>

class QLabel;
class QMainWindow;

namespace forms {
class Form;
}

namespace app {

// Tells the user where they are and what was stored: the main window's title
// names the open case (see window_title.h), and its status bar shows
// "Salvo às hh:mm" after each save and a marker while any window of the case
// holds edits not yet stored.
class CaseStatusWidget : public QObject {
    Q_OBJECT
public:
    struct Case {
        std::function<bool()> open;        // a case is open
        std::function<QString()> claimant; // its key
        std::function<QString()> processNumber;
        std::function<bool()> unsaved; // any window of the case holds edits not yet stored
    };
    CaseStatusWidget(QMainWindow& window, forms::Form& form, Case current);
    ~CaseStatusWidget() override;

    // The title again (a case opened or left, a process number changed).
    void refreshTitle();
    // A case was opened or created: no save to tell of yet, no edits.
    void caseShown();
    // The open case was stored at `at`.
    void saved(QTime at = QTime::currentTime());
    // The case was stored at `at` but another of its screens was not (the
    // user was told why): no "Salvo às" that would say all is stored.
    void savedInPart(QTime at = QTime::currentTime());
    // The marker follows the form's modified state and the other windows'.
    void refreshMarker();
    // Nothing can be stored, for `reason`: the title says "somente leitura",
    // the status bar says why, and the unsaved marker never shows.
    void setReadOnly(const QString& reason);

    QString savedText() const;
    bool markerShown() const;

    static const QString unsavedMarker;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& window_;
    forms::Form& form_;
    Case case_;
    int observer_ = 0;
    QLabel* marker_;
    QLabel* saved_;
    QString readOnly_; // why nothing can be stored; empty when it can
};

} // namespace app
