#pragma once

#include "store/case_tables.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

// Five cases whose scheduling rows exercise every filter; "Zé Nulo" has a
// scheduling row with nothing in it, so no filter but "all" may list it.
inline void fillCaseList(store::Database& db) {
    using store::Row;
    const std::vector<std::pair<QString, Row>> cases{
        {"bruna Costa",
         {{"realizada", 1},
          {"processo", "0001234-56.2024.5.02.0001"},
          {"carta1", 1},
          {"advogadoe", "Dr. Paulo Souza, Dra. Ana Lima"},
          {"vara", "1ª Vara do Trabalho"},
          {"cidade", "Santos"},
          {"estado", "SP"},
          {"honorariospagos", 1},
          {"honorariospagosdef", 2},
          {"data", QDate(2024, 3, 31)}}},
        {"Álvaro Dias",
         {{"realizada", 2},
          {"carta2", 1},
          {"advogadot", "Dr. Paulo souza"},
          {"assistentee", "Eng. Marta"},
          {"vara", "1ª Vara do Trabalho de Santos"},
          {"cidade", "Santos"},
          {"estado", "RJ"},
          {"honorariospagos", 2},
          {"data", QDate(2024, 4, 1)}}},
        {"Carlos Eduardo",
         {{"carta3", 1},
          {"assistentet", "Dr. Ivo; Dra. Marta Reis"},
          {"estado", "SP"},
          {"honorariospagosdef", 1},
          {"data", QDate(2024, 3, 1)}}},
        {"Débora", {{"carta1", 1}, {"estado", "DF"}, {"data", QDate(2024, 2, 29)}}},
        {"Zé Nulo", {}},
    };
    for (const auto& [name, row] : cases) {
        ASSERT_TRUE(store::createCase(db, name));
        if (!row.isEmpty()) {
            ASSERT_TRUE(db.update("Agenda", name, row));
        }
    }
}
