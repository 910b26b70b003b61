/*
 * Keeps the main window's title and two permanent status-bar labels in step with the open case. An
 * observer on the form refreshes the unsaved marker on value and reset changes, and the destructor
 * removes it. Every window activation refreshes the title. The calls for save, partial save, case
 * shown and read-only each set the saved label and then refresh the marker. The Case callbacks
 * supply the open state, key, process number and the other windows' unsaved state; any of them may
 * be left empty.
 */
#include "app/case_status_widget.h"

#include "app/window_title.h"
#include "forms/form.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace app {

const QString CaseStatusWidget::unsavedMarker = QStringLiteral("● Alterações não salvas");

CaseStatusWidget::CaseStatusWidget(QMainWindow& window, forms::Form& form, Case current)
    : QObject(&window)
    , window_(window)
    , form_(form)
    , case_(std::move(current)) {
    QStatusBar* bar = window_.statusBar();
    // Both labels are children of the status bar; the marker starts hidden until refreshMarker
    // shows it.
    marker_ = new QLabel(unsavedMarker, bar);
    marker_->setObjectName("unsavedMarker");
    marker_->setStyleSheet(QStringLiteral("QLabel { color: #b35900; font-weight: bold; }"));
    marker_->setToolTip(QStringLiteral("Há alterações que ainda não foram gravadas. "
                                       "Ctrl+S grava agora."));
    marker_->hide();
    saved_ = new QLabel(bar);
    saved_->setObjectName("savedAt");
    bar->addPermanentWidget(marker_);
    bar->addPermanentWidget(saved_);
    observer_ = form_.observe([this](const QString&, forms::Form::Change change) {
        if (change == forms::Form::Change::Value || change == forms::Form::Change::Reset)
            refreshMarker();
    });
    // Back from the scheduling screen, the process number may have changed.
    window_.installEventFilter(this);
    refreshTitle();
}

bool CaseStatusWidget::eventFilter(QObject* watched, QEvent* event) {
    // The event is always passed on; only window activation refreshes the title.
    if (watched == &window_ && event->type() == QEvent::WindowActivate)
        refreshTitle();
    return QObject::eventFilter(watched, event);
}

CaseStatusWidget::~CaseStatusWidget() {
    form_.unobserve(observer_);
}

void CaseStatusWidget::refreshTitle() {
    // An unset `open` callback counts as no case open, and an unset process number counts as
    // empty.
    const bool open = case_.open && case_.open();
    const QString title = open ? mainWindowTitle(case_.claimant(), case_.processNumber
                                                                       ? case_.processNumber()
                                                                       : QString())
                               : mainWindowTitle();
    window_.setWindowTitle(readOnly_.isEmpty() ? title
                                               : title + QStringLiteral(" — somente leitura"));
}

void CaseStatusWidget::setReadOnly(const QString& reason) {
    readOnly_ = reason;
    saved_->setText(QStringLiteral("Somente leitura"));
    saved_->setToolTip(reason);
    refreshTitle();
    refreshMarker();
}

void CaseStatusWidget::caseShown() {
    saved_->setText(readOnly_.isEmpty() ? QString() : QStringLiteral("Somente leitura"));
    saved_->setToolTip(readOnly_);
    refreshTitle();
    refreshMarker();
}

void CaseStatusWidget::saved(QTime at) {
    saved_->setText(QStringLiteral("Salvo às %1").arg(at.toString(QStringLiteral("HH:mm"))));
    saved_->setToolTip(QString());
    refreshTitle();
    refreshMarker();
}

// The title is not refreshed here, unlike saved().
void CaseStatusWidget::savedInPart(QTime at) {
    saved_->setText(
        QStringLiteral("Falha ao salvar às %1").arg(at.toString(QStringLiteral("HH:mm"))));
    saved_->setToolTip(QStringLiteral("Uma das telas abertas não pôde ser gravada; veja a mensagem "
                                      "mostrada. Tente salvar de novo com Ctrl+S."));
    refreshMarker();
}

void CaseStatusWidget::refreshMarker() {
    const bool open = case_.open && case_.open();
    // Shown only when a case is open, storing is allowed, and either this form or another window
    // holds unsaved edits.
    marker_->setVisible(open && readOnly_.isEmpty()
                        && (form_.isModified() || (case_.unsaved && case_.unsaved())));
}

QString CaseStatusWidget::savedText() const {
    return saved_->text();
}

bool CaseStatusWidget::markerShown() const {
    // isHidden reports the label's own state even while the window itself is not shown.
    return !marker_->isHidden();
}

} // namespace app
