/*
 * Checks that the settings window edits the scheduling values: the deadline in days, the exam
 * length in minutes and whether the panel shows at start. Starting from 30, 60 and true, the new
 * values are read back through scheduling's getters once the window is gone, and a new window
 * shows them again. The last three calls restore the defaults so the changes don't reach later
 * tests.
 */
#include "utility_fixture.h"

#include "scheduling/practice_settings.h"
#include "utilities/settings_window.h"

#include <QCheckBox>
#include <QSpinBox>

using utilities_test::UtilityTest;

using PracticeSettingsTest = UtilityTest;

TEST_F(PracticeSettingsTest, TheSettingsWindowKeepsTheDeadlineDurationAndPanel) {
    EXPECT_EQ(scheduling::reportDeadlineDays(), 30);
    EXPECT_EQ(scheduling::examMinutes(), 60);
    EXPECT_TRUE(scheduling::showPanelAtStart());
    {
        // The window is never shown or closed; leaving the block destroys it, and its destructor
        // must store the values.
        utilities::SettingsWindow window(session);
        auto* deadline = window.findChild<QSpinBox*>("spinPrazoLaudo");
        auto* minutes = window.findChild<QSpinBox*>("spinDuracaoPericia");
        auto* panel = window.findChild<QCheckBox*>("chkMostrarPainel");
        ASSERT_TRUE(deadline && minutes && panel);
        EXPECT_EQ(deadline->value(), 30);
        EXPECT_EQ(minutes->value(), 60);
        EXPECT_TRUE(panel->isChecked());
        deadline->setValue(45);
        minutes->setValue(90);
        panel->setChecked(false);
    }
    EXPECT_EQ(scheduling::reportDeadlineDays(), 45);
    EXPECT_EQ(scheduling::examMinutes(), 90);
    EXPECT_FALSE(scheduling::showPanelAtStart());
    {
        utilities::SettingsWindow window(session);
        EXPECT_EQ(window.findChild<QSpinBox*>("spinPrazoLaudo")->value(), 45);
    }
    scheduling::setReportDeadlineDays(scheduling::defaultReportDeadlineDays);
    scheduling::setExamMinutes(scheduling::defaultExamMinutes);
    scheduling::setShowPanelAtStart(true);
}
