#pragma once

#include "app/main_window.h"
#include "forms/placed_window.h"
#include "store/case_tables.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

// A main window over a real encrypted database, with scripted dialogs.
struct MainWindowFixture : ::testing::Test {
    testing_support::TempDatabase tmp;
    testing_support::ScriptedDialogs dialogs;
    app::Session session;
    std::unique_ptr<app::MainWindow> window;

    void SetUp() override {
        ASSERT_TRUE(tmp.db);
        session.databaseFolder = tmp.folder();
        session.databasePassword = testing_support::testPassword;
        session.database = std::move(tmp.db);
        forms::forgetPlaces(); // each test's window opens as on a first run
        window = std::make_unique<app::MainWindow>(session);
    }
    void TearDown() override { window.reset(); }

    store::Database& db() { return *session.database; }
    forms::Form& form() { return window->form(); }
    store::Row stored(const QString& key) {
        auto row = db().seek(store::mainTable, key);
        return row && row->has_value() ? **row : store::Row();
    }
    void createCase(const QString& key) { ASSERT_TRUE(store::createCase(db(), key)); }
    std::unique_ptr<app::MainWindow> freshWindow() {
        return std::make_unique<app::MainWindow>(session);
    }
};
