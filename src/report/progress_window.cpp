/*
 * A non-blocking dialog with one bar shows how far the report's passes have got. start resets the
 * bar, centres the window and shows it. setValue only moves the bar forward. finish hides the
 * window. generateReportWithProgress keeps one window on the stack for as long as runReportCommand
 * runs.
 */
#include "report/progress_window.h"

#include <QApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace report {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint)
    , bar_(new QProgressBar(this)) {
    setObjectName("PROGRESSO");
    setWindowTitle(QStringLiteral("GERANDO LAUDO"));
    setModal(false);
    bar_->setObjectName("PROBAR");
    bar_->setRange(0, Progress::maximum);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(bar_);
    setFixedSize(360, 64);
}

void ProgressWindow::start() {
    bar_->setValue(0);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    // Events are pumped without user input so the window can paint while the report is written on
    // this same thread, and keyboard and mouse events are not delivered meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::setValue(int value) {
    // Never backwards: the examination passes only add.
    if (value <= bar_->value())
        return;
    bar_->setValue(value);
    // The bar is repainted at once, before the events are pumped, so each step shows even if the
    // next pass starts straight away.
    bar_->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::finish() {
    hide();
}

QString generateReportWithProgress(const ReportCommand& command, ReportSources& sources,
                                   QWidget* parent) {
    ProgressWindow progress(parent);
    return runReportCommand(command, sources, progress);
}

} // namespace report
