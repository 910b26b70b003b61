// Ctrl+S stores every open screen of the case now, the examination windows
// included, and they stay up; a screen that cannot be stored is told.
#include "hub_fixture.h"

#include "app/case_schema.h"
#include "app/case_status_widget.h"
#include "exams/exam_registry.h"
#include "exams/exam_window.h"
#include "forms/form_view.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// The shoulders screen of the open case, up, with its description typed.
exams::ExamWindow* typeInShoulders(app::MainWindow& window, app::Hub& hub, const QString& text) {
    window.form().setChecked("Check4(1)", true);
    window.form().click("Command42");
    exams::ExamWindow* shoulders = hub.examWindows().window("OMBROS");
    if (!shoulders)
        return nullptr;
    auto* box = shoulders->view().widget<QPlainTextEdit>("Text1(1)");
    if (!box)
        return nullptr;
    box->setFocus();
    QTest::keyClicks(box, text);
    return shoulders;
}

// Ctrl+S pressed on the main window, in front as the user has it.
void pressCtrlS(app::MainWindow& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
}

} // namespace

TEST_F(HubFixture, CtrlSStoresTheOpenExaminationWindowsWhichStayUp) {
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->show();
    window->form().setText("campo(8)", "Dr. Perito");
    exams::ExamWindow* shoulders = typeInShoulders(*window, *hub, "ombro tenso");
    ASSERT_TRUE(shoulders);
    EXPECT_TRUE(shoulders->form().isModified());
    EXPECT_TRUE(window->caseStatus().markerShown());

    pressCtrlS(*window);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();

    // Another connection to the file sees both rows, while the window is up.
    auto reader = store::Database::open(tmp.path(), testing_support::testPassword,
                                        app::caseSchema(), store::Database::OpenMode::ReadOnly);
    ASSERT_TRUE(reader);
    const auto cap8 = (*reader)->seek("cap8", "Ana Lima");
    ASSERT_TRUE(cap8 && cap8->has_value());
    EXPECT_EQ((**cap8)["lesaoombro"].text(), "ombro tenso");
    const auto main = (*reader)->seek("Trabalhadores", "Ana Lima");
    ASSERT_TRUE(main && main->has_value());
    EXPECT_EQ((**main)["perito"].text(), "Dr. Perito");

    EXPECT_EQ(hub->examWindows().window("OMBROS"), shoulders);
    EXPECT_TRUE(shoulders->isVisible());
    EXPECT_EQ(shoulders->form().text("Text1(1)"), "ombro tenso");
    EXPECT_FALSE(shoulders->form().isModified());
    EXPECT_FALSE(window->caseStatus().markerShown());
    EXPECT_TRUE(QRegularExpression("^Salvo às \\d\\d:\\d\\d$")
                    .match(window->caseStatus().savedText())
                    .hasMatch())
        << window->caseStatus().savedText().toStdString();

    // Typed on after the save, and stored again when the window closes.
    QTest::keyClicks(shoulders->view().widget<QPlainTextEdit>("Text1(1)"), " e dolorido");
    shoulders->close();
    EXPECT_EQ(stored("cap8", "Ana Lima")["lesaoombro"].text(), "ombro tenso e dolorido");
}

TEST_F(HubFixture, CtrlSTellsWhichScreenCouldNotBeStoredAndStillStoresTheRest) {
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->show();
    window->form().setText("campo(8)", "Dr. Perito");
    exams::ExamWindow* shoulders = typeInShoulders(*window, *hub, "ombro tenso");
    ASSERT_TRUE(shoulders);
    // The row the shoulders screen stores into is gone.
    ASSERT_TRUE(session.database->remove("cap8", "Ana Lima"));

    pressCtrlS(*window);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Não foi possível gravar os dados da tela %1.\n"
                                         "A perícia \"Ana Lima\" não foi encontrada.")
                              .arg(exams::moduleNamed("OMBROS")->windowCaption)});
    // The main record is stored all the same, but the status bar does not
    // claim that everything was.
    EXPECT_EQ(stored("Trabalhadores", "Ana Lima")["perito"].text(), "Dr. Perito");
    EXPECT_TRUE(QRegularExpression("^Falha ao salvar às \\d\\d:\\d\\d$")
                    .match(window->caseStatus().savedText())
                    .hasMatch())
        << window->caseStatus().savedText().toStdString();
    // What was typed is still on the screen, which stays up.
    EXPECT_TRUE(shoulders->isVisible());
    EXPECT_EQ(shoulders->form().text("Text1(1)"), "ombro tenso");
    EXPECT_TRUE(shoulders->form().isModified());
}
