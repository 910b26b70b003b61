/*
 * Builds the texts and layout of a Sunday-first month calendar with Portuguese month and weekday
 * names; monthGrid and todayText take their names from the two tables.
 */
#include "scheduling/month_grid.h"

namespace scheduling {

QString monthName(int month) {
    static const char* names[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                  "Maio",     "Junho",     "Julho",    "Agosto",
                                  "Setembro", "Outubro",   "Novembro", "Dezembro"};
    // Months outside 1 to 12 give "" rather than reading past the table.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString weekdayName(QDate day) {
    static const char* names[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                  "sexta-feira",   "sábado",      "domingo"};
    // dayOfWeek runs from Monday 1 to Sunday 7, matching the table's order.
    return day.isValid() ? QString::fromUtf8(names[day.dayOfWeek() - 1]) : QString();
}

MonthGrid monthGrid(int month, int year, QDate today) {
    MonthGrid grid;
    const QDate first(year, month, 1);
    grid.daysInMonth = first.daysInMonth();
    // Example: a month starting on a Wednesday (3) puts day 1 in cell 3 and day 15 in cell 17.
    grid.firstCell = first.dayOfWeek() % 7; // Sunday (7) -> 0
    grid.title = monthName(month) + QStringLiteral("  ") + QString::number(year);
    const bool thisMonth = today.year() == year && today.month() == month;
    for (int day = 1; day <= grid.daysInMonth; ++day) {
        auto& cell = grid.cells[size_t(grid.firstCell + day - 1)];
        // Captions carry a leading blank, as in " 7".
        cell.caption = ' ' + QString::number(day);
        cell.today = thisMonth && today.day() == day;
    }
    return grid;
}

QString todayText(QDate today) {
    return today.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", ") + weekdayName(today);
}

// Reads only the leading digits: "123x" gives 123, and empty text or text starting with a
// non-digit gives 0.
int leadingYear(const QString& text) {
    int year = 0;
    for (QChar c : text) {
        if (!c.isDigit())
            break;
        year = year * 10 + c.digitValue();
    }
    return year;
}

bool isCalendarYear(int year) {
    // Both bounds are inclusive.
    return year >= firstYear && year <= lastYear;
}

} // namespace scheduling
