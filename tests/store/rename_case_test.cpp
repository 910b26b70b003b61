#include "store/case_tables.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

bool has(Database& db, const char* table, const QString& key) {
    auto row = db.seek(table, key);
    return row && row->has_value();
}

} // namespace

TEST(RenameCase, MovesAllFiveRowsWithTheirData) {
    testing_support::TempDatabase t;
    ASSERT_TRUE(createCase(*t.db, "Ana"));
    ASSERT_TRUE(createCase(*t.db, "Bia"));
    ASSERT_TRUE(t.db->update("Agenda", "Ana", {{"processo", "0001-23"}}));
    ASSERT_TRUE(renameCase(*t.db, "Ana", "Ana Maria"));
    for (const auto& table : caseTables) {
        EXPECT_FALSE(has(*t.db, table.name, "Ana")) << table.name;
        EXPECT_TRUE(has(*t.db, table.name, "Ana Maria")) << table.name;
        EXPECT_TRUE(has(*t.db, table.name, "Bia")) << table.name;
    }
    EXPECT_EQ((*t.db->seek("Agenda", "Ana Maria"))->value("processo").text(), "0001-23");
}

TEST(RenameCase, ANameHeldInAnyTableIsRefusedAndNothingMoves) {
    testing_support::TempDatabase t;
    ASSERT_TRUE(createCase(*t.db, "Ana"));
    // A stray row of another name in the last table only.
    ASSERT_TRUE(t.db->insert("cap83", {{"Nome", Value("Carla")}}));
    const Status s = renameCase(*t.db, "Ana", "Carla");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().code, Error::Code::DuplicateKey);
    for (const auto& table : caseTables)
        EXPECT_TRUE(has(*t.db, table.name, "Ana")) << table.name;
    EXPECT_FALSE(has(*t.db, "Trabalhadores", "Carla"));
}

TEST(RenameCase, AnUnknownCaseIsNotFound) {
    testing_support::TempDatabase t;
    const Status s = renameCase(*t.db, "Ninguém", "Alguém");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().code, Error::Code::NotFound);
}
