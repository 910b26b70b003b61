/*
 * Tests the file menu's safety actions on the fixture window. The first test checks the order of
 * the first five actions, then backs up to a chosen file and opens it read-only to confirm the
 * case is there. The second restores a backup while a case is open. It then checks three things:
 * the window shows no case, the restored file lacks the later edit, and the edit survives in the
 * kept former file.
 */
#include "app/case_schema.h"
#include "main_window_fixture.h"
#include "store/backup.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

using DatabaseMenu = MainWindowFixture;

// The empty text between "&Salvar" and the safety actions is the separator.
TEST_F(DatabaseMenu, OffersTheSafetyActionsAndMakesACopy) {
    auto* menu = window->findChild<QMenu*>("menuArquivo");
    ASSERT_TRUE(menu);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    // "Salvar" (Ctrl+S) comes first, apart from the safety actions.
    EXPECT_EQ(texts.mid(0, 5), (QStringList{"&Salvar", "", "Cópia de segurança…",
                                            "Restaurar cópia…", "Recuperar dados…"}));

    createCase("Ana");
    // Queued as the file dialog's answer, so the backup goes to a known path.
    const QString copy = QDir(tmp.folder()).filePath("copia.mdb");
    dialogs.files.push_back(copy);
    window->findChild<QAction*>("actionBackup")->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{"Cópia de segurança gravada em \"" +
                                              QDir::toNativeSeparators(copy) + "\"."});
    // Opening the copy read-only confirms it is a valid database that holds "Ana".
    auto opened = store::Database::open(copy, testing_support::testPassword, store::baseSchema(),
                                        store::Database::OpenMode::ReadOnly);
    ASSERT_TRUE(opened);
    EXPECT_EQ(*store::caseNames(**opened), QStringList{"Ana"});
}

// Restoring while a case is open stores the case first, then shows none.
TEST_F(DatabaseMenu, RestoreLeavesTheOpenCaseFirst) {
    createCase("Ana");
    const QString copy = QDir(tmp.folder()).filePath("copia.mdb");
    dialogs.files.push_back(copy);
    // The copy is taken before the edit below, so the restored data lacks it.
    window->findChild<QAction*>("actionBackup")->trigger();
    ASSERT_TRUE(window->openCase("Ana"));
    form().setText("campo(8)", "Dr. Paulo");
    dialogs.files.push_back(copy);
    // Confirms the restore question; without it the restore would not proceed.
    dialogs.answers.push_back(forms::Dialogs::Answer::Yes);
    window->findChild<QAction*>("actionRestore")->trigger();
    EXPECT_FALSE(window->isCaseOpen());
    EXPECT_TRUE(dialogs.messages().last().startsWith("A cópia foi restaurada."))
        << dialogs.messages().last().toStdString();
    // The copy was taken before the edit; the edit is in the kept former file.
    const QStringList kept = QDir(store::backupFolderOf(db().path()))
                                 .entryList({"*_antes-de-restaurar.mdb"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    // The restored file lacks the edit, since the copy predates it.
    EXPECT_TRUE(stored("Ana").value("perito").isNull());
    auto former = store::Database::open(QDir(store::backupFolderOf(db().path())).filePath(kept[0]),
                                        testing_support::testPassword, app::caseSchema(),
                                        store::Database::OpenMode::ReadOnly);
    ASSERT_TRUE(former);
    // The former file holds "Dr. Paulo", which shows the open case was stored before the restore
    // replaced the file.
    auto row = (*former)->seek("Trabalhadores", "Ana");
    ASSERT_TRUE(row && row->has_value());
    EXPECT_EQ((**row)["perito"], store::Value("Dr. Paulo"));
}
