#include "forms/control.h"
#include "forms/typed_dates.h"
#include "forms/validation.h"

#include <gtest/gtest.h>

using namespace forms;

TEST(TypedDates, DatesAsPeopleTypeThem) {
    const QDate today(2026, 12, 14);
    const struct {
        const char* typed;
        YearRule rule;
        QDate read; // invalid: refused
    } cases[] = {
        {"15/03/1985", YearRule::AnyDate, {1985, 3, 15}},
        {"15031985", YearRule::AnyDate, {1985, 3, 15}},
        {"15/3/85", YearRule::AnyDate, {1985, 3, 15}},
        {"15-03-1985", YearRule::AnyDate, {1985, 3, 15}},
        {"15.03.1985", YearRule::AnyDate, {1985, 3, 15}},
        {" 1/2/2024 ", YearRule::AnyDate, {2024, 2, 1}},
        {"150385", YearRule::AnyDate, {1985, 3, 15}},
        {"15/3/24", YearRule::AnyDate, {2024, 3, 15}},
        {"15/3/46", YearRule::AnyDate, {2046, 3, 15}}, // up to twenty years ahead
        {"15/3/47", YearRule::AnyDate, {1947, 3, 15}},
        // A birth date is never in the future.
        {"15/3/30", YearRule::NotInFuture, {1930, 3, 15}},
        {"14/12/26", YearRule::NotInFuture, {2026, 12, 14}},
        {"15/12/26", YearRule::NotInFuture, {1926, 12, 15}},
        {"01/01/05", YearRule::NotInFuture, {2005, 1, 1}},
        {"31/02/2020", YearRule::AnyDate, {}},
        {"15/13/1985", YearRule::AnyDate, {}},
        {"15/03-1985", YearRule::AnyDate, {}}, // mixed separators
        {"1503198", YearRule::AnyDate, {}},
        {"15/03/985", YearRule::AnyDate, {}},
        {"quinze", YearRule::AnyDate, {}},
        {"2021", YearRule::AnyDate, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readTypedDate(QString::fromUtf8(c.typed), c.rule, today), c.read) << c.typed;
}

TEST(TypedDates, TimesAsPeopleTypeThem) {
    const struct {
        const char* typed;
        QTime read;
    } cases[] = {
        {"14:30", {14, 30}}, {"1430", {14, 30}},    {"14h30", {14, 30}}, {"14H30", {14, 30}},
        {"14h", {14, 0}},    {"930", {9, 30}},      {"9:05", {9, 5}},    {"14.30", {14, 30}},
        {"14:30:00", {14, 30}}, {"00:00", {0, 0}},  {"25:00", {}},       {"12:60", {}},
        {"24:00", {}},       {"ab:cd", {}},         {"14", {}},          {"14h3", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readTypedTime(QString::fromUtf8(c.typed)), c.read) << c.typed;
}

// What a field shows once left, and the message for what cannot be read:
// it names the field and the format.
TEST(TypedDates, FieldsTidyWhatTheyReadAndNameThemselvesWhenTheyCannot) {
    const Control born = date("campo(2)", "Data de Nascimento:");
    Control hour = text("Text1(28)", QString::fromUtf8("às")).tip(QString::fromUtf8("Hora da perícia (hh:mm)"));
    hour.validation = Validation::Time;
    const struct {
        const Control& field;
        const char* typed;
        std::optional<QString> shown; // nothing: refused
    } cases[] = {
        {born, "15031985", QString("15/03/1985")},
        {born, "15/3/85", QString("15/03/1985")},
        {born, "1/1/30", QString("01/01/1930")}, // a birth date is never ahead
        {born, "15-03-1985", QString("15/03/1985")},
        {born, "15.03.1985", QString("15/03/1985")},
        {born, "", QString()},
        {born, "31/02/1985", std::nullopt},
        {born, "15 de março", std::nullopt},
        {hour, "1430", QString("14:30")},
        {hour, "14h30", QString("14:30")},
        {hour, "14:30", QString("14:30")},
        {hour, "14h70", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(tidiedText(c.field, typed), c.shown);
        EXPECT_EQ(validationMessage(c.field, typed).has_value(), !c.shown.has_value());
    }
    EXPECT_EQ(validationMessage(born, "31/02/1985"),
              QString::fromUtf8("Data de nascimento: digite a data no formato dd/mm/aaaa (por "
                                "exemplo, 15/03/1985)."));
    EXPECT_EQ(validationMessage(hour, "25h"),
              QString::fromUtf8("Hora da perícia: digite a hora no formato hh:mm (por exemplo, "
                                "14:30)."));
}
