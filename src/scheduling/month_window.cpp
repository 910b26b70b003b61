/*
 * Runs the month-and-year dialog over a calendar window and writes each choice straight into that
 * calendar. Clicks on the month labels and Up/Down in the year box all go through one event filter
 * to chooseMonth, which sets the calendar's shown month and repaints the highlight. OK checks the
 * typed year and asks the calendar to draw. Cancel puts the calendar's month back to the one last
 * drawn.
 */
#include "scheduling/month_window.h"

#include "forms/dialogs.h"
#include "scheduling/calendar_window.h"
#include "scheduling/month_grid.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace scheduling {

MonthWindow::MonthWindow(CalendarWindow& calendar)
    : QDialog(&calendar)
    , calendar_(calendar) {
    setObjectName("frmSelMes");
    setWindowTitle(QStringLiteral("MÊS E ANO"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Escolha o mês:"), this));
    // Month m sits at row m % 6, column m / 6, so January to June fill the first column and July
    // to December the second.
    auto* grid = new QGridLayout;
    for (int m = 0; m < 12; ++m) {
        months_[m] = new QLabel(monthName(m + 1), this);
        months_[m]->setObjectName(QStringLiteral("LabMes(%1)").arg(m));
        months_[m]->setAlignment(Qt::AlignCenter);
        months_[m]->setMinimumWidth(110);
        months_[m]->installEventFilter(this);
        grid->addWidget(months_[m], m % 6, m / 6);
    }
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("Digite o ano:"), this));
    year_ = new QLineEdit(this);
    year_->setObjectName("JanAno");
    year_->setMaxLength(4);
    // The last four characters of the calendar title are its year, e.g. "Março  2024" gives
    // "2024".
    year_->setText(calendar.grid().title.right(4));
    year_->installEventFilter(this);
    layout->addWidget(year_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &MonthWindow::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &MonthWindow::cancel);
    layout->addWidget(buttons);
    // Highlights the calendar's current month by setting it again, which leaves the month
    // unchanged.
    chooseMonth(calendar.shownMonth());
    year_->setFocus();
}

void MonthWindow::chooseMonth(int month) {
    // The calendar's month changes at once, not on OK, which is why cancel has to restore it.
    calendar_.setShownMonth(month);
    for (int m = 0; m < 12; ++m)
        months_[m]->setStyleSheet(
            QStringLiteral("background:%1; padding:3px;").arg(m + 1 == month ? "yellow" : "white"));
}

void MonthWindow::confirm() {
    const int yearBefore = calendar_.shownYear();
    const int year = leadingYear(year_->text());
    // On a bad year the message shows, the shown year is put back to the value read before, and
    // the whole text is selected for retyping; the dialog stays open.
    if (!isCalendarYear(year)) {
        forms::Dialogs::instance().message(yearMessage);
        calendar_.setShownYear(yearBefore);
        year_->setFocus();
        year_->selectAll();
        return;
    }
    // The year is stored only after it passes the check, so draw shows the new month and year
    // together.
    calendar_.setShownYear(year);
    calendar_.draw(); // closes this dialog
}

void MonthWindow::cancel() {
    calendar_.setShownMonth(calendar_.lastDrawnMonth());
    reject();
}

bool MonthWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        for (int m = 0; m < 12; ++m)
            if (watched == months_[m]) {
                chooseMonth(m + 1);
                return true;
            }
    if (watched == year_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int month = calendar_.shownMonth();
        // Up and Down wrap around: Up from January gives December, Down from December gives
        // January.
        if (key == Qt::Key_Up) {
            chooseMonth(month == 1 ? 12 : month - 1);
            return true;
        }
        if (key == Qt::Key_Down) {
            chooseMonth(month == 12 ? 1 : month + 1);
            return true;
        }
    }
    // Every other event, including other keys in the year box, goes on unhandled.
    return QDialog::eventFilter(watched, event);
}

} // namespace scheduling
