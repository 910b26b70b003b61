#include "exams/exam_window.h"

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"
#include "forms/case_screens.h"
#include "forms/dialogs.h"
#include "forms/form_view.h"
#include "forms/placed_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace exams {

namespace {
constexpr int pictureWidth = 260;
}

ExamWindow::ExamWindow(const Module& module, forms::Form& form, const QString& programFolder,
                       QWidget* parent)
    : QWidget(parent, Qt::Window)
    , exam_(*module.examScreen())
    , form_(form) {
    setObjectName(module.screen);
    setWindowTitle(module.windowCaption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    view_ = new forms::FormView(form_, this);
    auto* layout = new QVBoxLayout(this);
    QWidget* selector = view_->buildPage(names::selectorPage, this);
    selector->setFixedHeight(selector->sizeHint().height() + 8);
    layout->addWidget(selector);
    layout->addWidget(view_->buildStack(exam_.pages, this), 1);
    showPictures(programFolder);
    watchPointer();
    resize(980, 720);
    forms::setUpSecondaryWindow(this, parent, forms::Escape::Stays);
}

ExamWindow::~ExamWindow() {
    detach();
}

void ExamWindow::detach() {
    for (auto& [widget, name] : pointed_)
        widget->removeEventFilter(this);
    pointed_.clear();
    delete view_;
    view_ = nullptr;
}

void ExamWindow::showPictures(const QString& programFolder) {
    for (const ScreenPicture& p : exam_.pictures) {
        auto* label = view_->widget<QLabel>(p.control);
        if (!label)
            continue;
        const QPixmap pixmap(QDir(programFolder).filePath(p.file));
        if (!pixmap.isNull())
            label->setPixmap(pixmap.scaledToWidth(std::min(pictureWidth, pixmap.width()),
                                                  Qt::SmoothTransformation));
        label->setAlignment(Qt::AlignCenter);
    }
}

void ExamWindow::watchPointer() {
    auto watch = [this](const QString& control, const QString& shown) {
        QWidget* w = view_->widget(control);
        if (!w)
            return;
        w->installEventFilter(this);
        w->setMouseTracking(true);
        pointed_[w] = shown;
    };
    for (const auto& [box, picture] : exam_.hover)
        watch(box, box);
    for (const QString& container : exam_.hoverClear)
        watch(container, QString());
}

void ExamWindow::pointAt(const QString& control) {
    QString shown;
    for (const auto& [box, picture] : exam_.hover)
        if (box == control)
            shown = picture;
    for (const QString& picture : exam_.hoverPictures)
        form_.setVisible(picture, picture == shown);
}

bool ExamWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        auto it = pointed_.find(watched);
        if (it != pointed_.end())
            pointAt(it->second);
    }
    return QWidget::eventFilter(watched, event);
}

void ExamWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (closing)
        closing();
}

// A module as one of the main window's dependent screens.
class ExamWindows::Dependent : public forms::CaseScreen {
public:
    Dependent(ExamWindows& owner, const Module& module)
        : owner_(owner)
        , module_(module) {}
    QString name() const override { return module_.screen; }
    bool isLoaded() const override { return owner_.forms_.isLoaded(module_.check); }
    void saveAndClose() override { owner_.close(module_.check); }
    bool isModified() const override {
        return isLoaded() && owner_.forms_.formFor(module_.check)->isModified();
    }
    store::Status store() override { return owner_.forms_.store(module_.check); }
    std::vector<forms::PendingRow> pendingRows() const override {
        std::vector<forms::PendingRow> pending;
        const QString key = owner_.forms_.caseKey();
        for (auto& [table, values] : owner_.forms_.rows(module_.check))
            pending.push_back({table, key, values});
        return pending;
    }
    QString caption() const override { return module_.windowCaption; }

private:
    ExamWindows& owner_;
    const Module& module_;
};

ExamWindows::ExamWindows(ExamForms& forms, QString programFolder, forms::CaseScreens* caseScreens,
                         QObject* parent)
    : QObject(parent)
    , forms_(forms)
    , programFolder_(std::move(programFolder))
    , caseScreens_(caseScreens) {
    // The window of a Form that is being dropped goes first.
    forms_.onUnloading = [this](int check) {
        auto it = windows_.find(check);
        if (it == windows_.end())
            return;
        if (ExamWindow* w = it->second) {
            w->detach();
            w->hide();
            w->deleteLater();
        }
        windows_.erase(it);
    };
    for (const Module& m : modules()) {
        if (!m.examScreen)
            continue;
        dependents_.push_back(std::make_unique<Dependent>(*this, m));
        if (caseScreens_)
            caseScreens_->add(dependents_.back().get());
    }
}

ExamWindows::~ExamWindows() {
    if (caseScreens_)
        for (auto& d : dependents_)
            caseScreens_->remove(d.get());
    forms_.onUnloading = nullptr;
    for (auto& [check, w] : windows_)
        if (w) {
            w->detach();
            delete w.data();
        }
}

ExamWindow* ExamWindows::window(const QString& screen) const {
    const Module* m = moduleNamed(screen);
    if (!m)
        return nullptr;
    auto it = windows_.find(m->check);
    return it == windows_.end() ? nullptr : it->second.data();
}

ExamWindow* ExamWindows::open(const QString& screen) {
    const Module* m = moduleNamed(screen);
    if (!m || !m->examScreen)
        return nullptr;
    if (ExamWindow* w = window(screen)) {
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    forms::Form* form = forms_.formFor(m->check);
    if (!form)
        return nullptr;
    auto* w = new ExamWindow(*m, *form, programFolder_, owner_);
    const int check = m->check;
    w->closing = [this, check] { close(check); };
    windows_[check] = w;
    w->show();
    return w;
}

void ExamWindows::close(int check) {
    const Module* m = moduleAt(check);
    report(forms_.unload(check), m ? m->windowCaption : QString());
}

void ExamWindows::closeAll() {
    for (const Module& m : modules())
        close(m.check);
}

bool ExamWindows::storeAll() {
    bool stored = true;
    for (const Module& m : modules()) {
        if (!forms_.isLoaded(m.check))
            continue;
        if (ExamWindow* w = window(m.screen))
            w->view().commitPendingEdits();
        stored = report(forms_.store(m.check), m.windowCaption) && stored;
    }
    return stored;
}

bool ExamWindows::report(const store::Status& status, const QString& screen) {
    if (status.ok())
        return true;
    forms::Dialogs::instance().message(
        QStringLiteral("Não foi possível gravar os dados da tela %1.\n%2")
            .arg(screen, status.error().message));
    return false;
}

} // namespace exams
