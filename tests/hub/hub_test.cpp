#include "hub_fixture.h"

#include "app/chapters/chapters.h"
#include "app/hub_window.h"
#include "caselist/case_list_window.h"
#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "exams/exam_window.h"
#include "scheduling/scheduling_window.h"
#include "store/case_tables.h"
#include "support/docx_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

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
    dialogs.answers = {forms::Dialogs::Answer::No}; // generate without reviewing first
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

// All ten regions ticked: each "EXAMINAR" opens its screen beside the main
// window, and the report writes the ten sections in the order of the passes.
TEST_F(HubFixture, AllTenRegionsOpenTheirScreensAndReportInPassOrder) {
    QTemporaryDir out;
    const QString path = QDir(out.path()).filePath("laudo.docx");
    ASSERT_TRUE(window->openCase("Ana Lima"));
    for (const exams::Module& m : exams::modules())
        window->form().setChecked(QString("Check4(%1)").arg(m.check), true);
    for (const app::chapters::Region& r : app::chapters::regions) {
        window->form().click(QString::fromLatin1(r.button));
        const exams::ExamWindow* opened = hub->examWindows().window(QString::fromLatin1(r.screen));
        ASSERT_TRUE(opened) << r.screen;
        EXPECT_TRUE(opened->isVisible()) << r.screen;
        EXPECT_FALSE(opened->isModal()) << r.screen;
    }
    EXPECT_EQ(dialogs.messages(), QStringList());

    dialogs.files = {path};
    dialogs.answers = {forms::Dialogs::Answer::No}; // generate without reviewing first
    ASSERT_EQ(hub->generateReport(), path);
    const auto doc = testing_support::readDocx(path);
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    const QStringList texts = doc.texts();
    // Passes 2 to 4: hands, shoulders, lumbar spine; cervical spine, knees,
    // hips; mental disorders, hearing loss, elbows, other diseases.
    const QStringList expected{"MÃOS E PUNHOS",
                               "OMBROS",
                               "COLUNA LOMBAR",
                               "COLUNA CERVICAL",
                               "JOELHOS",
                               "QUADRIL",
                               "DOENÇAS MENTAIS / PSICOLÓGICAS",
                               "PAIR (PERDA AUDITIVA INDUZIDA PELO RUÍDO)",
                               "COTOVELOS",
                               "OUTRAS DOENÇAS"};
    qsizetype previous = texts.indexOf("8 - EXAME FÍSICO ESPECIAL");
    ASSERT_GE(previous, 0);
    for (const QString& heading : expected) {
        const qsizetype at = texts.indexOf(heading, previous + 1);
        EXPECT_GT(at, previous) << heading.toStdString();
        previous = std::max(previous, at);
    }
    EXPECT_LT(previous, texts.indexOf(QRegularExpression("^9 - .*")));
}
