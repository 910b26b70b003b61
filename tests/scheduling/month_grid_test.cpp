/*
 * Tests the month-grid builder for a month and year. It returns a 42-cell grid with the day count,
 * the index of the cell holding day 1, a title of month name, two spaces and year, and a today
 * flag on the matching cell. Cells in the month read " n" and all others read " ". The firstCell
 * values show columns start on Sunday: 1 March 2025, a Saturday, lands in cell 6. The same file
 * checks the "today" text, leading-year parsing and the lowest accepted calendar year.
 */
#include "scheduling/month_grid.h"

#include <gtest/gtest.h>

using namespace scheduling;

TEST(MonthGrid, DaysAndFirstCell) {
    struct Case {
        int month, year, days, firstCell;
        const char* title;
    };
    // 1900 is a century year that is not a leap year, while 2000 is a leap year. 1753 is the first
    // year isCalendarYear accepts and 9999 the highest case tested.
    for (const Case c :
         {Case{2, 1900, 28, 4, "Fevereiro  1900"}, Case{2, 2000, 29, 2, "Fevereiro  2000"},
          Case{2, 2024, 29, 4, "Fevereiro  2024"}, Case{3, 2025, 31, 6, "Março  2025"},
          Case{9, 1752 + 1, 30, 6, "Setembro  1753"}, Case{12, 9999, 31, 3, "Dezembro  9999"}}) {
        SCOPED_TRACE(c.title);
        // Today is in none of the tested months, so no cell should carry the today flag here.
        const MonthGrid g = monthGrid(c.month, c.year, QDate(2026, 12, 13));
        EXPECT_EQ(g.daysInMonth, c.days);
        EXPECT_EQ(g.firstCell, c.firstCell);
        EXPECT_EQ(g.title, QString::fromUtf8(c.title));
        int filled = 0;
        for (int i = 0; i < 42; ++i) {
            // For March 2025 (firstCell 6, 31 days), cells 6 to 36 hold " 1" to " 31" and the
            // other 11 cells hold " ".
            const bool inMonth = i >= c.firstCell && i < c.firstCell + c.days;
            EXPECT_EQ(g.cells[i].caption,
                      inMonth ? " " + QString::number(i - c.firstCell + 1) : " ");
            filled += inMonth;
        }
        EXPECT_EQ(filled, c.days);
    }
}

TEST(MonthGrid, SaturdayStartUsesCellsSixToThirtySix) {
    const MonthGrid g = monthGrid(3, 2025, QDate(2026, 1, 1)); // 1 March 2025 is a Saturday
    EXPECT_EQ(g.cells[5].caption, " ");
    EXPECT_EQ(g.cells[6].caption, " 1");
    EXPECT_EQ(g.cells[36].caption, " 31");
    EXPECT_EQ(g.cells[37].caption, " ");
}

TEST(MonthGrid, TodayIsMarkedOnlyInItsOwnMonth) {
    // 29 February of a leap year is a case where the same day does not exist in most other years.
    const QDate today(2024, 2, 29);
    const MonthGrid same = monthGrid(2, 2024, today);
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(same.cells[i].today, same.cells[i].caption == " 29") << i;
    // The same month in another leap year and the next month of the same year must both have no
    // cell marked.
    for (const auto& [m, y] : {std::pair{2, 2028}, std::pair{3, 2024}})
        for (const auto& cell : monthGrid(m, y, today).cells)
            EXPECT_FALSE(cell.today);
}

TEST(MonthGrid, TodayTextAndYearParsing) {
    // The format is day/month/year with leading zeros, then the Portuguese weekday in lower case.
    EXPECT_EQ(todayText(QDate(2026, 12, 13)), "13/12/2026, domingo");
    EXPECT_EQ(todayText(QDate(2024, 3, 12)), "12/03/2024, terça-feira");
    // leadingYear reads digits from the start and stops at the first non-digit, so "20a4" gives
    // 20. An empty string gives 0.
    EXPECT_EQ(leadingYear("2024"), 2024);
    EXPECT_EQ(leadingYear("99"), 99);
    EXPECT_EQ(leadingYear(""), 0);
    EXPECT_EQ(leadingYear("20a4"), 20);
    EXPECT_FALSE(isCalendarYear(1752));
    EXPECT_TRUE(isCalendarYear(1753));
    EXPECT_TRUE(isCalendarYear(9999));
}
