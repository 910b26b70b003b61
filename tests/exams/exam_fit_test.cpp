// Every examination screen fits a small laptop: each page scrolls to all its
// controls instead of cutting them off.
#include "exam_fixture.h"

#include "exams/exam_conventions.h"
#include "exams/exam_window.h"
#include "forms/placed_window.h"
#include "support/fit_check.h"

#include <QApplication>
#include <QDir>
#include <QStackedWidget>

using namespace exams_tests;

TEST(ExamScreensFit, EveryPageReachesAllItsControlsAt1366x768) {
    ExamFixture f;
    exams::ExamWindows windows{f.forms, QStringLiteral(ZV_BIN_DIR)};
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    int pages = 0;
    for (const exams::Module& m : exams::modules()) {
        if (!m.examScreen)
            continue;
        exams::ExamWindow* w = windows.open(m.screen);
        ASSERT_TRUE(w) << qPrintable(m.screen);
        // Its natural size, as it opens on a 1366x768 screen.
        w->setWindowState(Qt::WindowNoState);
        const forms::Placement p = forms::placeWithin(QSize(980, 720), QRect(0, 0, 1366, 700));
        w->setGeometry(p.geometry);
        auto* stack = w->findChild<QStackedWidget*>();
        ASSERT_TRUE(stack);
        for (int i = 1; i < stack->count(); ++i) {
            SCOPED_TRACE(qPrintable(m.screen + " " + QString::number(i)));
            stack->setCurrentIndex(i);
            QApplication::processEvents();
            const QStringList cut = testing_support::cutOffControlsIn(w);
            EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join('\n'));
            ASSERT_TRUE(w->grab().save(
                QStringLiteral("%1/exame_1366x768_%2_%3.png").arg(folder, m.screen).arg(i)));
            ++pages;
        }
        windows.close(m.check);
    }
    EXPECT_GT(pages, 10);
}
