// The expert's profile: a new case starts with the name and CRM, and the CRM
// prints once in the report and the letters however it was typed.
#include "store/case_tables.h"
#include "store/expert_profile.h"
#include "support/command_runner.h"
#include "support/docx_reader.h"
#include "support/temp_db.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

// For each way the CRM can be typed, checks the printed form, the stored profile, the new case's
// rows and the three generated documents.
TEST(ExpertCrm, PrintedOnceInTheReportAndTheLetters) {
    // Each row gives the number as typed, the state as typed, and the single text expected
    // wherever the CRM is printed.
    const struct {
        const char* number;
        const char* state;
        const char* printed;
    } cases[] = {
        {"123.456", "SP", "CRM-SP 123.456"},
        {"CRM-SP 123.456", "", "CRM-SP 123.456"},
        {"CRM-SP 123.456", "SP", "CRM-SP 123.456"},
        {"123.456", "", "CRM 123.456"},
        {"crm 98.765", "rj", "crm 98.765"},
    };
    // Every row uses a fresh TempDatabase, so no profile or case from an earlier row is seen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number + std::string(" / ") + c.state);
        // The rows show that crmText puts the state after "CRM-" only when the number has no
        // prefix, keeps an already prefixed number as typed even with a state given, and leaves
        // case unchanged.
        EXPECT_EQ(store::crmText(c.number, c.state), QString::fromUtf8(c.printed));
        testing_support::TempDatabase t;
        store::ExpertProfile profile;
        profile.name = "Dra. Rita Alves";
        profile.crmNumber = c.number;
        profile.crmState = c.state;
        const store::Status saved = store::saveExpertProfile(*t.db, profile);
        ASSERT_TRUE(saved) << saved.error().message.toStdString();
        // Saving and reading back must give an equal profile, so all three fields survive the
        // store unchanged.
        EXPECT_EQ(store::readExpertProfile(*t.db), profile);
        ASSERT_TRUE(store::createCase(*t.db, "Ana",
                                      store::newCaseRows(store::readExpertProfile(*t.db))));
        // Fills the Agenda fields the report and letters print, with the date and time stored as
        // typed values rather than text.
        ASSERT_TRUE(t.db->update("Agenda", "Ana",
                                 {{"processo", "0009-11.2025"},
                                  {"vara", "2ª Vara do Trabalho"},
                                  {"cidade", "Santos"},
                                  {"reclamada1", "Omega S.A."},
                                  {"data", QDate(2025, 4, 2)},
                                  {"hora", QTime(9, 15)},
                                  {"local", "Rua das Flores, 10"}}));
        const auto stored = t.db->seek("Agenda", "Ana");
        // The Agenda row stores the already combined CRM text, not the number and state
        // separately.
        EXPECT_EQ((**stored)["crm"].text(), QString::fromUtf8(c.printed));
        EXPECT_EQ((**stored)["perito"].text(), "Dra. Rita Alves");
        // Closes the test's database connection so the command processes can open the file
        // themselves.
        t.db.reset(); // the commands open the file themselves

        for (const QStringList& args :
             {QStringList{"report", "Ana", "--output", t.folder() + "/laudo.docx"},
              QStringList{"letter", "Ana", "1", "--output", t.folder() + "/carta.docx"},
              QStringList{"letter", "Ana", "8", "--output", t.folder() + "/autoriza.docx",
                          "--rg", "1", "--cpf", "2"}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const auto run = testing_support::command(t.folder(), args);
            ASSERT_EQ(run.code, 0) << run.err.toStdString();
            // The output path is always the argument right after --output in each list.
            const auto doc = testing_support::readDocx(args[args.indexOf("--output") + 1]);
            ASSERT_TRUE(doc.ok);
            int printed = 0;
            // Compiled once for all rows. Case-insensitive, so a lower-case "crm" typed by the
            // user also counts.
            static const QRegularExpression crm("crm", QRegularExpression::CaseInsensitiveOption);
            for (const QString& text : doc.texts()) {
                if (!text.contains(crm))
                    continue;
                ++printed;
                // Exactly one match per paragraph catches a label printed in front of a value that
                // already carries its own CRM prefix.
                EXPECT_EQ(text.count(crm), 1) << text.toStdString();
                EXPECT_TRUE(text.contains(QString::fromUtf8(c.printed))) << text.toStdString();
            }
            // Every document must print the CRM in at least one paragraph.
            EXPECT_GE(printed, 1);
        }
    }
}
