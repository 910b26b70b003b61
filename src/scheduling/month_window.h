#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace scheduling {

class CalendarWindow;

// "MÊS E ANO": choose a month (click, or Up/Down in the year box) and type a
// year; OK draws it on the calendar, "Cancelar" returns to the month shown.
class MonthWindow : public QDialog {
    Q_OBJECT
public:
    explicit MonthWindow(CalendarWindow& calendar);

    void chooseMonth(int month);
    void confirm(); // "OK"
    void cancel();  // "Cancelar"
    QLineEdit* yearBox() const { return year_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CalendarWindow& calendar_;
    QLabel* months_[12];
    QLineEdit* year_;
};

} // namespace scheduling
