/*
 * A modal month calendar. The constructor builds a title, a grid of 42 day labels under seven
 * headers, today and time labels, four navigation buttons and a one-second timer. Navigation
 * changes shownMonth_ and shownYear_ and calls draw. draw asks monthGrid for captions and the
 * today mark and paints each cell. chooseMonth opens MonthWindow, which sets month and year
 * through the setters and calls draw, and draw closes that dialog through monthDialog_.
 */
#include "scheduling/calendar_window.h"

#include "forms/dialogs.h"
#include "scheduling/month_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace scheduling {

namespace {
QLabel* fixedLabel(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

CalendarWindow::CalendarWindow(QWidget* parent, Clock clock)
    : QDialog(parent)
    , clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
    setObjectName("frmCalendario");
    setWindowTitle(QStringLiteral("CALENDÁRIO"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    title_ = fixedLabel({},
                        "background:black; color:yellow; font-size:16pt; font-weight:bold;"
                        "padding:6px;",
                        this);
    title_->setObjectName("TitMesAno");
    layout->addWidget(title_);

    auto* days = new QGridLayout;
    days->setSpacing(2);
    const char* headers[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    for (int c = 0; c < 7; ++c) {
        auto* h =
            fixedLabel(QString::fromUtf8(headers[c]),
                       "background:#1f4e9c; color:white; font-weight:bold; padding:4px;", this);
        days->addWidget(h, 0, c);
    }
    // Six weeks of seven cells cover any month's layout; row 0 holds the headers, so cells start
    // at row 1.
    for (int i = 0; i < 42; ++i) {
        cells_[i] = fixedLabel(" ", {}, this);
        cells_[i]->setObjectName(QStringLiteral("Casa(%1)").arg(i));
        cells_[i]->setMinimumSize(72, 44);
        days->addWidget(cells_[i], 1 + i / 7, i % 7);
    }
    layout->addLayout(days);

    auto* clockRow = new QHBoxLayout;
    auto* todayBox = new QVBoxLayout;
    auto* labData = new QLabel(QStringLiteral("Hoje"), this);
    labData->setObjectName("LabData");
    todayLabel_ = new QLabel(this);
    todayLabel_->setObjectName("JanData");
    todayLabel_->setFrameShape(QFrame::StyledPanel);
    todayBox->addWidget(labData);
    todayBox->addWidget(todayLabel_);
    auto* timeBox = new QVBoxLayout;
    auto* labHora = new QLabel(QStringLiteral("Hora"), this);
    labHora->setObjectName("LabHora");
    timeLabel_ = new QLabel(this);
    timeLabel_->setObjectName("JanHora");
    timeLabel_->setFrameShape(QFrame::StyledPanel);
    timeBox->addWidget(labHora);
    timeBox->addWidget(timeLabel_);
    clockRow->addLayout(todayBox, 3);
    clockRow->addLayout(timeBox, 1);
    layout->addLayout(clockRow);

    auto* buttons = new QHBoxLayout;
    struct ButtonDef {
        const char* name;
        const char* caption;
        const char* tip;
        void (CalendarWindow::*action)();
    };
    const ButtonDef defs[] = {
        {"BotaoAnt", "<<", "Mês anterior", &CalendarWindow::previousMonth},
        {"BotaoProx", ">>", "Próximo mês", &CalendarWindow::nextMonth},
        {"BotaoAtu", "Mês atual", "Clique aqui para selecionar o mês atual",
         &CalendarWindow::showCurrentMonth},
        {"BotaoQq", "Selecionar data", "Clique aqui para selecionar um mês e um ano",
         &CalendarWindow::chooseMonth},
    };
    for (const auto& d : defs) {
        auto* b = new QPushButton(QString::fromUtf8(d.caption), this);
        b->setObjectName(d.name);
        b->setToolTip(QString::fromUtf8(d.tip));
        // With auto-default off, Enter in the dialog does not press a navigation button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, d.action);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    connect(timer_, &QTimer::timeout, this, &CalendarWindow::tick);
    timer_->start(1000);
    showCurrentMonth();
    // The time is set at once so the label is not blank until the first tick.
    timeLabel_->setText(clock_().time().toString("HH:mm"));
}

void CalendarWindow::draw() {
    // The grid is rebuilt from the shown month and the clock's current date, which decides the
    // today mark.
    grid_ = monthGrid(shownMonth_, shownYear_, clock_().date());
    title_->setText(grid_.title);
    for (int i = 0; i < 42; ++i) {
        const auto& cell = grid_.cells[size_t(i)];
        cells_[i]->setText(cell.caption);
        cells_[i]->setStyleSheet(
            QStringLiteral("background:%1; color:%2; font-size:13pt;"
                           "border:1px solid #c8c8c8;")
                .arg(cell.today ? "yellow" : "white", i % 7 == 0 ? "red" : "black"));
    }
    // When draw is called from the month dialog, this closes it once the new month is shown.
    if (monthDialog_)
        monthDialog_->accept();
    lastDrawnMonth_ = shownMonth_;
}

void CalendarWindow::previousMonth() {
    // January steps back to December of the previous year; at firstYear the message is shown and
    // nothing changes.
    if (shownMonth_ == 1) {
        if (shownYear_ == firstYear) {
            forms::Dialogs::instance().message(yearMessage);
            return;
        }
        shownMonth_ = 12;
        --shownYear_;
    } else {
        --shownMonth_;
    }
    draw();
}

void CalendarWindow::nextMonth() {
    // December steps on to January of the next year; at lastYear the message is shown and nothing
    // changes.
    if (shownMonth_ == 12) {
        if (shownYear_ == lastYear) {
            forms::Dialogs::instance().message(yearMessage);
            return;
        }
        shownMonth_ = 1;
        ++shownYear_;
    } else {
        ++shownMonth_;
    }
    draw();
}

void CalendarWindow::showCurrentMonth() {
    // Resets to today's month and refreshes the today label before drawing.
    const QDate today = clock_().date();
    shownMonth_ = today.month();
    shownYear_ = today.year();
    todayLabel_->setText(todayText(today));
    draw();
}

void CalendarWindow::chooseMonth() {
    MonthWindow dialog(*this);
    // The dialog lives on the stack, so the pointer is cleared after exec to keep draw from
    // touching it afterwards.
    monthDialog_ = &dialog;
    dialog.exec();
    monthDialog_ = nullptr;
}

void CalendarWindow::tick() {
    const QTime now = clock_().time();
    timeLabel_->setText(now.toString("HH:mm"));
    // At 00:00:01 the month and today label are refreshed for the new day.
    if (now.hour() == 0 && now.minute() == 0 && now.second() == 1)
        showCurrentMonth(); // a new day
}

} // namespace scheduling
