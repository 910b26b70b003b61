#include "case_list_fixture.h"
#include "caselist/case_list_window.h"
#include "support/docx_reader.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using testing_support::readDocx;

TEST(CaseListExport, FilteredListBecomesADocumentOpenedForTheUser) {
    testing_support::TempDatabase t;
    fillCaseList(*t.db);
    testing_support::ScriptedDialogs dialogs;
    QStringList openedDocuments;
    caselist::CaseListHooks hooks;
    hooks.openDocument = [&](const QString& path) {
        openedDocuments << path;
        return true;
    };
    caselist::CaseListWindow window(t.db.get(), hooks);
    window.applyFilter("E26");
    window.exportList();
    ASSERT_EQ(openedDocuments.size(), 1);
    EXPECT_EQ(openedDocuments[0], window.lastExport());

    const auto doc = readDocx(window.lastExport());
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    EXPECT_TRUE(doc.problems().isEmpty()) << doc.problems().join("; ").toStdString();
    EXPECT_EQ(doc.texts(), QStringList({"LISTA DE RECLAMANTES", "PERÍCIAS NO ESTADO DE SÃO PAULO",
                                        "", "", "", "bruna Costa", "Carlos Eduardo", ""}));
    const auto& title = doc.paragraphs[0];
    EXPECT_EQ(title.alignment, "center");
    ASSERT_FALSE(title.runs.empty());
    EXPECT_TRUE(title.runs[0].bold);
    EXPECT_EQ(title.runs[0].size, 24);
    EXPECT_EQ(title.runs[0].font, "Times New Roman");
    EXPECT_EQ(doc.paragraphs[1].runs[0].size, 16);
    const auto& name = doc.paragraphs[5];
    EXPECT_EQ(name.alignment, "both");
    EXPECT_FALSE(name.runs[0].bold);
    EXPECT_EQ(name.runs[0].size, 12);
    QFile::remove(window.lastExport());
}

// The list with a filter applied, for a person to look at.
TEST(Screens, CaseList) {
    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    testing_support::TempDatabase t;
    fillCaseList(*t.db);
    testing_support::ScriptedDialogs dialogs;
    caselist::CaseListHooks hooks;
    hooks.openCaseKey = [] { return QStringLiteral("Carlos Eduardo"); }; // selected on opening
    caselist::CaseListWindow window(t.db.get(), hooks);
    window.show();
    EXPECT_TRUE(window.grab().save(folder + "/lista_todas.png"));
    auto* search = window.findChild<QLineEdit*>("busca");
    for (const QChar ch : QStringLiteral("alvaro"))
        QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    EXPECT_TRUE(window.grab().save(folder + "/lista_busca.png"));
    search->clear();
    window.applyFilter("f5");
    window.findChild<QWidget*>("data1")->setProperty("text", "01/03/2024");
    window.findChild<QWidget*>("data2")->setProperty("text", "31/03/2024");
    window.applyPeriod();
    EXPECT_TRUE(window.grab().save(folder + "/lista_periodo.png"));
}
