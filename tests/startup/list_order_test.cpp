#include "app/case_schema.h"
#include "store/case_tables.h"
#include "support/command_runner.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

using testing_support::command;

// `list` reads the names through the key's index, whose order is not the
// stored one: the output keeps the Portuguese order, letter case ignored,
// and names equal but for their case stay in the order they were stored.
TEST(ListOrder, AccentsAndLetterCaseSortAsBefore) {
    testing_support::TempDatabase t;
    const char* stored[] = {"Zeca", "alvaro", "Érica", "Ana",   "Álvaro",  "Alvaro", "ana",
                            "erica", "Ângela", "Zé",   "beatriz", "Ênio", "édson", "Beatriz"};
    for (const char* name : stored)
        ASSERT_TRUE(store::createCase(*t.db, QString::fromUtf8(name)));
    t.db.reset();
    const QString expected = QString::fromUtf8("alvaro\nAlvaro\nÁlvaro\nAna\nana\nÂngela\n"
                                               "beatriz\nBeatriz\nédson\nÊnio\nerica\nÉrica\n"
                                               "Zé\nZeca\n");
    EXPECT_EQ(command(t.folder(), {"list"}).out, expected);
}
