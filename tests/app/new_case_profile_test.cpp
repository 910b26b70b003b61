// A new case starts with the expert's name and CRM from "Perfil do perito",
// in chapter 3 and on the scheduling screen, still editable per case.
#include "main_window_fixture.h"

#include "store/expert_profile.h"

TEST_F(MainWindowFixture, ANewCaseStartsWithTheExpertsProfile) {
    store::ExpertProfile profile;
    profile.name = "Dra. Rita Alves";
    profile.crmNumber = "123.456";
    profile.crmState = "SP";
    ASSERT_TRUE(store::saveExpertProfile(db(), profile));

    dialogs.inputs = {QString("Caio")};
    window->newCase();
    ASSERT_TRUE(window->isCaseOpen());
    EXPECT_EQ(form().text("campo(8)"), "Dra. Rita Alves");
    EXPECT_EQ(form().text("campo(9)"), "CRM-SP 123.456");
    auto agenda = db().seek("Agenda", "Caio");
    ASSERT_TRUE(agenda && agenda->has_value());
    EXPECT_EQ((**agenda)["perito"].text(), "Dra. Rita Alves");
    EXPECT_EQ((**agenda)["crm"].text(), "CRM-SP 123.456");

    // Edited for this case only: the profile and the next case keep theirs.
    form().setText("campo(9)", "CRM-RJ 55.555");
    dialogs.inputs = {QString("Davi")};
    window->newCase();
    EXPECT_EQ(stored("Caio").value("crm"), store::Value("CRM-RJ 55.555"));
    EXPECT_EQ(form().text("campo(9)"), "CRM-SP 123.456");
    EXPECT_EQ(store::readExpertProfile(db()), profile);
}

TEST_F(MainWindowFixture, WithoutAProfileANewCaseStartsEmpty) {
    dialogs.inputs = {QString("Caio")};
    window->newCase();
    ASSERT_TRUE(window->isCaseOpen());
    EXPECT_EQ(form().text("campo(8)"), "");
    EXPECT_EQ(form().text("campo(9)"), "");
}
