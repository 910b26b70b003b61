#include "store/case_tables.h"
#include "store/report_font.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

using namespace store;

namespace {
std::vector<Row> settingsRows(Database& db) {
    auto rows = db.scan(settingsTable);
    return rows ? *rows : std::vector<Row>();
}
} // namespace

TEST(ReportFont, DefaultsUntilTheSettingsRowExists) {
    testing_support::TempDatabase t;
    EXPECT_EQ(readReportFont(*t.db).name, "Times New Roman");
    EXPECT_EQ(readReportFont(*t.db).size, 12);
    // Only the general row (the script path): still the default font.
    ASSERT_TRUE(t.db->append(settingsTable, {{"roteiro", "/tmp/roteiro.docx"}}));
    EXPECT_EQ(readReportFont(*t.db).name, "Times New Roman");
}

TEST(ReportFont, SavingFollowsTheRowRules) {
    struct Case {
        int rowsBefore;
        int rowsAfter;
    };
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 3}}) {
        SCOPED_TRACE(c.rowsBefore);
        testing_support::TempDatabase t;
        for (int i = 0; i < c.rowsBefore; ++i)
            ASSERT_TRUE(t.db->append(settingsTable, {{"roteiro", QString("linha %1").arg(i)}}));
        ASSERT_TRUE(saveReportFont(*t.db, {"Arial", 14}));
        const auto rows = settingsRows(*t.db);
        ASSERT_EQ(int(rows.size()), c.rowsAfter);
        EXPECT_EQ(rows.front()["roteiro"].text(), c.rowsBefore == 0 ? "aa" : "linha 0");
        EXPECT_EQ(rows.back()["roteiro"].text(), "Arial");
        EXPECT_EQ(rows.back()["ad"].text(), "14");
        EXPECT_EQ(readReportFont(*t.db).name, "Arial");
        EXPECT_EQ(readReportFont(*t.db).size, 14);
    }
}
