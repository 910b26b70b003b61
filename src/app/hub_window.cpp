#include "app/hub_window.h"

#include "app/practice_actions_window.h"
#include "app/principal_screen.h"
#include "app/report_review_window.h"
#include "caselist/case_list_window.h"
#include "document/office.h"
#include "exams/exam_forms.h"
#include "exams/exam_window.h"
#include "report/case_forms.h"
#include "report/progress_window.h"
#include "report/report_generation.h"
#include "report/unanswered_questions.h"
#include "scheduling/scheduling_window.h"
#include "utilities/free_text_editor_window.h"
#include "utilities/free_texts.h"
#include "utilities/register_window.h"

namespace app {

// The scheduling screen as one of the case's dependent screens.
class Hub::SchedulingScreen : public forms::CaseScreen {
public:
    SchedulingScreen(scheduling::SchedulingHost& host, Session& session)
        : host_(host)
        , session_(session) {}
    QString name() const override { return QStringLiteral("AGENDA1"); }
    bool isLoaded() const override { return host_.isLoaded(); }
    void saveAndClose() override {
        session_.schedulingOpen = false;
        host_.saveAndClose();
    }

private:
    scheduling::SchedulingHost& host_;
    Session& session_;
};

Hub::Hub(MainWindow& window, Session& session)
    : window_(window)
    , session_(session) {
    scheduling::SchedulingHooks hooks;
    hooks.showRegister = [this] { utilities::showRegisterWindow(session_, &window_); };
    scheduling_ =
        std::make_unique<scheduling::SchedulingHost>(session.database.get(), hooks, &window_);
    schedulingScreen_ = std::make_unique<SchedulingScreen>(*scheduling_, session_);
    window_.caseScreens().add(schedulingScreen_.get());

    window_.hooks().scheduling = [this] {
        if (!window_.isCaseOpen())
            return;
        scheduling_->show(window_.caseKey());
        session_.schedulingOpen = true;
    };
    window_.hooks().caseList = [this] { showCaseList(); };
    window_.hooks().processNumber = [this]() -> std::optional<QString> {
        if (!scheduling_->isLoaded())
            return std::nullopt;
        return scheduling_->record().form().text(QStringLiteral("Text1(0)"));
    };
    window_.hooks().saveScreens = [this] {
        const bool scheduled = !scheduling_->isLoaded() || scheduling_->save();
        const bool examined = examWindows_->storeAll();
        return scheduled && examined;
    };

    examForms_ = std::make_unique<exams::ExamForms>(session.database.get(), [this] {
        return window_.isCaseOpen() ? window_.caseKey() : QString();
    });
    examWindows_ = std::make_unique<exams::ExamWindows>(*examForms_, session.programFolder,
                                                        &window_.caseScreens());
    examWindows_->setOwner(&window_);
    window_.hooks().examine = [this](const QString& screen) { examWindows_->open(screen); };
    window_.hooks().generateReport = [this] { generateReport(); };
    window_.hooks().review = [this] { showReview(); };
    window_.hooks().shownScreens = [this] { return shownScreens(); };
    installPracticeActions(window_, session_);
    // An open review follows the case: another case's questions, or none.
    connect(&window_, &MainWindow::caseChanged, this, [this] {
        if (review_ && review_->isVisible())
            review_->refresh();
    });
}

Hub::~Hub() {
    delete review_.data();
    examWindows_.reset();
    examForms_.reset();
    window_.caseScreens().remove(schedulingScreen_.get());
    // The window's own close order has stored everything by now; this covers
    // a hub torn down on its own.
    if (scheduling_->isLoaded())
        scheduling_->saveAndClose();
}

void Hub::showCaseList() {
    if (scheduling_->isLoaded())
        scheduling_->save();
    caselist::CaseListHooks hooks;
    hooks.openCaseKey = [this] { return window_.isCaseOpen() ? window_.caseKey() : QString(); };
    hooks.openCase = [this](const QString& key) { window_.openCase(key); };
    hooks.reloadWithoutCase = [this] {
        // The open case is gone: its screens find no row to store into, and
        // the main record must not be written back.
        session_.skipSaveOnClose = true;
        window_.leaveCase();
        session_.skipSaveOnClose = false;
    };
    caselist::CaseListWindow list(session_.database.get(), hooks, &window_);
    list.exec();
}

std::unique_ptr<report::CaseFormsFrom> Hub::caseForms() {
    // The free-text editor's texts as it shows them when it is loaded, else as stored.
    auto freeText = [this](const QString& name) {
        const bool activities = name == QLatin1String("ATIVIDADES");
        if (utilities::FreeTextEditorWindow* editor = window_.freeTextEditor())
            return editor->text(activities ? utilities::FreeText::Activities
                                           : utilities::FreeText::Complaints);
        if (!session_.database)
            return QString();
        const utilities::FreeTexts texts =
            utilities::loadFreeTexts(*session_.database, window_.caseKey());
        return activities ? texts.activities : texts.complaints;
    };
    return std::make_unique<report::CaseFormsFrom>(
        [this]() -> const forms::Form& { return window_.form(); },
        [this]() -> const forms::Form& {
            session_.schedulingOpen = true;
            return scheduling_->ensureLoaded(window_.caseKey());
        },
        freeText, *examForms_);
}

QString Hub::generateReport(bool offer) {
    const std::unique_ptr<report::CaseFormsFrom> formsOfCase = caseForms();
    report::CaseForms& forms = *formsOfCase;
    report::ReportSources sources{forms, report::reportFontOf(session_.database.get()),
                                  session_.programFolder, document::office::program()};
    report::ReportCommand command;
    command.caseOpen = [this] { return window_.isCaseOpen(); };
    command.showScientificBasis = [this] { window_.form().choose(QStringLiteral("Option33")); };
    if (offer)
        command.review = [this] { return offerReview(); };
    return report::generateReportWithProgress(command, sources, &window_);
}

bool Hub::offerReview() {
    const std::size_t count = report::unansweredQuestions(*caseForms()).size();
    if (count == 0)
        return true;
    switch (forms::Dialogs::instance().question(reviewOfferQuestion(count),
                                                QStringLiteral("Atenção"), true)) {
    case forms::Dialogs::Answer::Yes:
        showReview();
        return false;
    case forms::Dialogs::Answer::No:
        return true;
    case forms::Dialogs::Answer::Cancel:
        break;
    }
    return false;
}

ReportReviewWindow* Hub::showReview() {
    if (!window_.isCaseOpen()) {
        forms::Dialogs::instance().message(
            QStringLiteral("Para revisar um laudo, por favor, abra uma perícia."));
        return nullptr;
    }
    if (!review_) {
        ReportReviewWindow::Hooks hooks;
        hooks.caseName = [this] { return window_.isCaseOpen() ? window_.caseKey() : QString(); };
        hooks.read = [this] {
            if (!window_.isCaseOpen())
                return std::vector<report::UnansweredQuestion>{};
            return report::unansweredQuestions(*caseForms());
        };
        hooks.openChapter = [this](int chapter) {
            if (chapter < 1 || chapter > int(std::size(chapterOptions)) || !window_.isCaseOpen())
                return;
            window_.form().choose(QString::fromLatin1(chapterOptions[chapter - 1].option));
            window_.raise();
            window_.activateWindow();
        };
        hooks.openScheduling = [this] {
            if (window_.hooks().scheduling)
                window_.hooks().scheduling();
        };
        hooks.generate = [this] { generateReport(false); };
        review_ = new ReportReviewWindow(std::move(hooks), &window_);
    } else {
        review_->refresh();
    }
    review_->show();
    review_->raise();
    return review_;
}

QStringList Hub::shownScreens() const {
    QStringList shown;
    if (scheduling_->window() && scheduling_->window()->isVisible())
        shown << QStringLiteral("AGENDA1");
    for (const QString& screen : forms::CaseScreens::closeOrder())
        if (exams::ExamWindow* w = examWindows_->window(screen); w && w->isVisible())
            shown << screen;
    return shown;
}

} // namespace app
