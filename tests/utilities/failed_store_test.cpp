/*
 * Builds a database file whose only table is Trabalhadores, with just a Nome text column and one
 * row named "Caso", so the table and columns the utility windows write to are missing. Four
 * windows are each opened and closed in turn through a lambda, while the scripted dialogs record
 * message boxes instead of showing them. For each window the test expects exactly one dialog
 * titled "Atenção" whose text starts with that window's failure sentence. The record is cleared
 * before each case so that one window's dialogs never count for the next.
 */
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include "store/session.h"
#include "utilities/exam_script_window.h"
#include "utilities/free_text_editor_window.h"
#include "utilities/register_window.h"
#include "utilities/settings_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

using namespace utilities;

// A file that lacks what the windows write (no `Geral`, no text columns in
// the main table): every closing fails, and each says so instead of
// dropping the expert's typing in silence.
TEST(FailedStore, EveryUtilityWindowReportsIt) {
    QTemporaryDir dir;
    store::Schema bare;
    // The schema's only column is Nome, so a write to any other column of Trabalhadores, or to any
    // other table such as Geral, has nothing to land in.
    bare.addTable({"Trabalhadores", "Nome", {{"Nome", store::Kind::Text}}, {}});
    auto opened = store::Database::open(QDir(dir.path()).filePath("revadiru.mdb"),
                                        testing_support::testPassword, bare,
                                        store::Database::OpenMode::CreateNew);
    ASSERT_TRUE(opened);
    store::Session session;
    session.database = std::move(*opened);
    // The row "Caso" gives the free-text editor a case to load, so its close does try to write the
    // text columns the table lacks.
    ASSERT_TRUE(session.database->insert("Trabalhadores", {{"Nome", "Caso"}}));
    testing_support::ScriptedDialogs dialogs;

    struct Case {
        // Used only to label failure output, so a failing case names its window.
        const char* window;
        std::function<void()> openAndClose;
        const char* message;
    };
    // Each lambda captures the session by reference and builds its window as a local, so the
    // window is also destroyed before the lambda returns, after its explicit close.
    const Case cases[] = {
        {"MEMOLIVRE",
         [&] {
             FreeTextEditorWindow w(session, "Caso", FreeText::Activities);
             w.show();
             w.close();
         },
         "Não foi possível gravar o texto da perícia."},
        {"FormConfig",
         [&] {
             SettingsWindow w(session);
             w.show();
             w.close();
         },
         "Não foi possível gravar as configurações."},
        {"CADASTRO",
         [&] {
             RegisterWindow w(session);
             w.show();
             w.close();
         },
         "Não foi possível gravar o cadastro."},
        {"ROTEIRO",
         [&] {
             ExamScriptWindow w(session);
             w.show();
             w.close();
         },
         "Não foi possível gravar o roteiro."},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        c.openAndClose();
        // ASSERT stops the loop at the first window that shows no dialog or more than one, since
        // indexing shown[0] would then be meaningless.
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.window;
        // startsWith lets the message carry more text after the fixed sentence.
        EXPECT_TRUE(dialogs.shown[0].text.startsWith(QString::fromUtf8(c.message)))
            << c.window << ": " << dialogs.shown[0].text.toStdString();
        EXPECT_EQ(dialogs.shown[0].title, "Atenção");
    }
}
