#include "app/hub_window.h"
#include "caselist/case_list_window.h"
#include "exams/exam_forms.h"
#include "exams/exam_window.h"
#include "scheduling/scheduling_window.h"
#include "store/case_tables.h"
#include "support/docx_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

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

} // namespace

TEST_F(HubFixture, SchedulingOpensForTheCaseAndIsStoredBeforeTheMainRecord) {
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->form().click("Command5");
    ASSERT_TRUE(hub->scheduling().isLoaded());
    EXPECT_TRUE(session.schedulingOpen);
    ASSERT_TRUE(hub->scheduling().window());
    EXPECT_TRUE(hub->scheduling().window()->isVisible());
    hub->scheduling().record().form().setText("Text1(0)", "0001-23");

    // Opening another case stores the screen into the case it was loaded for.
    ASSERT_TRUE(window->openCase("Bruno Reis"));
    EXPECT_FALSE(hub->scheduling().isLoaded());
    EXPECT_FALSE(session.schedulingOpen);
    EXPECT_EQ(stored("Agenda", "Ana Lima")["processo"].text(), "0001-23");
    EXPECT_TRUE(stored("Agenda", "Bruno Reis")["processo"].isNull());
}

TEST_F(HubFixture, CaseListStoresSchedulingFirstAndOpensTheChosenCase) {
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->form().click("Command5");
    hub->scheduling().record().form().setText("Text1(0)", "antes da lista");
    withCaseList([&](caselist::CaseListWindow& list) {
        EXPECT_EQ(stored("Agenda", "Ana Lima")["processo"].text(), "antes da lista");
        EXPECT_EQ(list.names(), QStringList({"Ana Lima", "Bruno Reis"}));
        auto* names = list.findChild<QTreeView*>("List1");
        names->setCurrentIndex(names->model()->index(1, 0));
        list.openSelected();
    });
    EXPECT_EQ(window->caseKey(), "Bruno Reis");
}

TEST_F(HubFixture, DeletingTheOpenCaseLeavesNoCaseOpen) {
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->form().setText("campo(3)", "would be written back");
    dialogs.answers = {forms::Dialogs::Answer::Yes};
    withCaseList([&](caselist::CaseListWindow& list) {
        auto* names = list.findChild<QTreeView*>("List1");
        names->setCurrentIndex(names->model()->index(0, 0));
        list.deleteSelected();
        EXPECT_EQ(list.names(), QStringList{"Bruno Reis"});
    });
    EXPECT_FALSE(window->isCaseOpen());
    for (const auto& table : store::caseTables)
        EXPECT_FALSE(session.database->seek(table.name, "Ana Lima")->has_value()) << table.name;
    EXPECT_FALSE(session.skipSaveOnClose);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();
}

TEST_F(HubFixture, ReportReadsTheOpenScreensAndLoadsTheOthersHidden) {
    QTemporaryDir out;
    const QString path = QDir(out.path()).filePath("laudo.docx");
    ASSERT_TRUE(session.database->update("Agenda", "Ana Lima", {{"processo", "0009-99"}}));
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->form().setChecked("Check4(1)", true);
    window->form().click("Command42"); // "EXAMINAR" beside "Ombros"
    ASSERT_TRUE(hub->examWindows().window("OMBROS"));
    dialogs.files = {path};
    EXPECT_EQ(hub->generateReport(), path);
    EXPECT_TRUE(hub->scheduling().isLoaded()); // loaded hidden, kept
    EXPECT_FALSE(hub->scheduling().window());
    const auto doc = testing_support::readDocx(path);
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    EXPECT_GE(doc.find("0009-99"), 0);
    EXPECT_GE(doc.find("OMBROS"), 0);
    // Leaving the case stores the screens the report loaded.
    window->leaveCase();
    EXPECT_FALSE(hub->scheduling().isLoaded());
    EXPECT_FALSE(hub->examForms().isLoaded(1));
}

TEST_F(HubFixture, ReportWithNoCaseOpenExplains) {
    EXPECT_EQ(hub->generateReport(), "");
    EXPECT_EQ(dialogs.messages(), QStringList{"Para gerar um laudo, por favor, abra uma perícia."});
}
