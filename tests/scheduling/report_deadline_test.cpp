/*
 * Tests the report deadline and delivery date of a scheduling record. Both are date boxes on the
 * first tab, validated like the exam date, and the +30 dias button fills the deadline from the
 * exam date plus the configured days. The window stores both into the Agenda table, older database
 * files gain the new columns empty when opened with the current schema, and case import and export
 * carry both dates. DeadlineDays changes the setting for one scope and writes the default back
 * when it goes out of scope.
 */
#include "app/case_schema.h"
#include "forms/form_view.h"
#include "forms/validation.h"
#include "scheduling/agenda_calendar.h"
#include "scheduling/practice_settings.h"
#include "scheduling/report_deadline.h"
#include "scheduling/scheduling_record.h"
#include "scheduling/scheduling_screen.h"
#include "scheduling/scheduling_window.h"
#include "store/case_tables.h"
#include "support/command_runner.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace scheduling;
using store::Value;

namespace {

// Agenda columns that older files lack. The upgrade test builds an older schema without them and
// checks that opening with the current schema adds them.
const QStringList newColumns{"prazolaudo", "dataentrega", calendarIdColumn};

// The setting as the user left it, put back after the test.
struct DeadlineDays {
    explicit DeadlineDays(int days) { setReportDeadlineDays(days); }
    // The destructor writes defaultReportDeadlineDays back, so later tests start from the default
    // whatever days a row used.
    ~DeadlineDays() { setReportDeadlineDays(defaultReportDeadlineDays); }
};

} // namespace

TEST(ReportDeadline, BothDatesAreDateColumnsOfTheFirstTab) {
    const forms::Screen& screen = schedulingScreen();
    // The same checks run for both boxes, pairing each control name with the column it must be
    // bound to.
    for (const auto& [box, column] : {std::pair{deadlineBox, QStringLiteral("prazolaudo")},
                                      std::pair{deliveredBox, QStringLiteral("dataentrega")}}) {
        SCOPED_TRACE(column.toStdString());
        const forms::Control* c = screen.find(box);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->column, column);
        EXPECT_EQ(c->storedKind(), store::Kind::Date);
        EXPECT_EQ(c->parent, "FrameIdentificacao");
        // The same checks as the exam date: refused, the message names the field.
        const auto refused = forms::validationMessage(*c, "31/02/2024");
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->contains("dd/mm/aaaa")) << refused->toStdString();
        // 2024 is a leap year, so 29/02 passes while 31/02 is refused.
        EXPECT_EQ(forms::validationMessage(*c, "29/02/2024"), std::nullopt);
        // Text155 is the exam date box; the same typing pattern means the same keys are accepted
        // while typing.
        EXPECT_EQ(forms::typingPattern(*c), forms::typingPattern(*screen.find("Text155")));
    }
    EXPECT_EQ(screen.find(deadlineButton)->caption, "+30 dias");
}

TEST(ReportDeadline, ButtonAddsTheSettingsDaysToTheExamDate) {
    struct Row {
        const char* exam;
        int days;
        const char* before;
        const char* expected;
        bool told;
    };
    // Traced: 20/01 plus 30 days runs 11 days to the end of January and 19 into February, giving
    // 19/02/2027. 31/01/2028 plus 30 passes 29/02 of the leap year and lands on 01/03/2028.
    // 10/12/2026 plus 45 gives 24/01/2027 and replaces the older 01/01/2027. An empty or
    // impossible exam date leaves the box as it was and shows one message.
    const Row rows[] = {
        {"20/01/2027", 30, "", "19/02/2027", false},
        {"31/01/2028", 30, "", "01/03/2028", false},     // across a leap February
        {"10/12/2026", 45, "01/01/2027", "24/01/2027", false}, // the setting, over an old value
        {"", 30, "05/05/2027", "05/05/2027", true},      // no exam date: told, nothing changes
        {"31/02/2027", 30, "", "", true},                // an invalid exam date likewise
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.exam);
        // Captures dialogs instead of showing them, so the test can read the messages the button
        // raised.
        testing_support::ScriptedDialogs dialogs;
        // Set before the form is built and clicked, and restored at the end of each iteration.
        DeadlineDays days(r.days);
        forms::Form form(schedulingScreen());
        form.setText("Text155", r.exam);
        form.setText(deadlineBox, r.before);
        form.click(deadlineButton);
        EXPECT_EQ(form.text(deadlineBox), r.expected);
        EXPECT_EQ(dialogs.messages(),
                  r.told ? QStringList{deadlineNeedsExamDateMessage} : QStringList{});
    }
}

TEST(ReportDeadline, WindowButtonFillsTheBoxAndBadDatesAreRefused) {
    testing_support::TempDatabase t;
    testing_support::ScriptedDialogs dialogs;
    ASSERT_TRUE(store::createCase(*t.db, "Ana"));
    // Only the exam date is stored; the deadline is left for the button to fill.
    ASSERT_TRUE(t.db->update("Agenda", "Ana", {{"data", QDate(2027, 3, 1)}}));
    SchedulingHost host(t.db.get(), SchedulingHooks{});
    SchedulingWindow* window = host.show("Ana");
    window->view().widget<QPushButton>(deadlineButton)->click();
    auto* deadline = window->view().widget<QLineEdit>(deadlineBox);
    // With the days at their default, 01/03/2027 plus thirty days gives 31/03/2027.
    EXPECT_EQ(deadline->text(), "31/03/2027");

    auto* delivered = window->view().widget<QLineEdit>(deliveredBox);
    delivered->setFocus();
    QTest::keyClicks(delivered, "32/01/2027");
    // leaveField returns false when the text is refused: January has no 32nd day, and the message
    // starts with the field's label.
    EXPECT_FALSE(window->view().leaveField(deliveredBox));
    EXPECT_TRUE(dialogs.messages().value(0).startsWith("Laudo entregue em:"))
        << dialogs.messages().value(0).toStdString();
    // The refused text is kept for the user to mend.
    EXPECT_EQ(delivered->text(), "32/01/2027");
    // The box is cleared before retyping because keyClicks appends to the refused text.
    delivered->clear();
    QTest::keyClicks(delivered, "02/04/2027");
    // Saving writes both boxes as dates. A fresh SchedulingRecord then loads the case to check
    // that both show in dd/mm/aaaa again.
    host.saveAndClose();

    const auto row = t.db->seek("Agenda", "Ana");
    ASSERT_TRUE(row && row->has_value());
    EXPECT_EQ((**row)["prazolaudo"], Value(QDate(2027, 3, 31)));
    EXPECT_EQ((**row)["dataentrega"], Value(QDate(2027, 4, 2)));
    SchedulingRecord again;
    again.load(t.db.get(), "Ana");
    EXPECT_EQ(again.form().text(deadlineBox), "31/03/2027");
    EXPECT_EQ(again.form().text(deliveredBox), "02/04/2027");
}

TEST(ReportDeadline, OlderFileGainsTheColumnsEmpty) {
    // The older file lives in a temporary folder that is removed with the test.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("revadiru.mdb");
    store::Schema older = store::baseSchema();
    std::vector<store::ColumnDef> before;
    const store::Schema current = app::caseSchema();
    // Copies every current Agenda column except the three new ones and reclamante, giving the
    // column set of an older file.
    for (const store::ColumnDef& c : current.table("Agenda")->columns)
        if (!newColumns.contains(c.name) && c.name != "reclamante")
            before.push_back(c);
    older.addColumns("Agenda", before);
    {
        // The block closes the older database before it is reopened with the current schema.
        auto db = store::Database::open(path, testing_support::testPassword, older,
                                        store::Database::OpenMode::CreateNew);
        ASSERT_TRUE(db);
        ASSERT_TRUE(store::createCase(**db, "Antiga"));
        // A stored row with data, so the upgrade must keep existing values while it adds columns.
        ASSERT_TRUE((*db)->update("Agenda", "Antiga", {{"data", QDate(2019, 5, 2)}, {"realizada", 1}}));
        for (const QString& c : newColumns)
            ASSERT_FALSE((*db)->storedColumns("Agenda").contains(c));
    }
    // Opening with app::caseSchema adds the missing columns; the row stored before must still be
    // found and keep its date.
    auto db = store::Database::open(path, testing_support::testPassword, app::caseSchema());
    ASSERT_TRUE(db) << db.error().message.toStdString();
    const auto row = (*db)->seek("Agenda", "Antiga");
    ASSERT_TRUE(row && row->has_value());
    for (const QString& c : newColumns) {
        EXPECT_TRUE((*db)->storedColumns("Agenda").contains(c)) << c.toStdString();
        // Added columns are null for rows written before them.
        EXPECT_TRUE((**row)[c].isNull()) << c.toStdString();
    }
    EXPECT_EQ((**row)["data"], Value(QDate(2019, 5, 2)));
    EXPECT_TRUE((*db)->hasIndex("Agenda_laudos"));
}

TEST(ReportDeadline, CaseFilesCarryBothDates) {
    QTemporaryDir folder, files;
    // init sets up a case folder for the command runs that follow.
    ASSERT_EQ(testing_support::command(folder.path(), {"init"}).code, 0);
    const QString path = files.path() + "/caso.json";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Raw JSON with one case keyed by the worker's name, holding the exam date, deadline and
        // delivery date in dd/mm/aaaa.
        file.write(R"({"Trabalhadores": {"Nome": "Célia"},
                       "Agenda": {"data": "10/01/2027", "prazolaudo": "09/02/2027",
                                  "dataentrega": "05/02/2027"}})");
    }
    const auto imported = testing_support::command(folder.path(), {"import-case", path});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    const auto exported = testing_support::command(folder.path(), {"export-case", "Célia"});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    // The exported JSON is parsed, and both dates must come back in the same text form they were
    // imported in.
    const QJsonObject agenda =
        QJsonDocument::fromJson(exported.out.toUtf8()).object()["Agenda"].toObject();
    EXPECT_EQ(agenda["prazolaudo"].toString(), "09/02/2027");
    EXPECT_EQ(agenda["dataentrega"].toString(), "05/02/2027");

    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The second file overwrites the first with an impossible deadline.
        file.write(R"({"Trabalhadores": {"Nome": "Dora"}, "Agenda": {"prazolaudo": "31/02/2027"}})");
    }
    // Importing it must fail, and the error text must name prazolaudo so the user knows which
    // field to mend.
    const auto refused = testing_support::command(folder.path(), {"import-case", path});
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(refused.err.contains("prazolaudo")) << refused.err.toStdString();
}
