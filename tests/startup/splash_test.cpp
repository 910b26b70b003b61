#include "app/splash_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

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

// A start-up message (database held elsewhere, damaged, first database made)
// opens while the splash is up: it must come in front, not under a window
// that stays on top.
TEST(Splash, StepsAsideForAMessageShownDuringStartUp) {
    bool splashShownUnderMessage = true;
    QPointer<app::SplashWindow> splash;
    splash = new app::SplashWindow(10, [&] {
        QMessageBox box(QMessageBox::Information, "Aviso", "O banco de dados está danificado.");
        box.show();
        splashShownUnderMessage = splash && splash->isVisible();
        box.close();
    });
    splash->show();
    ASSERT_TRUE(splash->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 5000));
    EXPECT_FALSE(splashShownUnderMessage);
}

// The database work runs while the picture is up; the tick that shows the
// main window comes after it, even when the work outlasts the splash's time
// and turns the event loop meanwhile (a message shown during it).
TEST(Splash, TheWorkRunsWhileTheSplashShowsAndTheTickWaitsForIt) {
    QStringList order;
    QPointer<app::SplashWindow> splash;
    splash = new app::SplashWindow(
        0, [&] { order << "tick"; },
        [&] {
            order << (splash && splash->isVisible() ? "work, splash shown" : "work, no splash");
            auto* timer = splash->findChild<QTimer*>("Timer1");
            ASSERT_TRUE(timer);
            // A message box's event loop: the splash's time runs out meanwhile.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
            order << "work done";
        });
    splash->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 10000));
    EXPECT_EQ(order, (QStringList{"work, splash shown", "work done", "tick"}));
}
