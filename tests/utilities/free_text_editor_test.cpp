/*
 * Tests the editor that holds a case's two free texts, activities and complaints, in one window
 * showing one field at a time, with the other kept hidden but still holding its text. EditorTest
 * adds stored(), which rereads the case row, and activate(), which must run before key events are
 * sent. The tests cover defaults for a new case, storing both texts on every way of closing and on
 * plain destruction, no storing without a case, the menus, undo and redo, case conversion that
 * keeps the selection, clipboard commands and the refusal to paste a picture. Texts land in the
 * atividades6 and queixas columns of Trabalhadores.
 */
#include "utility_fixture.h"

#include "utilities/free_text_editor_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

using namespace utilities;
using utilities_test::UtilityTest;

namespace {

// One row per text: which text to show, the expected window title, the object name of the field
// that must be visible and of the one that must be hidden.
struct Shown {
    FreeText which;
    const char* caption;
    const char* field;
    const char* hidden;
};
const Shown shownCases[] = {
    {FreeText::Activities, "ATIVIDADES LABORAIS", "ATIVIDADES", "REFERIU"},
    {FreeText::Complaints, "QUEIXAS RELATADAS", "REFERIU", "ATIVIDADES"},
};

// Places the anchor at from and the cursor at to, so from greater than to makes a backwards
// selection: select(field, 7, 2) selects characters 2 to 6 with the cursor at 2.
void select(QPlainTextEdit* field, int from, int to) {
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
}

struct EditorTest : UtilityTest {
    // Reads the case row afresh on each call, so it reflects whatever the last store wrote.
    store::Row stored() { return **db().seek("Trabalhadores", caseKey); }
    // Shortcuts reach only the active window.
    void activate(FreeTextEditorWindow& editor, FreeText which) {
        editor.show();
        // Key events sent by QTest fire window shortcuts only in the active window, so the test
        // waits until activation has really happened.
        QApplication::setActiveWindow(&editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        // Focus goes to the field so typed keys and Ctrl shortcuts edit that field.
        editor.field(which)->setFocus();
    }
};

} // namespace

// Both fields belong to one window; the loop checks that showing one hides the other, and hides
// the editor before the next pass.
TEST_F(EditorTest, NewCaseShowsEachDefaultFirstLineWithItsCaption) {
    for (const Shown& c : shownCases) {
        FreeTextEditorWindow editor(session, caseKey, c.which);
        editor.show();
        EXPECT_EQ(editor.windowTitle(), c.caption);
        auto* field = editor.findChild<QPlainTextEdit*>(c.field);
        ASSERT_TRUE(field);
        EXPECT_TRUE(field->isVisible());
        EXPECT_FALSE(editor.findChild<QPlainTextEdit*>(c.hidden)->isVisible());
        EXPECT_EQ(field->toolTip(), "Digitação livre.");
        editor.hide();
    }
    // A fresh editor gives both defaults whichever text it shows: the activities default ends with
    // a newline, the complaints default with a space so typing continues the sentence.
    FreeTextEditorWindow editor(session, caseKey, FreeText::Activities);
    EXPECT_EQ(editor.text(FreeText::Activities),
              "O Periciando relata que na função para que foi contratado exercia as seguintes "
              "atividades:\n");
    EXPECT_EQ(editor.text(FreeText::Complaints), "O(A) requerente nos referiu que ");
}

TEST_F(EditorTest, ClosingStoresBothTextsAndTheOtherOneKeepsItsDefault) {
    {
        FreeTextEditorWindow editor(session, caseKey, FreeText::Complaints);
        editor.show();
        editor.field(FreeText::Complaints)->setPlainText("Dor no ombro direito\nhá dois anos.");
        // "Fechar" closes the window just as close() does, and storing must follow.
        editor.action("Fechar")->trigger();
        EXPECT_FALSE(editor.isVisible());
    }
    EXPECT_EQ(stored().value("queixas").text(), "Dor no ombro direito\nhá dois anos.");
    // Only the complaints were edited, yet the activities column holds its default too: closing
    // writes both texts, not just the one shown.
    EXPECT_EQ(stored().value("atividades6").text(), defaultFreeTexts().activities);

    // The reopened editor reads both stored values instead of the defaults.
    FreeTextEditorWindow again(session, caseKey, FreeText::Activities);
    EXPECT_EQ(again.text(FreeText::Activities), defaultFreeTexts().activities);
    EXPECT_EQ(again.text(FreeText::Complaints), "Dor no ombro direito\nhá dois anos.");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(EditorTest, EveryWayOfClosingStores) {
    // Four ways of closing; the last closes a window already hidden, and storing must still
    // happen.
    const std::function<void(FreeTextEditorWindow&)> closings[] = {
        [](FreeTextEditorWindow& w) { w.close(); },
        [](FreeTextEditorWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](FreeTextEditorWindow& w) { w.action("Fechar")->trigger(); },
        // The main window closes an editor it only loaded for the report.
        [](FreeTextEditorWindow& w) {
            w.hide();
            w.close();
        },
    };
    int n = 0;
    for (const auto& closeIt : closings) {
        // Numbering makes each pass's text differ, so a value left by an earlier pass fails the
        // check: the third pass expects "Atividade 3: montagem de peças".
        const QString text = QStringLiteral("Atividade %1: montagem de peças").arg(++n);
        FreeTextEditorWindow editor(session, caseKey, FreeText::Activities);
        editor.show();
        editor.field(FreeText::Activities)->setPlainText(text);
        closeIt(editor);
        EXPECT_EQ(stored().value("atividades6").text(), text) << "closing " << n;
    }
}

TEST_F(EditorTest, EditsLeftOpenWhenTheProgramEndsAreStored) {
    {
        // The editor is never shown or closed, so its destructor alone must store.
        FreeTextEditorWindow editor(session, caseKey, FreeText::Complaints);
        editor.field(FreeText::Complaints)->insertPlainText("cervicalgia ");
    } // destroyed with the main window, never closed
    // insertPlainText writes at the cursor, which starts at position 0, so the typed word lands
    // before the default text.
    EXPECT_EQ(stored().value("queixas").text(), "cervicalgia " + defaultFreeTexts().complaints);
    EXPECT_TRUE(stored().value("atividades6").text() == defaultFreeTexts().activities);
}

// A second case exists before storing, to prove the store touches only the row of caseKey.
TEST_F(EditorTest, StoredTextsSurviveTheRealFileAndAnotherCaseIsUntouched) {
    ASSERT_TRUE(store::createCase(db(), "Outro Reclamante"));
    // 43 characters repeated 200 times give 8600 characters, checking that a long text survives
    // the file.
    const QString longText = QString("Operava prensa, carregava caixas de 20 kg. ").repeated(200);
    {
        FreeTextEditorWindow editor(session, caseKey, FreeText::Activities);
        editor.field(FreeText::Activities)->setPlainText(longText);
        editor.field(FreeText::Complaints)->setPlainText("");
        editor.close();
    }
    // Reopening drops any in-memory state, so the checks read what the file itself holds.
    session.database = temp.reopen();
    ASSERT_TRUE(session.database);
    FreeTextEditorWindow editor(session, caseKey, FreeText::Complaints);
    EXPECT_EQ(editor.text(FreeText::Activities), longText);
    EXPECT_EQ(editor.text(FreeText::Complaints), ""); // empty is kept, not the default
    const auto other = **db().seek("Trabalhadores", "Outro Reclamante");
    // The other case keeps null in both columns, not the defaults.
    EXPECT_TRUE(other.value("atividades6").isNull());
    EXPECT_TRUE(other.value("queixas").isNull());
}

TEST_F(EditorTest, WithoutACaseNothingIsLoadedOrStoredAndNothingIsReported) {
    // "Ninguém" is not a case: the editor shows the defaults, store() reports success, no dialog
    // appears and no row is created, leaving the one fixture case.
    FreeTextEditorWindow editor(session, "Ninguém", FreeText::Activities);
    EXPECT_EQ(editor.texts().activities, defaultFreeTexts().activities);
    editor.field(FreeText::Activities)->setPlainText("texto");
    EXPECT_TRUE(editor.store());
    editor.close();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(*db().count("Trabalhadores"), 1);
}

TEST_F(EditorTest, SwitchingFieldsKeepsUnsavedTextOfBoth) {
    FreeTextEditorWindow editor(session, caseKey, FreeText::Complaints);
    editor.field(FreeText::Complaints)->setPlainText("queixa digitada");
    // showText swaps the visible field without storing; the complaint text stays unsaved in its
    // field and the column stays null.
    editor.showText(FreeText::Activities);
    EXPECT_EQ(editor.windowTitle(), "ATIVIDADES LABORAIS"); // as its button reads
    EXPECT_EQ(editor.text(FreeText::Complaints), "queixa digitada");
    EXPECT_TRUE(stored().value("queixas").isNull()); // nothing stored before closing
}

TEST_F(EditorTest, MenusCarryTheirItemsWithAccelerators) {
    FreeTextEditorWindow editor(session, caseKey, FreeText::Activities);
    auto* bar = editor.findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    QStringList menus, items;
    // Each top-level action carries a menu; items are collected across menus in order, with "&"
    // marking each accelerator letter.
    for (QAction* menu : bar->actions()) {
        menus << menu->text();
        for (QAction* item : menu->menu()->actions())
            items << item->text();
    }
    EXPECT_EQ(menus, QStringList({"&Arquivo", "&Editar", "F&ormatar"}));
    EXPECT_EQ(items, QStringList({"&Fechar", "&Desfazer", "Re&fazer", "&Copiar", "&Recortar",
                                  "C&olar", "&Selecionar Tudo", "&Maiúsculas", "M&inúsculas"}));
}

// "Desfazer" (Ctrl+Z) and "Refazer" (Ctrl+Y) in the field shown.
TEST_F(EditorTest, TypingIsUndoneAndRedone) {
    FreeTextEditorWindow editor(session, caseKey, FreeText::Complaints);
    activate(editor, FreeText::Complaints);
    QPlainTextEdit* field = editor.field(FreeText::Complaints);
    const QString before = field->toPlainText();
    // Moving to the end appends the typed words after the default text.
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, "dor no ombro");
    EXPECT_EQ(field->toPlainText(), before + "dor no ombro");
    // One Ctrl+Z undoes the whole typed run, since consecutive typing merges into a single undo
    // step.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->toPlainText(), before);
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(field->toPlainText(), before + "dor no ombro");
    // The menu actions are also reachable by object name, and do the same as the keys.
    editor.findChild<QAction*>("Desfazer")->trigger();
    EXPECT_EQ(field->toPlainText(), before);
    editor.findChild<QAction*>("Refazer")->trigger();
    EXPECT_EQ(field->toPlainText(), before + "dor no ombro");
}

TEST_F(EditorTest, CaseChangesKeepTheSameCharactersSelected) {
    // Each case gives the action, whether the selection is made backwards, text before and after,
    // and the selection bounds. Case changes here keep the length, so bounds stay valid: in "a dor
    // é constante", 2 to 7 is "dor é", which becomes "DOR É".
    struct Case {
        const char* action;
        bool backwards;
        QString text, expected;
        int from, to;
    };
    const Case cases[] = {
        {"Maiúsculas", false, "a dor é constante", "a DOR É constante", 2, 7},
        {"Maiúsculas", true, "a dor é constante", "a DOR É constante", 2, 7},
        {"Minúsculas", false, "REFERE ÇÃO E DOR", "REFERE ção e DOR", 7, 12},
    };
    for (const Case& c : cases) {
        FreeTextEditorWindow editor(session, caseKey, FreeText::Complaints);
        QPlainTextEdit* field = editor.field(FreeText::Complaints);
        field->setPlainText(c.text);
        c.backwards ? select(field, c.to, c.from) : select(field, c.from, c.to);
        editor.action(c.action)->trigger();
        EXPECT_EQ(field->toPlainText(), c.expected) << c.action;
        EXPECT_EQ(field->textCursor().selectionStart(), c.from);
        EXPECT_EQ(field->textCursor().selectionEnd(), c.to);
        // The cursor stays at the end it was on: at from for a backwards selection, at to
        // otherwise.
        EXPECT_EQ(field->textCursor().position(), c.backwards ? c.from : c.to);
    }
}

// The steps share one field and clipboard, so each check depends on the state the previous step
// left.
TEST_F(EditorTest, CopyCutPasteAndSelectAllGoThroughTheClipboard) {
    QClipboard* clipboard = QApplication::clipboard();
    FreeTextEditorWindow editor(session, caseKey, FreeText::Activities);
    QPlainTextEdit* field = editor.field(FreeText::Activities);
    field->setPlainText("Linha um\nlinha dois");

    clipboard->setText("anterior");
    // With an empty selection, copying still empties the clipboard, replacing "anterior" with "".
    select(field, 0, 0);
    editor.action("Copiar")->trigger();
    EXPECT_EQ(clipboard->text(), ""); // emptied even with nothing selected

    // In "Linha um\nlinha dois" positions 6 to 14 cover "um\nlinha"; cutting them leaves two
    // spaces, "Linha  dois".
    select(field, 6, 14);
    editor.action("Copiar")->trigger();
    EXPECT_EQ(clipboard->text(), "um\nlinha");
    EXPECT_EQ(field->toPlainText(), "Linha um\nlinha dois");

    editor.action("Recortar")->trigger();
    EXPECT_EQ(clipboard->text(), "um\nlinha");
    EXPECT_EQ(field->toPlainText(), "Linha  dois");

    clipboard->setText("três");
    // Positions 6 to 11 of "Linha  dois" are " dois"; pasting "três" over them gives "Linha três".
    select(field, 6, 11);
    editor.action("Colar")->trigger();
    EXPECT_EQ(field->toPlainText(), "Linha três");

    editor.action("Selecionar Tudo")->trigger();
    EXPECT_EQ(field->textCursor().selectedText(), "Linha três");
    EXPECT_TRUE(dialogs.shown.empty());
}

// With a picture and no text on the clipboard, both the menu and Ctrl+V must show exactly one
// "Formato inválido." dialog and leave the text as it was.
TEST_F(EditorTest, PastingAPictureSaysInvalidFormatFromMenuAndKeyboard) {
    FreeTextEditorWindow editor(session, caseKey, FreeText::Complaints);
    activate(editor, FreeText::Complaints);
    QPlainTextEdit* field = editor.field(FreeText::Complaints);
    const QString before = field->toPlainText();
    const std::function<void()> pastes[] = {
        [&] { editor.action("Colar")->trigger(); },
        [&] { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); },
    };
    for (const auto& paste : pastes) {
        dialogs.shown.clear();
        // The picture is put on the clipboard again on each pass, so both ways of pasting start
        // from the same clipboard.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QApplication::clipboard()->setImage(picture);
        paste();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "Formato inválido.");
        EXPECT_EQ(dialogs.shown[0].title, "ZENTRAVICO");
        EXPECT_EQ(field->toPlainText(), before);
    }
}

TEST_F(EditorTest, KeyboardShortcutsReachTheMenuCommands) {
    FreeTextEditorWindow editor(session, caseKey, FreeText::Complaints);
    activate(editor, FreeText::Complaints);
    QPlainTextEdit* field = editor.field(FreeText::Complaints);
    field->setPlainText("dor lombar");
    select(field, 0, 3);
    // Ctrl+Shift+U uppercases the selection; Ctrl+C then copies "DOR", which needs the selection
    // kept after the case change.
    QTest::keyClick(field, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field->toPlainText(), "DOR lombar");
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "DOR");
}

TEST_F(EditorTest, ASelectionStaysMarkedWhenTheFieldLosesTheFocus) {
    FreeTextEditorWindow editor(session, caseKey, FreeText::Activities);
    const QPalette palette = editor.field(FreeText::Activities)->palette();
    // The inactive highlight equals the active one, so a selection stays visible after focus
    // leaves the field.
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
              palette.color(QPalette::Active, QPalette::Highlight));
}
