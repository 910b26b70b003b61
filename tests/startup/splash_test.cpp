#include "app/splash_window.h"

#include <QApplication>
#include <QMessageBox>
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
