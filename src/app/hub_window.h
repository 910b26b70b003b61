#pragma once

#include "app/main_window.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace exams {
class ExamForms;
class ExamWindows;
} // namespace exams
namespace scheduling {
class SchedulingHost;
}
namespace report {
class CaseFormsFrom;
}

namespace app {

class CasePhotoStore;
class ReportReviewWindow;
struct ReviewTarget;

// Connects the main window to the windows of other modules that it opens:
// the scheduling screen and the examination screens (dependent screens of the
// case), the case list and the report. Must be destroyed before the main window.
class Hub : public QObject {
    Q_OBJECT
public:
    Hub(MainWindow& window, Session& session);
    ~Hub() override;

    scheduling::SchedulingHost& scheduling() { return *scheduling_; }
    exams::ExamForms& examForms() { return *examForms_; }
    exams::ExamWindows& examWindows() { return *examWindows_; }

    // "LISTA DE PERÍCIAS": stores a loaded scheduling screen first, then shows
    // the list, modal.
    void showCaseList();
    // "GERAR LAUDO": the report of the open case, read from its screens
    // (those not open are loaded hidden and stay loaded). The path written or "".
    QString generateReport(bool offerReview = true);
    // "REVISAR": the questions the report would print unanswered, each
    // opening its chapter (not modal; raised when it is up already).
    ReportReviewWindow* showReview();
    // "Incorporar fotos ao caso": stores the open case (so the paths are
    // those shown), then keeps every photo its rows name inside the database.
    void embedPhotos();

private:
    class SchedulingScreen;

    // The open case's screens as the report reads them.
    std::unique_ptr<report::CaseFormsFrom> caseForms();
    // Before the save dialog: offers the review when questions are
    // unanswered. False when the user chose to review (or cancelled).
    bool offerReview();
    void openReviewTarget(const ReviewTarget& target);
    QStringList shownScreens() const;

    MainWindow& window_;
    Session& session_;
    std::unique_ptr<scheduling::SchedulingHost> scheduling_;
    std::unique_ptr<SchedulingScreen> schedulingScreen_;
    std::unique_ptr<exams::ExamForms> examForms_;
    std::unique_ptr<exams::ExamWindows> examWindows_;
    QPointer<ReportReviewWindow> review_;
    std::unique_ptr<CasePhotoStore> photoStore_;
};

} // namespace app
