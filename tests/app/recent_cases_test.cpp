// "Arquivo → Perícias recentes" and reopening the last case at start.
#include "main_window_fixture.h"

#include "app/recent_cases.h"
#include "app/recent_cases_view.h"

#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

TEST(RecentCases, NewestFirstWithoutRepeatsAndAtMostTen) {
    QStringList list;
    for (int i = 1; i <= 12; ++i)
        list = app::withRecentCase(list, QString("Caso %1").arg(i));
    EXPECT_EQ(list.size(), app::recentCasesKept);
    EXPECT_EQ(list.first(), "Caso 12");
    EXPECT_EQ(list.last(), "Caso 3");
    list = app::withRecentCase(list, "Caso 5");
    EXPECT_EQ(list.first(), "Caso 5");
    EXPECT_EQ(list.count("Caso 5"), 1);
    EXPECT_EQ(list.size(), app::recentCasesKept);
}

namespace {
// The user's settings in a folder of the test's own.
struct OwnSettings {
    QTemporaryDir dir;
    OwnSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path()); }
};
} // namespace

TEST_F(MainWindowFixture, RecentCasesAreListedAndTheLastOneReopensAtStart) {
    OwnSettings settings;
    for (const char* name : {"Ana", "Bia", "Caio"})
        createCase(name);
    for (const char* name : {"Ana", "Caio", "Bia"})
        ASSERT_TRUE(window->openCase(name));
    ASSERT_TRUE(store::deleteCase(db(), "Caio")); // gone from the file: not offered

    auto* recent = window->menuBar()->findChild<QMenu*>("menuRecentes");
    ASSERT_TRUE(recent);
    emit recent->aboutToShow();
    QStringList offered;
    for (QAction* a : recent->actions())
        offered << a->text();
    EXPECT_EQ(offered, QStringList({"Bia", "Ana"}));
    recent->actions().at(1)->trigger();
    EXPECT_EQ(window->caseKey(), "Ana");

    // At start: nothing unless asked for; then the last case opened.
    window->leaveCase();
    app::reopenLastCase(*window);
    EXPECT_FALSE(window->isCaseOpen());
    auto* reopen = window->findChild<QAction*>("actionReabrirUltima");
    ASSERT_TRUE(reopen);
    reopen->trigger();
    EXPECT_TRUE(app::reopenLastCaseAtStart());
    app::reopenLastCase(*window);
    EXPECT_EQ(window->caseKey(), "Ana");
}
