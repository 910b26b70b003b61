#include "forms/qt_dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using Check = forms::Dialogs::InputCheck;

// The real name box stays up while its answer is refused: the refusal comes
// over it, and afterwards the box holds what was typed with the cursor after
// it, so the keys typed on add to it.
TEST(QtDialogs, ARefusedAnswerKeepsTheBoxAndWhatWasTyped) {
    forms::QtDialogs qt;
    QStringList checked, messages;
    int phase = 0;
    // Enter on its own turn: the driver's own tick must return for it to
    // tick again while the refusal is up.
    const auto enter = [](QLineEdit* e) {
        QTimer::singleShot(0, e, [e] { QTest::keyClick(e, Qt::Key_Return); });
    };
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->accept();
            return;
        }
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        QLineEdit* e = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
        if (!e)
            return;
        if (phase == 0) {
            phase = 1;
            QTest::keyClicks(e, "Ana");
            enter(e);
        } else if (phase == 1 && messages.size() == 1) {
            phase = 2;
            EXPECT_EQ(e->text(), "Ana");
            EXPECT_FALSE(e->hasSelectedText());
            QTest::keyClicks(e, " Lima");
            enter(e);
        }
    });
    driver.start();
    const auto answer = qt.checkedInput(
        QStringLiteral("Digite o nome."), QStringLiteral("NOME"), [&](const QString& typed) {
            checked << typed;
            return typed == "Ana" ? Check{Check::Verdict::AskAgain, QStringLiteral("Já existe.")}
                                  : Check{};
        });
    driver.stop();
    EXPECT_EQ(answer, std::optional<QString>("Ana Lima"));
    EXPECT_EQ(checked, (QStringList{"Ana", "Ana Lima"}));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Já existe.")});
}
