#include "main_window_fixture.h"

#include "forms/form_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

const QString invalidDate = QStringLiteral(
    "Data de nascimento: digite a data no formato dd/mm/aaaa (por exemplo, 15/03/1985).");

} // namespace

// An invalid date typed over a stored one, then the case is left while the
// field still holds the typo: the message comes while the window is up, and
// the stored date survives, however the case is left.
TEST_F(MainWindowFixture, ATypoOverAStoredDateNeverReachesTheFile) {
    createCase("Ana");
    createCase("Bia");
    ASSERT_TRUE(db().update(store::mainTable, "Ana",
                            {{"nascimento", QDate(1970, 9, 7)}, {"perito", "Dr. Paulo"}}));
    const struct {
        const char* label;
        std::function<void()> leave;
        bool asks; // the message comes now (the timer never interrupts typing)
    } leavings[] = {
        {"closing the program", [this] { EXPECT_TRUE(window->close()); }, true},
        {"opening another case", [this] { window->openCase("Bia"); }, true},
        {"a new case",
         [this] {
             dialogs.inputs = {QString("Caio")};
             window->newCase();
         },
         true},
        {"the timer while typing", [this] { window->autosave(); }, false},
        {"choosing another chapter", [this] { form().choose("Option3"); }, false},
    };
    // The rows run in turn on one window.
    for (const auto& l : leavings) {
        SCOPED_TRACE(l.label);
        window->show();
        QApplication::setActiveWindow(window.get());
        if (window->caseKey() != "Ana") {
            ASSERT_TRUE(window->openCase("Ana"));
        }
        form().choose("Option2"); // identification
        auto* born = window->view().widget<QLineEdit>("campo(2)");
        ASSERT_TRUE(born && born->isVisible());
        born->setFocus();
        born->selectAll();
        QTest::keyClicks(born, "31/02/1970");
        const QString expert = QStringLiteral("Perito de ") + l.label;
        form().setText("campo(8)", expert); // an edit stored beside it

        dialogs.shown.clear();
        bool shownWhileUp = false;
        dialogs.onShown = [&](const auto&) { shownWhileUp = window->isVisible(); };
        l.leave();
        dialogs.onShown = nullptr;

        EXPECT_EQ(dialogs.messages(), l.asks ? QStringList{invalidDate} : QStringList{});
        EXPECT_EQ(shownWhileUp, l.asks);
        EXPECT_EQ(stored("Ana").value("nascimento"), store::Value(QDate(1970, 9, 7)));
        EXPECT_EQ(stored("Ana").value("perito"), store::Value(expert));
        if (window->caseKey() == "Ana" && l.asks) {
            EXPECT_EQ(born->text(), "31/02/1970"); // the box keeps it, to be mended
        }
    }
}
