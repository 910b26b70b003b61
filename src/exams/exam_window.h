#pragma once

#include "exams/exam_forms.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace forms {
class CaseScreens;
class FormView;
} // namespace forms

namespace exams {

struct ExamScreen;
struct Module;

// One examination screen: the page selector on top, the chosen page below,
// pictures beside their controls; a view over a Form of ExamForms.
class ExamWindow : public QWidget {
    Q_OBJECT
public:
    ExamWindow(const Module& module, forms::Form& form, const QString& programFolder,
               QWidget* parent = nullptr);
    ~ExamWindow() override;

    forms::FormView& view() { return *view_; }
    forms::Form& form() { return form_; }
    // Lets go of the Form before it is dropped.
    void detach();

    // Shows the picture of a movement box and hides the other movement
    // pictures; an empty name hides them all (what pointing does).
    void pointAt(const QString& control);

    std::function<void()> closing; // the user closes the window

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPictures(const QString& programFolder);
    void watchPointer();

    const ExamScreen& exam_;
    forms::Form& form_;
    forms::FormView* view_ = nullptr;
    std::map<QObject*, QString> pointed_; // widget -> movement box ("" hides all)
};

// The examination windows of the open case, over its ExamForms. The main
// window calls `open("OMBROS")` from the "EXAMINAR" buttons and gives its
// dependent screens (`caseScreens`), so that leaving the case or closing the
// program saves every loaded module first.
class ExamWindows : public QObject {
    Q_OBJECT
public:
    ExamWindows(ExamForms& forms, QString programFolder, forms::CaseScreens* caseScreens = nullptr,
                QObject* parent = nullptr);
    ~ExamWindows() override;

    // Shows the module's window, not modal, over the owner (raised when it is open
    // already); its Form is loaded first when it is not. Null for a module
    // without a screen.
    ExamWindow* open(const QString& screen);
    ExamWindow* window(const QString& screen) const;
    // The window the examination windows belong to and open over (the main window).
    void setOwner(QWidget* owner) { owner_ = owner; }

    // Saves and closes one module (window or not) or all of them. A failed
    // write is told to the user.
    void close(int check);
    void closeAll();
    // Stores every loaded module now, its window staying up (Ctrl+S). A
    // failed write is told to the user; false then.
    bool storeAll();

private:
    // Tells the user of a failed write; false then.
    bool report(const store::Status& status, const QString& screen);

    ExamForms& forms_;
    QString programFolder_;
    forms::CaseScreens* caseScreens_;
    QPointer<QWidget> owner_;
    std::map<int, QPointer<ExamWindow>> windows_;
    class Dependent;
    std::vector<std::unique_ptr<Dependent>> dependents_;
};

} // namespace exams
