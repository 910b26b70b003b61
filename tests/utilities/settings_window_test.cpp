/*
 * Tests the settings window's font and size choice: the lists and defaults on a fresh file, how
 * closing leaves the settings table with exactly two rows, reloading after the database is
 * reopened, and keeping a font that is not in the lists. Rows are read back through the fixture's
 * geral(). In the last row the font name is stored under "roteiro" and the size under "ad".
 */
#include "utility_fixture.h"

#include "store/report_font.h"
#include "utilities/settings_window.h"

#include <QComboBox>
#include <QTest>

using namespace utilities;
using utilities_test::UtilityTest;

namespace {

// Collects the item texts in order, so a list's whole contents can be compared with one
// QStringList.
QStringList items(QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

struct SettingsTest : UtilityTest {
    // setCurrentText selects the matching item; with a non-editable list, text that matches no
    // item leaves the selection as it was.
    void choose(SettingsWindow& w, const QString& font, const QString& size) {
        w.fontList()->setCurrentText(font);
        w.sizeList()->setCurrentText(size);
    }
};

} // namespace

TEST_F(SettingsTest, AFreshFileShowsTimesNewRoman12AndClosingCreatesBothRows) {
    SettingsWindow window(session);
    EXPECT_EQ(window.windowTitle(), "CONFIGURAÇÕES");
    EXPECT_EQ(items(window.fontList()),
              QStringList({"Arial", "Calibri", "Times New Roman", "Verdana"}));
    EXPECT_EQ(items(window.sizeList()), QStringList({"8", "9", "10", "11", "12", "13", "14"}));
    EXPECT_FALSE(window.fontList()->isEditable());
    EXPECT_EQ(window.fontList()->currentText(), "Times New Roman");
    EXPECT_EQ(window.sizeList()->currentText(), "12");

    window.show();
    window.close();
    const auto rows = geral();
    // With a fresh file the first row keeps "aa" and the second gets the defaults: "Times New
    // Roman" and "12".
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("roteiro").text(), "aa");
    EXPECT_EQ(rows[1].value("roteiro").text(), "Times New Roman");
    EXPECT_EQ(rows[1].value("ad").text(), "12");
}

// The settings row rules: whatever the table held, closing leaves the general
// row first and the chosen font in the last row.
TEST_F(SettingsTest, ClosingWritesTheSettingsRowWhateverTheTableHeld) {
    struct Case {
        std::vector<store::Row> before;
        QString firstScript; // `roteiro` of the first row afterwards
    };
    // The cases are an empty table, a single general row, and a general row plus an existing font
    // row. Each case must end with exactly two rows, and the first row's script must survive.
    const Case cases[] = {
        {{}, "aa"},
        {{store::Row{{"roteiro", "/casos/roteiro.docx"}, {"ad", "Dr. Silva"}}},
         "/casos/roteiro.docx"},
        {{store::Row{{"roteiro", "/casos/r.doc"}}, store::Row{{"roteiro", "Verdana"}, {"ad", "9"}}},
         "/casos/r.doc"},
    };
    for (const Case& c : cases) {
        // Each case gets its own fresh database, so rows from the previous case cannot carry over.
        testing_support::TempDatabase fresh;
        session.database = std::move(fresh.db);
        for (const auto& row : c.before)
            ASSERT_TRUE(db().append("Geral", row));
        {
            SettingsWindow window(session);
            choose(window, "Arial", "10");
            window.show();
            // Escape closes the window here, and the checks below expect the same rows as after
            // close().
            QTest::keyClick(&window, Qt::Key_Escape);
        }
        const auto rows = geral();
        ASSERT_EQ(rows.size(), 2u) << c.before.size() << " rows before";
        EXPECT_EQ(rows[0].value("roteiro").text(), c.firstScript);
        EXPECT_EQ(rows[1].value("roteiro").text(), "Arial");
        EXPECT_EQ(rows[1].value("ad").text(), "10");
        if (!c.before.empty()) {
            // The whole "ad" value of the first row is compared with its value before the window
            // opened.
            EXPECT_EQ(rows[0].value("ad"), c.before[0].value("ad")); // the register is kept
        }
        // Dropped before the next case replaces it.
        session.database.reset();
    }
}

TEST_F(SettingsTest, ReopeningShowsTheSavedChoiceAndTheReportUsesIt) {
    {
        SettingsWindow window(session);
        choose(window, "Verdana", "14");
        window.show();
        window.close();
    }
    // Reopening from disk shows the choice was stored in the file, not only kept in memory.
    session.database = temp.reopen();
    ASSERT_TRUE(session.database);
    SettingsWindow window(session);
    EXPECT_EQ(window.fontList()->currentText(), "Verdana");
    EXPECT_EQ(window.sizeList()->currentText(), "14");
    const store::ReportFont font = store::readReportFont(db());
    EXPECT_EQ(font.name, "Verdana");
    EXPECT_EQ(font.size, 14);
    // No dialog was raised along the way.
    EXPECT_TRUE(dialogs.shown.empty());
}

// A font set from the command line is not in the lists: the lists show no
// choice, and closing without choosing keeps it instead of storing blanks.
TEST_F(SettingsTest, AFontOutsideTheListsIsShownUnselectedAndKept) {
    ASSERT_TRUE(store::saveReportFont(db(), {"Garamond", 16}));
    {
        SettingsWindow window(session);
        // An index of -1 means no item is selected, because "Garamond" and 16 are not in the
        // lists.
        EXPECT_EQ(window.fontList()->currentIndex(), -1);
        EXPECT_EQ(window.sizeList()->currentIndex(), -1);
        window.show();
        window.close();
    }
    EXPECT_EQ(geral().back().value("roteiro").text(), "Garamond");
    EXPECT_EQ(geral().back().value("ad").text(), "16");

    SettingsWindow window(session);
    // Worked example: only the size changes, so the last row becomes "Garamond" and "11".
    window.sizeList()->setCurrentText("11"); // choosing only the size keeps the font
    window.show();
    window.close();
    EXPECT_EQ(geral().back().value("roteiro").text(), "Garamond");
    EXPECT_EQ(geral().back().value("ad").text(), "11");
}
