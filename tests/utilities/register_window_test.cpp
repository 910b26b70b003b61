/*
 * Tests the register of lawyers and technical assistants, whose two lists live in the ad and as
 * columns of the first Geral row, while the settings row after it is left alone. It covers loading
 * and storing, creating the general row on a fresh file, storing when the window is destroyed
 * while open, the note and scroll layout, and the single window shared through showRegisterWindow.
 */
#include "utility_fixture.h"

#include "utilities/register_window.h"
#include "utilities/settings_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>

using namespace utilities;
using utilities_test::UtilityTest;

namespace {
const QString lawyers = QStringLiteral("Dr. João Pereira – OAB/SP 123.456\nDra. Inês Souza");
const QString assistants = QStringLiteral("Dr. André Lima (CRM 98765)");
} // namespace

TEST_F(UtilityTest, RegisterLoadsAndStoresTheGeneralRowOnly) {
    // Two Geral rows: the first is the general row with old lists, the second the settings row.
    // The register must read and write only the first.
    ASSERT_TRUE(db().append("Geral", {{"roteiro", "/r.docx"}, {"ad", "antigo"}, {"as", "velho"}}));
    ASSERT_TRUE(db().append("Geral", {{"roteiro", "Arial"}, {"ad", "10"}}));
    {
        RegisterWindow window(session);
        EXPECT_EQ(window.windowTitle(), "CADASTRO DE ADVOGADOS E ASSISTENTES TÉCNICOS");
        EXPECT_FALSE(window.isModal());
        EXPECT_EQ(window.lawyers()->toPlainText(), "antigo");
        EXPECT_EQ(window.assistants()->toPlainText(), "velho");
        window.lawyers()->setPlainText(lawyers);
        window.assistants()->setPlainText(assistants);
        window.show();
        window.close();
    }
    // Reopening the file checks what was written to disk, not a cached row.
    session.database = temp.reopen();
    ASSERT_TRUE(session.database);
    const auto rows = geral();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("ad").text(), lawyers);
    EXPECT_EQ(rows[0].value("as").text(), assistants);
    // Storing the lists keeps the general row's other values.
    EXPECT_EQ(rows[0].value("roteiro").text(), "/r.docx");
    // The settings row's ad column keeps "10", so the register wrote only row 0.
    EXPECT_EQ(rows[1].value("ad").text(), "10"); // the settings row is untouched

    RegisterWindow again(session);
    EXPECT_EQ(again.lawyers()->toPlainText(), lawyers);
    EXPECT_EQ(again.assistants()->toPlainText(), assistants);
}

// On a fresh file the lists are kept too: the general row is created, and
// the settings window then adds its own row after it.
TEST_F(UtilityTest, RegisterOnAFreshFileCreatesTheGeneralRow) {
    {
        RegisterWindow window(session);
        EXPECT_EQ(window.lawyers()->toPlainText(), "");
        window.lawyers()->setPlainText(lawyers);
        window.close();
    }
    // Closing on a fresh file creates exactly one row to hold the lists.
    ASSERT_EQ(geral().size(), 1u);
    EXPECT_EQ(geral()[0].value("roteiro").text(), "aa");
    EXPECT_EQ(geral()[0].value("ad").text(), lawyers);

    SettingsWindow settings(session);
    settings.show();
    settings.close();
    // The settings window then appends its own row after the general row instead of overwriting
    // it, and the lists stay in row 0.
    ASSERT_EQ(geral().size(), 2u);
    EXPECT_EQ(geral()[0].value("ad").text(), lawyers);
    EXPECT_EQ(geral()[1].value("roteiro").text(), "Times New Roman");
}

TEST_F(UtilityTest, RegisterEditsLeftOpenWhenTheProgramEndsAreStored) {
    {
        RegisterWindow window(session);
        window.show();
        // Text goes into the empty assistants field; with no close, destruction alone must store
        // it.
        window.assistants()->insertPlainText(assistants);
    } // destroyed with the main window, never closed
    EXPECT_EQ(geral().at(0).value("as").text(), assistants);
}

TEST_F(UtilityTest, RegisterShowsTheNoteAndScrollsBothWays) {
    RegisterWindow window(session);
    bool noteFound = false;
    // The note is matched by its start and end only, so its middle may change.
    for (auto* label : window.findChildren<QLabel*>())
        noteFound |=
            label->text().startsWith("Nos campos abaixo, aconselha-se deixar cadastrados") &&
            label->text().endsWith("e colar no local apropriado da perícia.");
    EXPECT_TRUE(noteFound);
    for (auto* field : {window.lawyers(), window.assistants()}) {
        // Without wrapping, long lines scroll sideways; both scroll bars stay visible at all
        // times.
        EXPECT_EQ(field->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(field->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(field->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
}

TEST_F(UtilityTest, TheMainWindowAndTheSchedulingScreenShareOneRegister) {
    QWidget mainWindow, scheduling;
    RegisterWindow* first = showRegisterWindow(session, &mainWindow);
    // Two different parents get the same window while it is open.
    RegisterWindow* second = showRegisterWindow(session, &scheduling);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->isVisible());
    first->lawyers()->setPlainText(lawyers);
    first->close(); // deleted on close
    // The window is deleted later, on close; posting the deferred deletes runs it now, so the next
    // call builds a new window that loads the stored lists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegisterWindow* third = showRegisterWindow(session, &mainWindow);
    EXPECT_EQ(third->lawyers()->toPlainText(), lawyers);
    third->close();
    // The deferred delete runs before the test ends, so the window is deleted while the session it
    // uses still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
