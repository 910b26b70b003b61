// The values the report derives: dates in words, the age, the defendants and
// the gymnastics period.
#include "report/report_values.h"

#include <gtest/gtest.h>

using namespace report;

TEST(ReportValues, DatesInWordsHaveNoLeadingZeroAndLowerCaseMonths) {
    const struct {
        const char* text;
        const char* day;
        const char* month;
        const char* year;
    } cases[] = {{"05/03/2026", "5", "março", "2026"},
                 {"31/12/1999", "31", "dezembro", "1999"},
                 {"01/01/2000", "1", "janeiro", "2000"},
                 {"", "", "", ""},
                 {"31/02/2024", "", "", ""},
                 {"ontem", "", "", ""}};
    for (const auto& c : cases) {
        const DateInWords d = dateInWords(QString::fromUtf8(c.text));
        EXPECT_EQ(d.day, QString::fromUtf8(c.day)) << c.text;
        EXPECT_EQ(d.month, QString::fromUtf8(c.month)) << c.text;
        EXPECT_EQ(d.year, QString::fromUtf8(c.year)) << c.text;
    }
    EXPECT_EQ(monthInWords(0), "");
    EXPECT_EQ(monthInWords(13), "");
}

TEST(ReportValues, AgeIsInCompletedYears) {
    const QDate today(2026, 3, 5);
    const struct {
        const char* birth;
        const char* age;
    } cases[] = {{"05/03/1980", "46"}, // the birthday itself
                 {"06/03/1980", "45"}, // a day short of 46 years
                 {"05/10/1980", "45"}, // 45 years and 5 months
                 {"05/08/1980", "45"}, // 45 years and 7 months is still 45
                 {"29/02/1980", "46"}, // born on 29 February, 5 March of a later year
                 {"05/03/2026", "0"},  {"", ""}, {"32/01/1980", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ageInYears(QString::fromUtf8(c.birth), today), QString::fromUtf8(c.age))
            << c.birth;
}

TEST(ReportValues, DefendantsOnTheCoverAndInTheSentence) {
    EXPECT_EQ(coverDefendants({"Alfa Ltda.", "", "Gama S.A.", "", "", "", "", ""}),
              "ALFA LTDA. - GAMA S.A.");
    EXPECT_EQ(coverDefendants({"Alfa", "", "", "", "", "", "", ""}), "ALFA");
    EXPECT_EQ(coverDefendants({"", "Beta", "", "", "", "", "", ""}), " - BETA");
    EXPECT_EQ(coverDefendants({"", "", "", "", "", "", "", ""}), "");
    EXPECT_EQ(coverDefendants({"Indústria São João"}), "INDÚSTRIA SÃO JOÃO");
    EXPECT_EQ(sentenceDefendants({"Alfa", "", "Gama", "", "", "", "", "Ômega"}),
              "Alfa, Gama, Ômega");
}

TEST(ReportValues, GymnasticsPeriods) {
    const std::pair<const char*, const char*> cases[] = {{"Manhã", "Manhã"},
                                                         {"Tarde", "Tarde"},
                                                         {"Noite", "Noite"},
                                                         {"M e T", "Manhã e tarde"},
                                                         {"M e N", "Manhã e noite"},
                                                         {"T e N", "Tarde e noite"},
                                                         {"M, T e N", "Manhã, tarde e noite"},
                                                         {"", ""},
                                                         {"manhã", ""}};
    for (const auto& [code, words] : cases)
        EXPECT_EQ(periodInWords(QString::fromUtf8(code)), QString::fromUtf8(words)) << code;
}
