/*
 * Checks the practice panel read from a fixture database with a fixed today: the three sections
 * the panel command prints, how another day moves the window of upcoming events and the days left
 * on reports, the urgency marks, the parsing and printing of fee amounts, and the semicolon
 * spreadsheet export. Practice fills a fresh temporary database and reads the panel from it. Tests
 * that run the command close that database first and point the command at its folder.
 */
#include "practice_panel_fixture.h"
#include "scheduling/panel_output.h"
#include "scheduling/practice_panel.h"
#include "support/command_runner.h"

#include <gtest/gtest.h>

using namespace scheduling;

namespace {

// The panel of the small practice, through the command a script runs.
testing_support::CommandRun panelCommand(const QString& folder, const QString& today) {
    // Runs the command-line program on the folder with the panel subcommand and a dd/mm/aaaa day
    // as today; the run carries the exit code, standard output and error text.
    return testing_support::command(folder, {"panel", "--today", today});
}

struct Practice {
    testing_support::TempDatabase t;
    // Each Practice gets its own temporary database filled by the shared fixture, so no test sees
    // another's changes.
    Practice() { panel_fixture::fill(*t.db); }
    PracticePanel read() {
        auto panel = readPracticePanel(*t.db, panel_fixture::today);
        // EXPECT rather than ASSERT, because an ASSERT cannot sit in a function that returns a
        // value. On failure the error is reported and an empty panel comes back, so the caller's
        // size checks fail instead of dereferencing an error.
        EXPECT_TRUE(panel) << panel.error().message.toStdString();
        return panel ? *panel : PracticePanel{};
    }
};

} // namespace

TEST(PracticePanel, CommandPrintsTheThreeSectionsInTheWindowsOrder) {
    Practice p;
    // Releases the test's own handle on the database, so the command opens the folder's file
    // alone.
    p.t.db.reset();
    const auto run = panelCommand(p.t.folder(), "10/03/2027");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Totals traced: prévios 4200.00 + 4200.00 = 8400.00 and definitivos 4200.50, so TOTAL is
    // 12600.50; the unreadable amount is listed but adds nothing. Days left count from 10/03/2027:
    // 06/03 gives -4 and ATRASADO, 15/03 gives 5 and VENCE EM 5 DIAS, and 30/03 gives 20 with no
    // mark. The report with no deadline comes last with empty days. An event on 24/03, fourteen
    // days on, is still listed.
    EXPECT_EQ(run.out.toStdString(),
              "PRÓXIMAS PERÍCIAS\n"
              "11/03/2027\t09:00\tPerícia\tAna Amanhã\t1ª Vara do Trabalho, Campinas\tconsultório\t"
              "honorários prévios não pagos\n"
              "11/03/2027\t\tVistoria\tRui Vistoria\t\tSítio São José; km 3\t"
              "carta de aceite não marcada\n"
              "12/03/2027\t08:30\tVistoria\tPaulo Vistoria\t\tAv. Brasil, 500\t\n"
              "24/03/2027\t\tPerícia\tBruno Catorze\t\tRua das Flores, 10\t"
              "carta de aceite não marcada\n"
              "LAUDOS A ENTREGAR\n"
              "06/03/2027\t-4\tFátima Atrasada\t0006\t2ª Vara do Trabalho\tATRASADO\n"
              "15/03/2027\t5\tHana Vence\t0008\t\tVENCE EM 5 DIAS\n"
              "30/03/2027\t20\tIvo Longe\t0009\t\t\n"
              "sem prazo\t\tGil Sem Prazo\t0007\t\t\n"
              "HONORÁRIOS A RECEBER\n"
              "Ana Amanhã\t0001\tprévios\t4200.00\n"
              "Lia Def\t0012\tdefinitivos\t4200.50\n"
              "Mário Ilegível\t0013\tdefinitivos\tvalor ilegível\n"
              "Nina Prévio\t0014\tprévios\t4200.00\n"
              "TOTAL PRÉVIOS\t8400.00\n"
              "TOTAL DEFINITIVOS\t4200.50\n"
              "TOTAL\t12600.50\n");
}

// The same practice seen on other days: the window of 14 days moves, and
// days left count from the day given.
TEST(PracticePanel, TodayMovesTheWindowAndTheDaysLeft) {
    struct Row {
        const char* today;
        QStringList upcoming;
        QString firstReportMark;
    };
    // Bruno Catorze is listed on the 10th and Caio Quinze joins from the 11th, so the end of the
    // window moves one day with today; on the 25th only Caio Quinze is left.
    const Row rows[] = {
        {"10/03/2027", {"Ana Amanhã", "Rui Vistoria", "Paulo Vistoria", "Bruno Catorze"},
         "ATRASADO"},
        {"11/03/2027",
         {"Ana Amanhã", "Rui Vistoria", "Paulo Vistoria", "Bruno Catorze", "Caio Quinze"},
         "ATRASADO"},
        {"25/03/2027", {"Caio Quinze"}, "ATRASADO"},
        // Dalva's exam, not done, and her inspection on the same day, neither timed.
        {"01/03/2027",
         {"Dalva Ontem", "Dalva Ontem", "Ana Amanhã", "Rui Vistoria", "Paulo Vistoria"},
         "VENCE EM 5 DIAS"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.today);
        Practice p;
        // Each row gets a fresh Practice and reads the panel for its own day.
        const auto panel = readPracticePanel(*p.t.db, store::parseBrazilianDate(r.today));
        ASSERT_TRUE(panel);
        QStringList names;
        for (const UpcomingEvent& e : panel->upcoming)
            names << e.claimant;
        EXPECT_EQ(names, r.upcoming);
        ASSERT_FALSE(panel->reports.empty());
        // On 01/03/2027 the first report, due 06/03, is five days off and marked VENCE EM 5 DIAS;
        // on the other days it is already past and marked ATRASADO.
        EXPECT_EQ(panel->reports.front().mark(), r.firstReportMark);
    }
}

TEST(PracticePanel, UrgencyMarksAndAmounts) {
    Practice p;
    const PracticePanel panel = p.read();
    // Reports keep date order with the undated one last, so the last two have no urgency: one is
    // twenty days off, the other has no deadline.
    ASSERT_EQ(panel.reports.size(), 4u);
    EXPECT_EQ(panel.reports[0].urgency(), Urgency::Late);
    EXPECT_EQ(panel.reports[1].urgency(), Urgency::Soon);
    EXPECT_EQ(panel.reports[2].urgency(), Urgency::None);
    EXPECT_EQ(panel.reports[3].urgency(), Urgency::None);
    // 1260050 cents is the 12600.50 total of the printed panel.
    EXPECT_EQ(panel.totalCents(), 1260050);

    struct Amount {
        const char* typed;
        std::optional<qint64> cents;
    };
    // Dots group thousands and a comma starts the cents; a leading R$ and surrounding spaces are
    // accepted. 4200,5 means 50 cents, and 0,999 rounds up to 100 cents. The US-style 4,200.00, a
    // dot followed by two or four digits, words, a minus sign and an empty string all give
    // nullopt.
    const Amount amounts[] = {
        {"4.200,00", 420000}, {"4200", 420000},    {"4200,5", 420050},
        {"R$ 1.234,56", 123456}, {" 800 ", 80000}, {"0,999", 100},
        {"12.345.678,90", 1234567890},
        {"quatro mil", std::nullopt}, {"4,200.00", std::nullopt}, {"42.00", std::nullopt},
        {"-100", std::nullopt},   {"", std::nullopt},   {"1.2345", std::nullopt},
    };
    for (const Amount& a : amounts)
        EXPECT_EQ(parseAmount(a.typed), a.cents) << a.typed;
    // brazilianAmount groups thousands with dots and pads the cents, so 5 cents prints as R$ 0,05.
    // plainAmount uses a dot and no grouping, as in the command output.
    EXPECT_EQ(brazilianAmount(1234567), "R$ 12.345,67");
    EXPECT_EQ(brazilianAmount(5), "R$ 0,05");
    EXPECT_EQ(plainAmount(1234567), "12345.67");
}

TEST(PracticePanel, SpreadsheetExportHasEverySectionAndTheTotals) {
    Practice p;
    const QByteArray csv = panelCsv(p.read());
    // The file starts with the three-byte UTF-8 byte order mark, which is skipped before the text
    // is split on CRLF.
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split("\r\n");
    EXPECT_EQ(lines.value(0), "PRÓXIMAS PERÍCIAS");
    EXPECT_EQ(lines.value(1), "Data;Hora;Tipo;Reclamante;Vara e cidade;Local;Pendências");
    // Fields are separated by semicolons, so a field that holds one, like this address, is quoted.
    // Index 2 holds the first event, so index 3 is the second.
    EXPECT_EQ(lines.value(3), "11/03/2027;;Vistoria;Rui Vistoria;;\"Sítio São José; km 3\";"
                              "carta de aceite não marcada");
    EXPECT_TRUE(lines.contains("15/03/2027;5;Hana Vence;0008;;VENCE EM 5 DIAS"));
    EXPECT_TRUE(lines.contains("Lia Def;0012;definitivos;4200,50"));
    EXPECT_TRUE(lines.contains("Mário Ilegível;0013;definitivos;valor ilegível"));
    // Totals put the amount in the fourth column after two empty cells and use a decimal comma,
    // unlike the tab-separated command output.
    EXPECT_TRUE(lines.contains("TOTAL PRÉVIOS;;;8400,00"));
    EXPECT_TRUE(lines.contains("TOTAL;;;12600,50"));
    // The fee section header is written only once.
    EXPECT_EQ(lines.filter("HONORÁRIOS A RECEBER").size(), 1);
}

TEST(PracticePanel, CommandRefusesAnUnreadableDay) {
    Practice p;
    p.t.db.reset();
    const auto run = panelCommand(p.t.folder(), "31/02/2027");
    EXPECT_EQ(run.code, 1);
    // 31/02/2027 does not exist, so the run fails with code 1 and the error names the option and
    // the expected format.
    EXPECT_EQ(run.err.trimmed(), "Data inválida em --today: 31/02/2027. Use dd/mm/aaaa.");
    // An unknown option fails the same way.
    EXPECT_EQ(testing_support::command(p.t.folder(), {"panel", "--hoje", "x"}).code, 1);
}
