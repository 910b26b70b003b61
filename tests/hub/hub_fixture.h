#pragma once

#include "app/hub_window.h"
#include "caselist/case_list_window.h"
#include "store/case_tables.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// The main window and its hub over a real encrypted database holding two
// cases, with scripted dialogs.
struct HubFixture : ::testing::Test {
    testing_support::TempDatabase tmp;
    testing_support::ScriptedDialogs dialogs;
    app::Session session;
    std::unique_ptr<app::MainWindow> window;
    std::unique_ptr<app::Hub> hub;

    void SetUp() override {
        ASSERT_TRUE(tmp.db);
        for (const char* name : {"Ana Lima", "Bruno Reis"})
            ASSERT_TRUE(store::createCase(*tmp.db, name));
        session.database = std::move(tmp.db);
        window = std::make_unique<app::MainWindow>(session);
        hub = std::make_unique<app::Hub>(*window, session);
    }
    void TearDown() override {
        hub.reset();
        window.reset();
    }
    store::Row stored(const char* table, const QString& key) {
        auto row = session.database->seek(table, key);
        return row && row->has_value() ? **row : store::Row();
    }
    // Runs `work` on the case list once it shows, then closes it if still open.
    void withCaseList(std::function<void(caselist::CaseListWindow&)> work) {
        QTimer::singleShot(0, [&] {
            auto* list = qobject_cast<caselist::CaseListWindow*>(QApplication::activeModalWidget());
            ASSERT_TRUE(list);
            work(*list);
            if (list->isVisible())
                list->reject();
        });
        hub->showCaseList();
    }
};
