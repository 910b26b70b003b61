// Where am I, and was it stored: the main window's title and status bar, its
// place on the screen, and the new-case name box after a refusal.
#include "main_window_fixture.h"

#include "app/case_status_widget.h"
#include "app/window_title.h"
#include "forms/placed_window.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>

namespace {

const QString joana = QString::fromUtf8("Joana D'Arc Conceição");
const QString process = QStringLiteral("0001234-56.2019.5.02.0001");

QString title(const QString& rest = {}) {
    return rest.isEmpty() ? QStringLiteral("ZENTRAVICO")
                          : QString::fromUtf8("ZENTRAVICO — ") + rest;
}

} // namespace

TEST(WindowTitle, NamesTheCaseAndItsProcess) {
    const QString dash = QString::fromUtf8(" — ");
    const struct {
        const char* label;
        QString claimant, process, expected;
    } cases[] = {
        {"no case", {}, {}, title()},
        {"no process yet", joana, {}, title(joana)},
        {"blank process", joana, "   ", title(joana)},
        {"unified number", joana, process, title(joana + dash + process)},
        {"long text cut short", joana, process + " (apenso 0009999-11.2020.5.02.0001)",
         title(joana + dash + process.left(24) + QChar(0x2026))},
        {"line breaks as blanks", "Ana\nLima", "123\t456", title("Ana Lima" + dash + "123 456")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(app::mainWindowTitle(c.claimant, c.process), c.expected);
    }
}

TEST_F(MainWindowFixture, TitleAndStatusBarFollowOpenEditSaveAndClose) {
    app::CaseStatusWidget& status = window->caseStatus();
    const QRegularExpression savedAt(QStringLiteral("^Salvo às \\d\\d:\\d\\d$"));
    EXPECT_EQ(window->windowTitle(), title());
    EXPECT_FALSE(status.markerShown());

    createCase(joana);
    ASSERT_TRUE(db().update("Agenda", joana, {{"processo", process}}));
    window->openCase(joana);
    EXPECT_EQ(window->windowTitle(), title(joana + QString::fromUtf8(" — ") + process));
    EXPECT_FALSE(status.markerShown());
    EXPECT_EQ(status.savedText(), "");

    form().setText("campo(8)", "Dr. Paulo");
    EXPECT_TRUE(status.markerShown());

    // Ctrl+S stores now.
    QAction* save = window->findChild<QAction*>("actionSave");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->shortcut(), QKeySequence(QKeySequence::Save));
    save->trigger();
    EXPECT_EQ(stored(joana).value("perito"), store::Value("Dr. Paulo"));
    EXPECT_FALSE(status.markerShown());
    EXPECT_TRUE(savedAt.match(status.savedText()).hasMatch()) << qPrintable(status.savedText());

    // The automatic save tells the same.
    status.caseShown(); // forget the last "Salvo às"
    form().setText("campo(9)", "12345");
    EXPECT_TRUE(status.markerShown());
    window->autosave();
    EXPECT_EQ(stored(joana).value("crm"), store::Value("12345"));
    EXPECT_FALSE(status.markerShown());
    EXPECT_TRUE(savedAt.match(status.savedText()).hasMatch());

    // A process number filled in later shows when the window is back in front.
    ASSERT_TRUE(db().update("Agenda", joana, {{"processo", "123"}}));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_EQ(window->windowTitle(), title(joana + QString::fromUtf8(" — 123")));

    window->leaveCase();
    EXPECT_EQ(window->windowTitle(), title());
    EXPECT_FALSE(status.markerShown());
}

TEST(WindowPlace, OpensWithinTheAvailableScreen) {
    const QRect laptop(0, 0, 1366, 728), large(0, 0, 1920, 1040);
    const struct {
        const char* label;
        QSize natural;
        QRect available, over;
        QRect expected;
        bool maximised;
    } cases[] = {
        {"fits: centred", {1280, 860}, large, {}, {320, 90, 1280, 860}, false},
        {"too tall: maximised, within", {1280, 860}, laptop, {}, {43, 0, 1280, 728}, true},
        {"over its owner", {400, 300}, large, {100, 100, 800, 600}, {300, 250, 400, 300}, false},
        {"owner near the edge: kept inside",
         {600, 400},
         laptop,
         {1000, 500, 300, 200},
         {766, 328, 600, 400},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const forms::Placement p = forms::placeWithin(c.natural, c.available, c.over);
        EXPECT_EQ(p.geometry, c.expected);
        EXPECT_EQ(p.maximised, c.maximised);
    }
}

TEST_F(MainWindowFixture, SizePositionAndMaximisedStateAreRemembered) {
    window->show();
    window->showNormal();
    window->setGeometry(120, 90, 1000, 650);
    QApplication::processEvents();
    const QRect normal = window->geometry();
    window->hide();

    auto again = freshWindow();
    again->show();
    QApplication::processEvents();
    EXPECT_EQ(again->geometry(), normal);
    EXPECT_FALSE(again->isMaximized());

    again->showMaximized();
    QApplication::processEvents();
    again->hide();
    auto third = freshWindow();
    third->show();
    QApplication::processEvents();
    EXPECT_TRUE(third->isMaximized());
}

// After a refusal the name box comes back holding what was typed.
TEST_F(MainWindowFixture, ARefusedNewCaseNameComesBackInTheBox) {
    createCase("Ana");
    const struct {
        const char* label;
        QString typed;
        QString message;
        QString then; // typed next
    } cases[] = {
        {"existing", "Ana",
         QString::fromUtf8("Já existe um laudo para o(a) reclamante Ana.\n"
                           "Favor escolher um nome diferente."),
         "Bia Souza"},
        {"blank", "   ", QString::fromUtf8("Você não digitou o nome do(a) reclamante."),
         "Carla Dias"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        dialogs.shown.clear();
        dialogs.inputs = {c.typed, c.then};
        window->newCase();
        ASSERT_EQ(dialogs.shown.size(), 3u);
        EXPECT_EQ(dialogs.shown[0].initial, "");
        EXPECT_EQ(dialogs.shown[1].text, c.message);
        EXPECT_EQ(dialogs.shown[2].kind, "input");
        EXPECT_EQ(dialogs.shown[2].initial, c.typed);
        EXPECT_EQ(window->caseKey(), c.then);
    }
}
