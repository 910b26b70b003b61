// "Renomear perícia…": the five rows move to the new name in one
// transaction; taken and blank names are refused; open screens follow.
#include "hub_fixture.h"

#include "app/rename_case_dialogs.h"
#include "exams/exam_window.h"
#include "scheduling/scheduling_window.h"

#include <QAction>

namespace {

// A value in every case table, to see each row move with its data.
const std::pair<const char*, std::pair<const char*, const char*>> marks[] = {
    {"Trabalhadores", {"rg", "12.345.678-9"}},
    {"Agenda", {"processo", "0001234-56"}},
};

} // namespace

TEST_F(HubFixture, RenameMovesEveryRowAndTheOpenScreensFollow) {
    for (const auto& [table, mark] : marks)
        ASSERT_TRUE(session.database->update(table, "Ana Lima", {{mark.first, mark.second}}));
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->form().setText("campo(8)", "Dr. Perito"); // an edit not stored yet
    window->form().click("Command5");                 // the scheduling screen is up
    window->form().setChecked("Check4(1)", true);
    window->form().click("Command42"); // and the shoulders screen
    hub->examWindows().window("OMBROS")->form().setText("Text1(1)", "ombro tenso");

    dialogs.inputs = {QString("  Ana Lima Souza  ")};
    window->findChild<QAction*>("actionRename")->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].initial, "Ana Lima"); // the box starts with the current name

    EXPECT_EQ(window->caseKey(), "Ana Lima Souza");
    EXPECT_FALSE(window->form().isModified());
    for (const auto& table : store::caseTables) {
        EXPECT_FALSE(session.database->seek(table.name, "Ana Lima")->has_value()) << table.name;
        EXPECT_TRUE(session.database->seek(table.name, "Ana Lima Souza")->has_value())
            << table.name;
    }
    for (const auto& [table, mark] : marks)
        EXPECT_EQ(stored(table, "Ana Lima Souza")[mark.first].text(), mark.second) << table;
    EXPECT_EQ(stored("Trabalhadores", "Ana Lima Souza")["perito"].text(), "Dr. Perito");

    // The screens that were up are up again, under the new name.
    ASSERT_TRUE(hub->scheduling().window());
    EXPECT_TRUE(hub->scheduling().window()->isVisible());
    EXPECT_EQ(hub->scheduling().record().form().text("Text1(2)"), "Ana Lima Souza");
    EXPECT_EQ(hub->scheduling().record().form().text("Text1(0)"), "0001234-56");
    exams::ExamWindow* shoulders = hub->examWindows().window("OMBROS");
    ASSERT_TRUE(shoulders);
    EXPECT_TRUE(shoulders->isVisible());
    EXPECT_EQ(shoulders->form().text("Text1(1)"), "ombro tenso");
    // What they store now goes under the new name.
    hub->scheduling().record().form().setText("Text1(0)", "0009999-00");
    window->leaveCase();
    EXPECT_EQ(stored("Agenda", "Ana Lima Souza")["processo"].text(), "0009999-00");
    EXPECT_FALSE(session.database->seek("Agenda", "Ana Lima")->has_value());
}

TEST_F(HubFixture, RenameRefusesATakenOrBlankNameAndAsksAgain) {
    ASSERT_TRUE(window->openCase("Ana Lima"));
    dialogs.inputs = {QString("Bruno Reis"), QString("   "), std::nullopt};
    EXPECT_FALSE(app::renameOpenCase(*window));
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Já existe uma perícia para o(a) reclamante Bruno Reis.\nFavor "
                           "escolher um nome diferente.",
                           "Você não digitou o nome do(a) reclamante."}));
    // Each new question starts with what was typed.
    std::vector<QString> initials;
    for (const auto& s : dialogs.shown)
        if (s.kind == "input")
            initials.push_back(s.initial);
    EXPECT_EQ(initials, (std::vector<QString>{"Ana Lima", "Bruno Reis", "   "}));
    EXPECT_EQ(window->caseKey(), "Ana Lima");
    for (const auto& table : store::caseTables) {
        EXPECT_TRUE(session.database->seek(table.name, "Ana Lima")->has_value()) << table.name;
        EXPECT_TRUE(session.database->seek(table.name, "Bruno Reis")->has_value()) << table.name;
    }
}

TEST_F(HubFixture, RenameWithNoCaseOpenExplains) {
    EXPECT_FALSE(app::renameOpenCase(*window));
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Para renomear uma perícia, por favor, abra-a primeiro."});
}

// The main window's title names the case by its new name, with the process
// number when one is filled (as stored, or as the scheduling screen shows it).
TEST_F(HubFixture, TheTitleFollowsARename) {
    const QString dash = QString::fromUtf8(" — ");
    const struct {
        const char* label;
        const char* process;
        bool schedulingUp;
        QString expected;
    } cases[] = {
        {"no process number", "", false, "ZENTRAVICO" + dash + "Ana Lima Souza"},
        {"process number stored", "0001234-56.2019.5.02.0001", false,
         "ZENTRAVICO" + dash + "Ana Lima Souza" + dash + "0001234-56.2019.5.02.0001"},
        {"scheduling screen up", "0007777-00", true,
         "ZENTRAVICO" + dash + "Ana Lima Souza" + dash + "0007777-00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(session.database->update("Agenda", "Ana Lima", {{"processo", c.process}}));
        ASSERT_TRUE(window->openCase("Ana Lima"));
        if (c.schedulingUp)
            window->form().click("Command5");
        EXPECT_TRUE(window->windowTitle().contains("Ana Lima"));

        dialogs.inputs = {QString("Ana Lima Souza")};
        window->findChild<QAction*>("actionRename")->trigger();
        EXPECT_EQ(window->windowTitle(), c.expected);

        // Back to the first name for the next row, through the same path.
        dialogs.inputs = {QString("Ana Lima")};
        ASSERT_TRUE(app::renameOpenCase(*window));
        window->leaveCase();
        EXPECT_EQ(window->windowTitle(), "ZENTRAVICO");
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();
}
