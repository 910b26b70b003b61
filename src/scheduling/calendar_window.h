#pragma once

#include "scheduling/month_grid.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QLabel;
class QTimer;

namespace scheduling {

// The month viewer "CALENDÁRIO": one month at a time, today marked, moving
// between months and, through the month dialog, to any month of 1753–9999.
// It reads no case data and hands nothing back.
class CalendarWindow : public QDialog {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    explicit CalendarWindow(QWidget* parent = nullptr, Clock clock = {});

    int shownMonth() const { return shownMonth_; }
    int shownYear() const { return shownYear_; }
    int lastDrawnMonth() const { return lastDrawnMonth_; }
    const MonthGrid& grid() const { return grid_; }

    void previousMonth();    // "<<"
    void nextMonth();        // ">>"
    void showCurrentMonth(); // "Mês atual"
    void chooseMonth();      // "Selecionar data": the month dialog, modal
    void tick();             // the clock's second

    // Used by the month dialog.
    void setShownMonth(int month) { shownMonth_ = month; }
    void setShownYear(int year) { shownYear_ = year; }
    void draw();

private:
    Clock clock_;
    int shownMonth_ = 1;
    int shownYear_ = 2000;
    int lastDrawnMonth_ = 1;
    MonthGrid grid_;
    QLabel* title_;
    QLabel* cells_[42];
    QLabel* todayLabel_;
    QLabel* timeLabel_;
    QTimer* timer_;
    QDialog* monthDialog_ = nullptr;
};

} // namespace scheduling
