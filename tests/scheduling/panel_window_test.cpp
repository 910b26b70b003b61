/*
 * Tests the PanelWindow over the practice in panel_fixture, refreshed at that fixture's fixed day,
 * so its rows do not depend on the clock. It checks that each section's title carries its row
 * count and that every table cell matches sectionRows in screen style. It also covers the red and
 * amber marking of late and soon reports, header sorting that keeps each row tied to its case, and
 * a double-click that hands the case name to the open hook. Finally it checks CSV export through a
 * scripted save dialog and a screenshot.
 */
#include "practice_panel_fixture.h"
#include "scheduling/panel_window.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace scheduling;

namespace {

// Fills a temporary database with the fixture's cases. The window's open hook records case keys
// instead of opening them.
struct PanelFixture {
    testing_support::TempDatabase t;
    testing_support::ScriptedDialogs dialogs;
    QStringList opened;
    std::unique_ptr<PanelWindow> window;
    PanelFixture() {
        panel_fixture::fill(*t.db);
        window = std::make_unique<PanelWindow>(
            t.db.get(), PanelWindow::Hooks{[this](const QString& key) { opened << key; }});
        window->refresh(panel_fixture::today);
    }
    QTableWidget* table(PanelSection s) { return window->table(s); }
    // Reads column c top to bottom in the table's current order, so it reflects any sorting done
    // before the call.
    QStringList column(PanelSection s, int c) {
        QStringList texts;
        for (int r = 0; r < table(s)->rowCount(); ++r)
            texts << table(s)->item(r, c)->text();
        return texts;
    }
};

} // namespace

TEST(PanelWindow, ShowsTheSectionsWithTheirCountsInTheModelsOrder) {
    PanelFixture f;
    EXPECT_EQ(f.window->windowTitle(), "PAINEL");
    EXPECT_EQ(f.window->title(PanelSection::Upcoming)->text(), "Próximas perícias (4)");
    EXPECT_EQ(f.window->title(PanelSection::Reports)->text(), "Laudos a entregar (4)");
    EXPECT_EQ(f.window->title(PanelSection::Fees)->text(), "Honorários a receber (4)");
    // Each table must match the model row for row and cell for cell, in the model's order.
    for (PanelSection s : panelSections) {
        const auto rows = sectionRows(f.window->panel(), s, AmountStyle::Screen);
        ASSERT_EQ(f.table(s)->rowCount(), int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < rows[size_t(r)].size(); ++c)
                EXPECT_EQ(f.table(s)->item(r, c)->text(), rows[size_t(r)][c]);
    }
    // Mário's "quatro mil" shows as "valor ilegível", and Lia's "4200,5" is shown as R$ 4.200,50.
    EXPECT_EQ(f.column(PanelSection::Fees, 3),
              (QStringList{"R$ 4.200,00", "R$ 4.200,50", "valor ilegível", "R$ 4.200,00"}));
    // The prévios total is Ana's 4.200,00 plus Nina's 4200 = 8.400,00. The definitivos total is
    // Lia's 4.200,50. The overall total is 12.600,50.
    EXPECT_EQ(f.window->totals()->text(), "Total de prévios: R$ 8.400,00    Total de definitivos: "
                                          "R$ 4.200,50    Total geral: R$ 12.600,50");
}

TEST(PanelWindow, LateAndSoonReportsAreColouredAndMarked) {
    PanelFixture f;
    QTableWidget* t = f.table(PanelSection::Reports);
    // With today fixed, Fátima's due date four days ago is marked late and Hana's, five days
    // ahead, as due soon. The other two rows carry no mark.
    EXPECT_EQ(f.column(PanelSection::Reports, 5),
              (QStringList{"ATRASADO", "VENCE EM 5 DIAS", "", ""}));
    const QColor late = t->item(0, 2)->background().color();
    const QColor soon = t->item(1, 2)->background().color();
    EXPECT_TRUE(t->item(0, 2)->background().style() != Qt::NoBrush);
    // The late colour must be clearly red: its red component exceeds green by more than 40.
    EXPECT_GT(late.red(), late.green() + 40);  // red
    EXPECT_GT(soon.green(), late.green() + 20); // amber
    // Rows with no mark keep the default background.
    EXPECT_EQ(t->item(2, 2)->background().style(), Qt::NoBrush);
}

TEST(PanelWindow, HeadersSortAndADoubleClickOpensTheCase) {
    PanelFixture f;
    // The window is shown, restored and sized so that visualItemRect gives real coordinates for
    // the mouse clicks below.
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    f.window->setWindowState(Qt::WindowNoState);
    f.window->resize(1366, 768);
    QApplication::processEvents();
    QTableWidget* reports = f.table(PanelSection::Reports);
    reports->sortByColumn(0, Qt::DescendingOrder); // "sem prazo" counts as the latest
    EXPECT_EQ(f.column(PanelSection::Reports, 2),
              (QStringList{"Gil Sem Prazo", "Ivo Longe", "Hana Vence", "Fátima Atrasada"}));
    reports->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(f.column(PanelSection::Reports, 2),
              (QStringList{"Fátima Atrasada", "Gil Sem Prazo", "Hana Vence", "Ivo Longe"}));
    QTableWidget* fees = f.table(PanelSection::Fees);
    fees->sortByColumn(3, Qt::DescendingOrder); // the unreadable amount after every sum
    EXPECT_EQ(f.column(PanelSection::Fees, 0),
              (QStringList{"Mário Ilegível", "Lia Def", "Ana Amanhã", "Nina Prévio"}));
    QTableWidget* upcoming = f.table(PanelSection::Upcoming);
    upcoming->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(f.column(PanelSection::Upcoming, 3).first(), "Bruno Catorze");

    // The row follows its case after sorting.
    const int row = int(f.column(PanelSection::Reports, 2).indexOf("Hana Vence"));
    const QRect cell = reports->visualItemRect(reports->item(row, 4));
    // A single click precedes the double-click, and the hook must receive exactly one case key.
    QTest::mouseClick(reports->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(reports->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(f.opened, QStringList{"Hana Vence"});
}

TEST(PanelWindow, ExportWritesTheSpreadsheetFile) {
    PanelFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath("painel.csv");
    // The scripted save dialog answers with this path.
    f.dialogs.files.push_back(path);
    ASSERT_TRUE(f.window->exportSpreadsheet());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, panelCsv(f.window->panel()));
    // The file begins with the UTF-8 byte-order mark.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The total row uses semicolons and a decimal comma without thousands separators, and ends in
    // CRLF.
    EXPECT_TRUE(bytes.contains("TOTAL;;;12600,50\r\n"));
    EXPECT_EQ(f.dialogs.messages().value(0),
              QStringLiteral("Painel exportado para \"%1\".").arg(QDir::toNativeSeparators(path)));

    // A cancelled dialog makes exportSpreadsheet return false and adds no message.
    f.dialogs.files.push_back(std::nullopt); // cancelled: nothing written, nothing said
    EXPECT_FALSE(f.window->exportSpreadsheet());
    EXPECT_EQ(f.dialogs.messages().size(), 1);
}

TEST(PanelWindow, Screenshot) {
    PanelFixture f;
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    // The window state is cleared before resizing so the requested 1366×768 size is applied, as
    // the size check confirms.
    f.window->setWindowState(Qt::WindowNoState);
    f.window->resize(1366, 768);
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(f.window->size(), QSize(1366, 768));
    EXPECT_TRUE(f.window->grab().save(folder + "/painel.png"));
}
