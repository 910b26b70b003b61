#include "support/temp_db.h"
#include <gtest/gtest.h>
TEST(Smoke, Opens) { testing_support::TempDatabase t; ASSERT_TRUE(t.db); }
