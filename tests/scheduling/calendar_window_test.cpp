#include "scheduling/calendar_window.h"
#include "scheduling/month_window.h"
#include "support/scripted_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace scheduling;

namespace {
QDateTime fixedNow() {
    return QDateTime(QDate(2024, 1, 15), QTime(10, 20, 30));
}

QString cellText(CalendarWindow& w, int i) {
    return w.findChild<QLabel*>(QStringLiteral("Casa(%1)").arg(i))->text();
}

// Runs `work` against the month dialog once it is showing.
void withMonthDialog(CalendarWindow& w, std::function<void(MonthWindow&)> work) {
    QTimer::singleShot(0, [&] {
        auto* dialog = w.findChild<MonthWindow*>();
        ASSERT_TRUE(dialog);
        work(*dialog);
        if (dialog->isVisible())
            dialog->cancel();
    });
    w.chooseMonth();
}
} // namespace

TEST(CalendarWindow, OpensOnTodayWithClockAndMarks) {
    CalendarWindow w(nullptr, fixedNow);
    EXPECT_EQ(w.windowTitle(), "CALENDÁRIO");
    EXPECT_EQ(w.findChild<QLabel*>("TitMesAno")->text(), "Janeiro  2024");
    EXPECT_EQ(w.findChild<QLabel*>("JanData")->text(), "15/01/2024, segunda-feira");
    EXPECT_EQ(w.findChild<QLabel*>("JanHora")->text(), "10:20");
    EXPECT_EQ(cellText(w, 1), " 1"); // 1 January 2024 is a Monday
    auto* today = w.findChild<QLabel*>("Casa(15)");
    EXPECT_EQ(today->text(), " 15");
    EXPECT_TRUE(today->styleSheet().contains("yellow"));
    EXPECT_TRUE(w.findChild<QLabel*>("Casa(7)")->styleSheet().contains("color:red"));
    w.nextMonth();
    EXPECT_FALSE(w.findChild<QLabel*>("Casa(15)")->styleSheet().contains("yellow"));
}

TEST(CalendarWindow, YearLimitsRefuseToMove) {
    testing_support::ScriptedDialogs dialogs;
    CalendarWindow w(nullptr, [] { return QDateTime(QDate(1753, 1, 10), QTime(9, 0)); });
    w.previousMonth();
    EXPECT_EQ(w.shownMonth(), 1);
    EXPECT_EQ(w.shownYear(), 1753);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0],
              "Ano inválido. O ano deve estar no \r\nintervalo de 1753 a 9999, inclusive.");
    w.setShownMonth(12);
    w.setShownYear(9999);
    w.draw();
    w.nextMonth();
    EXPECT_EQ(w.shownMonth(), 12);
    EXPECT_EQ(w.shownYear(), 9999);
    EXPECT_EQ(dialogs.messages().size(), 2);
    w.previousMonth();
    EXPECT_EQ(w.shownMonth(), 11);
}

TEST(CalendarWindow, MonthDialogChoosesAndRefuses) {
    testing_support::ScriptedDialogs dialogs;
    CalendarWindow w(nullptr, fixedNow);
    withMonthDialog(w, [&](MonthWindow& d) {
        EXPECT_EQ(d.yearBox()->text(), "2024");
        QTest::keyClick(d.yearBox(), Qt::Key_Up); // January wraps to December
        EXPECT_EQ(w.shownMonth(), 12);
        d.yearBox()->setText("99");
        d.confirm();
        EXPECT_TRUE(d.isVisible()); // refused, stays open
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(w.shownYear(), 2024);
        EXPECT_EQ(d.yearBox()->selectedText(), "99");
        d.yearBox()->setText("1999");
        d.confirm();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(w.findChild<QLabel*>("TitMesAno")->text(), "Dezembro  1999");

    withMonthDialog(w, [&](MonthWindow& d) {
        d.chooseMonth(5);
        d.cancel();
    });
    EXPECT_EQ(w.shownMonth(), 12);
    EXPECT_EQ(w.findChild<QLabel*>("TitMesAno")->text(), "Dezembro  1999");
}

TEST(CalendarWindow, MidnightTickMovesToTheNewDay) {
    QDateTime now(QDate(2024, 1, 31), QTime(23, 59, 59));
    CalendarWindow w(nullptr, [&] { return now; });
    w.previousMonth();
    now = QDateTime(QDate(2024, 2, 1), QTime(0, 0, 1));
    w.tick();
    EXPECT_EQ(w.shownMonth(), 2);
    EXPECT_EQ(w.findChild<QLabel*>("JanData")->text(), "01/02/2024, quinta-feira");
    EXPECT_EQ(w.findChild<QLabel*>("JanHora")->text(), "00:00");
}
