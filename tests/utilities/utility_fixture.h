#pragma once

#include "store/session.h"
#include "store/case_tables.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace utilities_test {

// A session over a fresh encrypted database, with scripted dialogs, an empty
// program folder and one case, "Maria da Conceição Araújo".
struct UtilityTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(temp.db);
        session.databaseFolder = temp.folder();
        session.programFolder = programDir.path();
        session.databasePassword = testing_support::testPassword;
        session.database = std::move(temp.db);
        ASSERT_TRUE(store::createCase(db(), caseKey));
    }
    store::Database& db() { return *session.database; }
    std::vector<store::Row> geral() { return *db().scan(store::settingsTable); }

    const QString caseKey = QStringLiteral("Maria da Conceição Araújo");
    testing_support::TempDatabase temp;
    QTemporaryDir programDir;
    store::Session session;
    testing_support::ScriptedDialogs dialogs;
};

} // namespace utilities_test
