#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace scheduling {

inline constexpr int firstYear = 1753;
inline constexpr int lastYear = 9999;

QString monthName(int month);   // "Janeiro" … "Dezembro"
QString weekdayName(QDate day); // "domingo", "segunda-feira", …

// The calendar's drawing of one month: six rows of seven cells, Sunday first.
struct MonthGrid {
    struct Cell {
        QString caption = QStringLiteral(" "); // the day with one leading blank, or one blank
        bool today = false;                    // drawn yellow
    };
    QString title; // "Março  2024"
    int daysInMonth = 0;
    int firstCell = 0; // cell of day 1
    std::array<Cell, 42> cells;
};

MonthGrid monthGrid(int month, int year, QDate today);

// Today as the calendar shows it: "13/12/2026, domingo".
QString todayText(QDate today);

// The year the month dialog reads from its box: the number the text begins
// with (0 when none), and whether it is inside the calendar's years.
int leadingYear(const QString& text);
bool isCalendarYear(int year);

inline const QString yearMessage =
    QStringLiteral("Ano inválido. O ano deve estar no \r\nintervalo de 1753 a 9999, inclusive.");

} // namespace scheduling
