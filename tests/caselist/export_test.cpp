#include "case_list_fixture.h"
#include "caselist/case_list_window.h"
#include "document/save_location.h"
#include "support/docx_reader.h"
#include "support/scripted_dialogs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
    // Asked where to save: the remembered folder, a dated name.
    QTemporaryDir out;
    document::rememberOutputFolder(out.filePath("antes.docx"));
    dialogs.files = {out.filePath("lista SP")};
    window.exportList();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "save");
    EXPECT_EQ(dialogs.shown[0].initial,
              QDir(out.path())
                  .filePath("Lista de reclamantes - " +
                            QDate::currentDate().toString("dd-MM-yyyy") + ".docx"));
    EXPECT_EQ(window.lastExport(), out.filePath("lista SP.docx"));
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
}

TEST(CaseListExport, CancellingTheSaveDialogWritesNothing) {
    testing_support::TempDatabase t;
    fillCaseList(*t.db);
    testing_support::ScriptedDialogs dialogs;
    caselist::CaseListHooks hooks;
    hooks.openDocument = [](const QString&) { return true; };
    caselist::CaseListWindow window(t.db.get(), hooks);
    dialogs.files = {std::nullopt};
    window.exportList();
    EXPECT_TRUE(window.lastExport().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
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
