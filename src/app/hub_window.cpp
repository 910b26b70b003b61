#include "app/hub_window.h"

#include "app/autosave.h"
#include "app/case_photo_embedding.h"
#include "app/case_photo_store.h"
#include "app/practice_actions_window.h"
#include "app/principal_screen.h"
#include "app/report_review_window.h"
#include "caselist/case_list_window.h"
#include "document/office.h"
#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "exams/exam_window.h"
#include "forms/dialogs.h"
#include "forms/form_view.h"
#include "forms/reveal.h"
#include "report/case_forms.h"
#include "report/progress_window.h"
#include "report/question_answers.h"
#include "report/report_generation.h"
#include "report/stored_photos.h"
#include "report/unanswered_questions.h"
#include "forms/record.h"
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
    bool isModified() const override {
        return host_.isLoaded() && host_.record().form().isModified();
    }
    store::Status store() override {
        QString error;
        if (host_.record().save(session_.database.get(), &error))
            return store::success();
        return store::Error{store::Error::Code::Io, error};
    }
    std::vector<forms::PendingRow> pendingRows() const override {
        return {{QStringLiteral("Agenda"), host_.record().loadedKey(),
                 forms::saveRecord(host_.record().form())}};
    }
    QString caption() const override { return QStringLiteral("AGENDAMENTO"); }
    QString failureMessage(const QString& reason) const override {
        return QStringLiteral("Não foi possível gravar o agendamento: %1").arg(reason);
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
    const QString agenda = QStringLiteral("AGENDA1");
    hooks.edited = [this, agenda] { window_.saving().edited(agenda); };
    scheduling_ =
        std::make_unique<scheduling::SchedulingHost>(session.database.get(), hooks, &window_);
    scheduling_->record().onSaved = [this, agenda] { window_.saving().stored(agenda); };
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
    // Every examination screen is stored as the user works on it.
    examForms_->onLoaded = [this](int check, forms::Form& form) {
        const QString screen = exams::moduleAt(check)->screen;
        form.observe([this, &form, screen](const QString&, forms::Form::Change change) {
            if (change == forms::Form::Change::Value && !form.isLoading() && form.isModified())
                window_.saving().edited(screen);
        });
    };
    examForms_->onStored = [this](int check) {
        window_.saving().stored(exams::moduleAt(check)->screen);
    };
    window_.hooks().examine = [this](const QString& screen) { examWindows_->open(screen); };
    window_.hooks().generateReport = [this] { generateReport(); };
    window_.hooks().review = [this] { showReview(); };
    window_.hooks().shownScreens = [this] { return shownScreens(); };
    // Photos chosen on any screen of the open case go into its database.
    photoStore_ = std::make_unique<CasePhotoStore>(session.database.get(), [this] {
        return window_.isCaseOpen() ? window_.caseKey() : QString();
    });
    forms::PhotoStore::setCurrent(photoStore_.get());
    window_.hooks().embedPhotos = [this] { embedPhotos(); };
    installPracticeActions(window_, session_);
    // An open review follows the case: another case's questions, or none.
    connect(&window_, &MainWindow::caseChanged, this, [this] {
        if (review_ && review_->isVisible())
            review_->refresh();
    });
}

Hub::~Hub() {
    if (forms::PhotoStore::current() == photoStore_.get())
        forms::PhotoStore::setCurrent(nullptr);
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
    auto made = std::make_unique<report::CaseFormsFrom>(
        [this]() -> const forms::Form& { return window_.form(); },
        [this]() -> const forms::Form& {
            session_.schedulingOpen = true;
            return scheduling_->ensureLoaded(window_.caseKey());
        },
        freeText, *examForms_);
    made->setQuestions([this] {
        if (!session_.database || !window_.isCaseOpen())
            return std::vector<store::Question>{};
        auto stored = store::loadQuestions(*session_.database, window_.caseKey());
        return stored ? *stored : std::vector<store::Question>{};
    });
    return made;
}

QString Hub::generateReport(bool offer) {
    const std::unique_ptr<report::CaseFormsFrom> formsOfCase = caseForms();
    report::CaseForms& forms = *formsOfCase;
    report::ReportSources sources{forms, report::reportFontOf(session_.database.get()),
                                  session_.programFolder, document::office::program()};
    const auto photos = report::storedPhotoSource(
        session_.database.get(), window_.isCaseOpen() ? window_.caseKey() : QString());
    sources.photos = photos.get();
    report::ReportCommand command;
    command.caseOpen = [this] { return window_.isCaseOpen(); };
    command.showScientificBasis = [this] { window_.form().choose(QStringLiteral("Option33")); };
    command.review = [this, offer] {
        return report::confirmUnansweredStoredQuestions(*caseForms(), forms::Dialogs::instance()) &&
               (!offer || offerReview());
    };
    return report::generateReportWithProgress(command, sources, &window_);
}

bool Hub::offerReview() {
    const std::size_t count = reviewCase(*caseForms()).size();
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
                return std::vector<ReviewLine>{};
            return reviewCase(*caseForms());
        };
        hooks.missingPhotos = [this] {
            if (!window_.isCaseOpen())
                return std::vector<document::MissingPhoto>{};
            const std::unique_ptr<report::CaseFormsFrom> formsOfCase = caseForms();
            const auto photos =
                report::storedPhotoSource(session_.database.get(), window_.caseKey());
            report::ReportSources sources{*formsOfCase, report::reportFontOf(session_.database.get()),
                                          session_.programFolder, {}};
            sources.photos = photos.get();
            return report::missingPhotos(sources);
        };
        hooks.open = [this](const ReviewTarget& target) { openReviewTarget(target); };
        hooks.generate = [this] { generateReport(false); };
        review_ = new ReportReviewWindow(std::move(hooks), &window_);
    } else {
        review_->refresh();
    }
    review_->show();
    review_->raise();
    return review_;
}

void Hub::embedPhotos() {
    forms::Dialogs& dialogs = forms::Dialogs::instance();
    if (!window_.isCaseOpen() || !session_.database) {
        dialogs.message(QStringLiteral("Para incorporar as fotos, por favor, abra uma perícia."));
        return;
    }
    window_.saveNow();
    const auto embedded = embedCasePhotos(*session_.database, window_.caseKey());
    if (!embedded) {
        dialogs.message(embedded.error().message);
        return;
    }
    QStringList lines = embeddingReport(*embedded);
    for (const document::MissingPhoto& photo : embedded->missing)
        lines << notEmbeddedLine(photo);
    dialogs.message(lines.join('\n'));
}

// A review line's link: its screen, the page holding the field, the cursor in it.
void Hub::openReviewTarget(const ReviewTarget& target) {
    if (!window_.isCaseOpen())
        return;
    auto focus = [&target](QWidget* window, forms::FormView& view, forms::Form& form) {
        forms::revealControl(form, target.control);
        window->raise();
        window->activateWindow();
        if (QWidget* field = view.widget(target.control))
            field->setFocus(Qt::OtherFocusReason);
    };
    switch (target.screen) {
    case ReviewTarget::Screen::Main:
        if (target.chapter >= 1 && target.chapter <= int(std::size(chapterOptions)))
            window_.form().choose(QString::fromLatin1(chapterOptions[target.chapter - 1].option));
        if (!target.control.isEmpty())
            focus(&window_, window_.view(), window_.form());
        else
            window_.raise();
        break;
    case ReviewTarget::Screen::Scheduling:
        if (window_.hooks().scheduling)
            window_.hooks().scheduling();
        if (scheduling::SchedulingWindow* w = scheduling_->window()) {
            w->selectTab(target.page);
            focus(w, w->view(), scheduling_->record().form());
        }
        break;
    case ReviewTarget::Screen::Exam:
        if (exams::ExamWindow* w = examWindows_->open(target.module))
            focus(w, w->view(), w->form());
        break;
    }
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
