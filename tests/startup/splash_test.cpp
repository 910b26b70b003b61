#include "app/splash_window.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

TEST(Splash, RunsTheStartUpSequenceOnceThenCloses) {
    int runs = 0;
    QPointer<app::SplashWindow> splash = new app::SplashWindow(10, [&] { ++runs; });
    splash->show();
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(runs, 0); // nothing before the timer's tick
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);
}
