#include "scheduling/calendar_window.h"
#include "scheduling/month_window.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

// Renders the calendar and its month dialog to PNG files for a person to look
// at (ZV_SCREENS_DIR, default build/screens).
TEST(Screens, Calendar) {
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    scheduling::CalendarWindow w(nullptr,
                                 [] { return QDateTime(QDate(2026, 12, 13), QTime(14, 5)); });
    w.show();
    EXPECT_TRUE(w.grab().save(folder + "/calendario.png"));
    QTimer::singleShot(0, [&] {
        auto* d = w.findChild<scheduling::MonthWindow*>();
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->grab().save(folder + "/calendario_mes_e_ano.png"));
        d->cancel();
    });
    w.chooseMonth();
}
