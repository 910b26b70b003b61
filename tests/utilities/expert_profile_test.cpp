// "Perfil do perito" in "CONFIGURAÇÕES": typed once, kept in the settings row.
#include "utility_fixture.h"

#include "store/expert_profile.h"
#include "utilities/expert_profile_widget.h"
#include "utilities/settings_window.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

using namespace utilities;
using namespace utilities_test;

// The settings window lives in its own block, so it is closed and destroyed before the store is
// read; the checks after the block prove the typed profile reached the database by then.
TEST_F(UtilityTest, TheExpertProfileIsTypedOnceAndKept) {
    {
        SettingsWindow window(session);
        window.show();
        ASSERT_TRUE(window.profileBox());
        EXPECT_EQ(window.profileBox()->title(), "Perfil do perito");
        // Each pair is the object name of a line edit in the profile box and the text typed into
        // it; a missing field fails with its name.
        const std::pair<const char*, const char*> typed[] = {
            {"peritonome", "Dra. Rita Alves"},
            {"peritocrm", "123.456"},
            {"peritoespecialidade", "Medicina do Trabalho"},
            {"peritoendereco", "Rua das Acácias, 100, sala 2"},
            {"peritocidade", "Santos"},
            {"peritotelefone", "(13) 3222-1000"},
            {"peritoemail", "rita@exemplo.com.br"},
        };
        for (const auto& [name, text] : typed) {
            auto* field = window.findChild<QLineEdit*>(name);
            ASSERT_TRUE(field) << name;
            field->setText(QString::fromUtf8(text));
        }
        // The CRM field's hint shows the expected number format, which here matches the typed
        // value.
        EXPECT_EQ(window.findChild<QLineEdit*>("peritocrm")->placeholderText(), "123.456");
        // Both state boxes are set, but only the CRM state is checked after storing.
        window.findChild<QComboBox*>("peritocrmuf")->setCurrentText("SP");
        window.findChild<QComboBox*>("peritouf")->setCurrentText("SP");
        // The screenshot is taken only when the folder can be made, from ZV_SCREENS_DIR or beside
        // the build directory; otherwise the save check is skipped.
        if (const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
            QDir().mkpath(folder))
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath("utilities_perfil_perito.png")));
        window.close();
    }
    const store::ExpertProfile stored = store::readExpertProfile(db());
    EXPECT_EQ(stored.name, "Dra. Rita Alves");
    EXPECT_EQ(stored.crmNumber, "123.456");
    EXPECT_EQ(stored.crmState, "SP");
    EXPECT_EQ(stored.city, "Santos");
    EXPECT_EQ(stored.email, "rita@exemplo.com.br");
    // crmText puts the state before the number: "SP" and "123.456" give "CRM-SP 123.456".
    EXPECT_EQ(store::crmText(stored.crmNumber, stored.crmState), "CRM-SP 123.456");
    // The last Geral row is the settings row; storing the profile must not lose the font kept
    // there.
    EXPECT_EQ(geral().back().value("roteiro").text(), "Times New Roman"); // the font kept too
    EXPECT_TRUE(dialogs.shown.empty());

    // Opened again, it shows what was typed.
    SettingsWindow again(session);
    EXPECT_EQ(again.findChild<QLineEdit*>("peritonome")->text(), "Dra. Rita Alves");
    EXPECT_EQ(again.findChild<QComboBox*>("peritocrmuf")->currentText(), "SP");
    // Comparing the whole profile also covers the fields not checked one by one above, such as
    // address and phone.
    EXPECT_EQ(again.profileBox()->profile(), stored);
}
