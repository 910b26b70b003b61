/*
 * Renders each utility window to a PNG and checks that the grab is not null, that it saves, and
 * that no visible child widget reaches past the window's edges. The test first appends a settings
 * row with sample register text and fills some fields, then passes each window through render,
 * which shows, grabs, checks and hides it. The editor and help windows are rendered twice, once
 * per page they can show. Pictures go to ZV_SCREENS_DIR when it is set, otherwise to a temporary
 * folder that lasts only as long as the test.
 */
#include "utility_fixture.h"

#include "utilities/exam_script_window.h"
#include "utilities/free_text_editor_window.h"
#include "utilities/help_window.h"
#include "utilities/register_window.h"
#include "utilities/settings_window.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace utilities;
using utilities_test::UtilityTest;

namespace {

// Where the pictures go: $ZV_SCREENS_DIR, or a temporary folder.
QString screensFolder(QTemporaryDir& fallback) {
    // An unset or empty variable falls back to the caller's QTemporaryDir, which the caller owns,
    // so the folder lives until the test ends.
    const QString dir = qEnvironmentVariable("ZV_SCREENS_DIR");
    if (dir.isEmpty())
        return fallback.path();
    // mkpath also creates missing parent folders; its result is not checked, so a folder that
    // cannot be made shows up as a failed save below.
    QDir().mkpath(dir);
    return dir;
}

void render(QWidget& window, const QString& folder, const QString& name) {
    window.show();
    // Lets the events posted by show() run before the grab, so the picture reflects the shown
    // window.
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_TRUE(image.save(QDir(folder).filePath(name + ".png"))) << name.toStdString();
    // Every child fits inside the window: nothing is cut off at the edges.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // Hidden children, such as the page not currently shown, and separate top-level windows
        // are skipped because they are not laid out inside this window.
        if (!child->isVisible() || child->isWindow())
            continue;
        // mapTo gives the child's top-left corner in window coordinates; together with the child's
        // size this is the area compared against the window's own rect.
        const QRect r(child->mapTo(&window, QPoint(0, 0)), child->size());
        EXPECT_TRUE(window.rect().contains(r))
            << name.toStdString() << ": " << child->objectName().toStdString();
    }
    // Hiding resets the window, so the second render of the same window starts by showing it
    // again.
    window.hide();
}

} // namespace

TEST_F(UtilityTest, EveryUtilityWindowRendersToAPicture) {
    QTemporaryDir fallback;
    const QString folder = screensFolder(fallback);
    ASSERT_TRUE(
        db().append("Geral", {{"roteiro", "aa"},
                              {"ad", "Dr. João Pereira – OAB/SP 123.456 – (11) 3333-4444\n"
                                     "Dra. Inês Souza – OAB/SP 654.321"},
                              {"as", "Dr. André Lima – CRM 98765 – medicina do trabalho"}}));
    {
        // The editor lives in its own block, so it is destroyed before the other windows are
        // built.
        FreeTextEditorWindow editor(session, caseKey, FreeText::Activities);
        editor.field(FreeText::Activities)
            ->appendPlainText("- operava prensa excêntrica, 8 horas por dia;\n- carregava caixas "
                              "de até 20 kg;");
        render(editor, folder, "utilities_memolivre_atividades");
        editor.showText(FreeText::Complaints);
        render(editor, folder, "utilities_memolivre_referido");
    }
    SettingsWindow settings(session);
    render(settings, folder, "utilities_formconfig");
    RegisterWindow registerWindow(session);
    render(registerWindow, folder, "utilities_cadastro");
    ExamScriptWindow script(session);
    script.pathField()->setText("C:\\Perícias\\Roteiros\\RoteiroPer.docx");
    render(script, folder, "utilities_roteiro");
    HelpWindow help(session);
    render(help, folder, "utilities_ajuda_tela_principal");
    // Switches the help window's content, so the second picture shows a different page.
    help.questionsOption()->click();
    render(help, folder, "utilities_ajuda_duvidas");
}
