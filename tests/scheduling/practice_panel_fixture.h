/*
 * A fixed set of cases around one day, with every date derived from today by offset so results do
 * not depend on when tests run. cases() holds each claimant's name and the Agenda fields set for
 * it; fields not listed are left unset. fill() creates each case and then writes its row, in list
 * order, into the given database.
 */
#pragma once

#include "store/case_tables.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

// A small practice around a fixed day (Wednesday 10/03/2027): exams
// tomorrow, in 14 and 15 days and yesterday, reports done and delivered, done
// and late, due soon, due later and without a due date, fees paid, pending and
// unreadable, and inspections.
namespace panel_fixture {

// Every date in the fixture and every "days" figure the panel shows is counted from this day.
inline const QDate today(2027, 3, 10);

// Offsets count calendar days from today, e.g. day(-4) is 06/03/2027 and day(14) is 24/03/2027.
inline QDate day(int offset) {
    return today.addDays(offset);
}

// Built once on first call and returned by reference. fill() and any test reading it see the same
// rows in the same order.
inline const std::vector<std::pair<QString, store::Row>>& cases() {
    static const std::vector<std::pair<QString, store::Row>> rows{
        {"Ana Amanhã",
         {{"data", day(1)}, {"hora", QTime(9, 0)}, {"noconsultorio", 1}, {"local", "Rua A, 1"},
          {"vara", "1ª Vara do Trabalho"}, {"cidade", "Campinas"}, {"carta1", 1},
          {"honorarios", 1}, {"honorariospagos", 2}, {"valor", "4.200,00"}, {"realizada", 2},
          {"processo", "0001"}}},
        {"Bruno Catorze",
         {{"data", day(14)}, {"noconsultorio", 2}, {"endereco1", "Rua das Flores, 10"},
          {"carta1", 0}}},
        {"Caio Quinze", {{"data", day(15)}, {"hora", QTime(8, 0)}, {"carta1", 1}}},
        {"Dalva Ontem", {{"data", day(-1)}, {"realizada", 2}, {"datavistoria", day(-1)}}},
        {"Edu Entregue",
         {{"data", day(-30)}, {"realizada", 1}, {"prazolaudo", day(3)}, {"dataentrega", day(-2)}}},
        {"Fátima Atrasada",
         {{"realizada", 1}, {"prazolaudo", day(-4)}, {"processo", "0006"},
          {"vara", "2ª Vara do Trabalho"}}},
        {"Gil Sem Prazo", {{"realizada", 1}, {"processo", "0007"}}},
        {"Hana Vence", {{"realizada", 1}, {"prazolaudo", day(5)}, {"processo", "0008"}}},
        {"Ivo Longe", {{"realizada", 1}, {"prazolaudo", day(20)}, {"processo", "0009"}}},
        {"Júlia Pagos",
         {{"honorarios", 1}, {"honorariospagos", 1}, {"valor", "999"}, {"valordef", "3000"},
          {"honorariospagosdef", 1}}},
        {"Lia Def", {{"valordef", "4200,5"}, {"honorariospagosdef", 2}, {"processo", "0012"}}},
        {"Mário Ilegível", {{"valordef", "quatro mil"}, {"processo", "0013"}}},
        {"Nina Prévio", {{"honorarios", 1}, {"valor", "4200"}, {"processo", "0014"}}},
        {"Otto Não", {{"honorarios", 2}, {"valor", "500"}}},
        {"Paulo Vistoria",
         {{"datavistoria", day(2)}, {"horavistoria", QTime(8, 30)},
          {"localvistoria", "Av. Brasil, 500"}, {"realizada", 1}, {"dataentrega", day(-1)},
          {"carta1", 1}}},
        {"Rui Vistoria", {{"datavistoria", day(1)}, {"localvistoria", "Sítio São José; km 3"}}},
    };
    return rows;
}

inline void fill(store::Database& db) {
    for (const auto& [name, row] : cases()) {
        // A case is created before its row is written, since update targets an existing "Agenda"
        // entry by name. The first failure stops fill at that case.
        ASSERT_TRUE(store::createCase(db, name));
        ASSERT_TRUE(db.update("Agenda", name, row));
    }
}

} // namespace panel_fixture
