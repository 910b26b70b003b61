#include "scheduling/availability.h"
#include "store/case_tables.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

using namespace scheduling;
using store::Row;
using store::Value;

namespace {

// Stores the scheduling rows in a real database and reads them back, as the
// check does.
std::vector<Row> storedAgenda(const std::vector<std::pair<QString, Row>>& cases) {
    testing_support::TempDatabase t;
    for (const auto& [name, row] : cases) {
        EXPECT_TRUE(store::createCase(*t.db, name));
        EXPECT_TRUE(t.db->update("Agenda", name, row));
    }
    auto rows = t.db->scan("Agenda");
    return rows ? *rows : std::vector<Row>();
}

QStringList texts(const std::vector<Notice>& notices) {
    QStringList list;
    for (const auto& n : notices)
        list << n.title + ": " + n.text;
    return list;
}

const QDate monday(2024, 3, 11), saturday(2024, 3, 16), sunday(2024, 3, 17);

} // namespace

TEST(Availability, Messages) {
    const auto rows = storedAgenda({
        {"Própria", {{"data", monday}, {"datavistoria", monday}, {"hora", QTime(9, 0)}}},
        {"Bruno", {{"data", monday}, {"hora", QTime(14, 30)}}},
        {"Carla", {{"datavistoria", monday}}},
        {"Dario", {{"data", sunday}, {"datavistoria", sunday}, {"horavistoria", QTime(8, 0)}}},
        {"Elisa", {{"data", QDate(2024, 3, 12)}}},
    });
    struct Case {
        const char* label;
        QDate date;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"two other cases, stored order, own row skipped",
         monday,
         {"Atenção: Já existe uma péricia marcada para este dia do(a) reclamante Bruno às "
          "14:30:00.",
          "Atenção: Já existe uma vistoria marcada para este dia do(a) reclamante Carla."}},
        {"free Saturday",
         saturday,
         {"Informação: Data disponível.", "INFORMAÇÃO: A data escolhida é um sábado."}},
        {"exam and inspection of one case on a Sunday",
         sunday,
         {"Atenção: Já existe uma péricia marcada para este dia do(a) reclamante Dario.",
          "Atenção: Já existe uma vistoria marcada para este dia do(a) reclamante Dario às "
          "08:00:00.",
          "INFORMAÇÃO: A data escolhida é um domingo."}},
        {"free weekday", QDate(2024, 3, 13), {"Informação: Data disponível."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(texts(availabilityNotices(rows, "Própria", c.date, DateBox::Exam)), c.expected);
        // The inspection button compares the same way.
        EXPECT_EQ(texts(availabilityNotices(rows, "Própria", c.date, DateBox::Inspection)),
                  c.expected);
    }
}

TEST(Availability, EmptyDateAsksForOne) {
    EXPECT_EQ(texts(availabilityNotices({}, "Ana", QDate(), DateBox::Exam)),
              QStringList{"Atenção: Favor inserir a data da perícia."});
    EXPECT_EQ(texts(availabilityNotices({}, "Ana", QDate(), DateBox::Inspection)),
              QStringList{"Atenção: Favor inserir a data da vistoria."});
}
