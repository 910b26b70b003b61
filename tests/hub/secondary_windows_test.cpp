// The windows the main window opens belong to it, open over it, remember
// their place, and close with "Fechar" (and, unless a case is typed in them,
// Esc) storing what closing stores.
#include "app/hub_window.h"
#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "exams/exam_window.h"
#include "forms/placed_window.h"
#include "scheduling/scheduling_window.h"
#include "store/case_tables.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"
#include "utilities/help_window.h"
#include "utilities/register_window.h"
#include "utilities/settings_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString ana = QStringLiteral("Ana Lima");

struct SecondaryFixture : ::testing::Test {
    testing_support::TempDatabase tmp;
    testing_support::ScriptedDialogs dialogs;
    app::Session session;
    std::unique_ptr<app::MainWindow> window;
    std::unique_ptr<app::Hub> hub;

    void SetUp() override {
        ASSERT_TRUE(tmp.db);
        ASSERT_TRUE(store::createCase(*tmp.db, ana));
        session.database = std::move(tmp.db);
        forms::forgetPlaces();
        window = std::make_unique<app::MainWindow>(session);
        hub = std::make_unique<app::Hub>(*window, session);
        window->openCase(ana);
        window->show();
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(20, 10, 780, 580);
        QApplication::processEvents();
    }
    void TearDown() override {
        hub.reset();
        window.reset();
    }
    store::Row stored(const char* table) {
        auto row = session.database->seek(table, ana);
        return row && row->has_value() ? **row : store::Row();
    }
    QWidget* scheduling() {
        window->hooks().scheduling();
        return hub->scheduling().window();
    }
    QWidget* shoulders() {
        window->hooks().examine(QStringLiteral("OMBROS"));
        return hub->examWindows().window(QStringLiteral("OMBROS"));
    }
    QWidget* registerWindow() { return utilities::showRegisterWindow(session, window.get()); }
    QWidget* help() { return utilities::showHelpWindow(session, window.get()); }
};

void pressEscape(QWidget* w) {
    QApplication::setActiveWindow(w);
    w->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    QApplication::processEvents();
}

} // namespace

TEST_F(SecondaryFixture, OwnedByTheMainWindowWithFecharAndAStatusLine) {
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"AGENDA1", [this] { return scheduling(); }},
        {"OMBROS", [this] { return shoulders(); }},
        {"CADASTRO", [this] { return registerWindow(); }},
        {"AJUDA", [this] { return help(); }},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        QWidget* w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), name);
        EXPECT_TRUE(w->isWindow());
        EXPECT_EQ(w->parentWidget(), window.get());
        EXPECT_TRUE(w->findChild<QPushButton*>("Fechar"));
        EXPECT_TRUE(w->findChild<QStatusBar*>("statusBar"));
        // Within the screen, and over the main window the first time when
        // it fits beside it (this screen is 800x600).
        const QRect available = w->screen()->availableGeometry();
        // (A window whose contents need more than this small screen cannot fit.)
        const QSize frame = w->frameGeometry().size() - w->geometry().size();
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize()) + frame;
        // A maximised one is left to the window system to fit.
        if (!w->isMaximized() && least.width() <= available.width() &&
            least.height() <= available.height()) {
            EXPECT_TRUE(available.contains(w->frameGeometry()))
                << name << " " << w->frameGeometry().width() << "x" << w->frameGeometry().height()
                << "+" << w->frameGeometry().x() << "+" << w->frameGeometry().y();
        }
        const QRect room = available.intersected(window->frameGeometry());
        if (!w->isMaximized() && w->height() < room.height() && w->width() < room.width()) {
            EXPECT_LE(
                (w->frameGeometry().center() - window->frameGeometry().center()).manhattanLength(),
                2);
        }
        w->findChild<QPushButton*>("Fechar")->click();
        QApplication::processEvents();
        EXPECT_FALSE(w->isVisible());
    }
}

// Esc pressed to close a list must never close the window where the case is
// typed: the main window, every examination window and the scheduling window
// stay open; "Fechar" closes them, storing as closing does. Other windows
// (the register) still close with Esc.
TEST_F(SecondaryFixture, EscLeavesDataEntryWindowsOpenAndFecharStores) {
    QWidget* agenda = scheduling();
    ASSERT_TRUE(agenda);
    hub->scheduling().record().form().setText("Text1(0)", "0001234-56.2019.5.02.0001");
    pressEscape(agenda);
    EXPECT_TRUE(agenda->isVisible());
    EXPECT_TRUE(hub->scheduling().isLoaded());
    agenda->findChild<QPushButton*>("Fechar")->click();
    QApplication::processEvents();
    EXPECT_FALSE(hub->scheduling().isLoaded());
    EXPECT_EQ(stored("Agenda").value("processo"), store::Value("0001234-56.2019.5.02.0001"));
    // The title names the process once the main window is in front again.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_TRUE(window->windowTitle().endsWith("0001234-56.2019.5.02.0001"));

    for (const exams::Module& m : exams::modules()) {
        SCOPED_TRACE(m.screen.toStdString());
        window->hooks().examine(m.screen);
        QWidget* exam = hub->examWindows().window(m.screen);
        ASSERT_TRUE(exam);
        ASSERT_TRUE(exam->isVisible());
        pressEscape(exam);
        EXPECT_TRUE(exam->isVisible());
        EXPECT_TRUE(hub->examForms().isLoaded(m.check));
        exam->findChild<QPushButton*>("Fechar")->click();
        QApplication::processEvents();
        EXPECT_FALSE(hub->examForms().isLoaded(m.check));
    }

    pressEscape(window.get());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isCaseOpen());

    QWidget* reg = registerWindow();
    reg->findChild<QPlainTextEdit*>("Text1")->setPlainText("Dr. Luiz, OAB 123");
    pressEscape(reg);
    EXPECT_FALSE(reg->isVisible());
}

TEST_F(SecondaryFixture, ASecondaryWindowReopensWhereItWasLeft) {
    QWidget* w = help();
    w->setGeometry(60, 40, 500, 400);
    QApplication::processEvents();
    const QRect left = w->geometry();
    w->close();
    QApplication::processEvents();
    QWidget* again = help();
    QApplication::processEvents();
    EXPECT_EQ(again->geometry(), left);
}

TEST_F(SecondaryFixture, SettingsCloseWithFecharAndStore) {
    utilities::SettingsWindow settings(session, window.get());
    settings.show();
    settings.sizeList()->setCurrentText("13");
    auto* fechar = settings.findChild<QPushButton*>("Fechar");
    ASSERT_TRUE(fechar);
    fechar->click();
    EXPECT_FALSE(settings.isVisible());
    EXPECT_EQ(store::readReportFont(*session.database).size, 13);
}
