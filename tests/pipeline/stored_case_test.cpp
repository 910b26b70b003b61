// A case with no window open: its screens are loaded from the stored rows
// and the report font comes from `Geral`.
#include "pipeline_fixture.h"

#include "app/case_json.h"
#include "app/case_record.h"
#include "app/case_schema.h"
#include "forms/record.h"
#include "report/stored_case_forms.h"
#include "scheduling/scheduling_record.h"
#include "store/case_tables.h"
#include "store/report_font.h"
#include "support/temp_db.h"
#include "utilities/free_texts.h"

using namespace pipeline_tests;

namespace {

report::StoredCaseForms::Screens storedScreens(store::Database& db, const QString& key) {
    return {app::principalScreen(),
            [](store::Database& db, forms::Form& f, const QString& key) {
                app::loadMainRecord(db, f, key);
            },
            [record = std::make_shared<scheduling::SchedulingRecord>(), &db,
             key]() -> const forms::Form& {
                if (!record->isLoaded())
                    record->load(&db, key);
                return record->form();
            },
            [](store::Database& db, const QString& key, const QString& name) {
                const utilities::FreeTexts t = utilities::loadFreeTexts(db, key);
                return name == "ATIVIDADES" ? t.activities : t.complaints;
            }};
}

// Stores the full case the way the windows store it when they close.
void storeFullCase(store::Database& db, const QString& folder) {
    CaseOnScreens c;
    fillFullCase(c, folder);
    const QString key = c.main().text("campo(1)");
    ASSERT_TRUE(store::createCase(db, key).ok());
    ASSERT_TRUE(app::saveMainRecord(db, c.main()).ok());
    ASSERT_TRUE(db.update("Agenda", key, forms::saveRecord(c.agenda())).ok());
    ASSERT_TRUE(
        utilities::saveFreeTexts(db, key, {c.freeTexts["ATIVIDADES"], c.freeTexts["REFERIU"]})
            .ok());
}

} // namespace

TEST(StoredCase, TheReportReadsTheStoredRowsAndTheFontOfGeral) {
    QTemporaryDir dir;
    testing_support::TempDatabase t;
    ASSERT_TRUE(t.db);
    storeFullCase(*t.db, dir.path());
    ASSERT_TRUE(store::saveReportFont(*t.db, {"Arial", 14}).ok());

    report::StoredCaseForms forms(*t.db, "Maria da Silva", storedScreens(*t.db, "Maria da Silva"));
    report::ReportSources sources{forms, report::reportFontOf(t.db.get()), QString(), QString(),
                                  reportDay};
    RecordedProgress progress;
    const QString path = dir.filePath("laudo.docx");
    ASSERT_TRUE(report::generateReportFile(path, sources, progress).saved.ok());
    const testing_support::DocxDocument doc = testing_support::readDocx(path);

    // The same report as from the screens; the stored time of day (with its
    // seconds) is written as the screen shows it.
    CaseOnScreens onScreens;
    fillFullCase(onScreens, dir.path());
    const Generated fromScreens = generate(onScreens, dir.filePath("tela.docx"));
    EXPECT_EQ(doc.texts(), fromScreens.doc.texts());

    EXPECT_EQ(doc.paragraphs.at(0).runs.at(0).font, "Arial");
    EXPECT_EQ(doc.paragraphs.at(0).runs.at(0).size, 36);
    const int body = doc.find("Maria da Silva, Brasileiro(a)");
    ASSERT_GT(body, 0);
    EXPECT_EQ(doc.paragraphs[size_t(body)].runs.at(0).font, "Arial");
    EXPECT_EQ(doc.paragraphs[size_t(body)].runs.at(0).size, 14);
}

TEST(StoredCase, GeralWithoutItsSettingsRowGivesTimesNewRoman12) {
    testing_support::TempDatabase t;
    ASSERT_TRUE(t.db);
    report::ReportFontChoice font = report::reportFontOf(t.db.get());
    EXPECT_EQ(font.name, "Times New Roman");
    EXPECT_EQ(font.size, 12);
    ASSERT_TRUE(t.db->append(store::settingsTable, {{"roteiro", store::Value("aa")}}).ok());
    font = report::reportFontOf(t.db.get());
    EXPECT_EQ(font.name, "Times New Roman");
    EXPECT_EQ(font.size, 12);
}

TEST(StoredCase, ScreensAreLoadedOnceAndStayLoaded) {
    testing_support::TempDatabase t;
    ASSERT_TRUE(t.db);
    ASSERT_TRUE(store::createCase(*t.db, "Ana").ok());
    report::StoredCaseForms forms(*t.db, "Ana", storedScreens(*t.db, "Ana"));
    const forms::Form& first = forms.principal();
    EXPECT_EQ(first.text("campo(1)"), "Ana");
    EXPECT_EQ(&forms.principal(), &first);
    EXPECT_EQ(&forms.scheduling(), &forms.scheduling());
    // The free-text editor's default first lines, as a fresh case has them.
    EXPECT_EQ(forms.freeText("ATIVIDADES"), utilities::defaultFreeTexts().activities);
}

// A case stored while the program still wrote some of its texts with slips
// opens, reports and exports with the mended texts; what the expert typed
// stays as typed, and opening the case does not rewrite it.
TEST(StoredCase, OldWordingsOfTheProgramsTextsReadAsTheMendedOnes) {
    struct Mend {
        const char* table;
        const char* column;
        const char* control; // on the screen that loads the column
        const char* screen;  // "" for the main window, else the examination screen
        const char* old;
        const char* mended;
        const char* reported; // a sentence of the report holding the mended text
    };
    const Mend mends[] = {
        {"Trabalhadores", "depressivo", "Combo19(13)", "", "não apresentou-se",
         "não se apresentou", "não se apresentou depressiva"},
        {"Trabalhadores", "apresentou3", "Combo19(18)", "", "dispnéico", "dispneico",
         ", dispneico, com mucosas"},
        {"Trabalhadores", "colaborativo", "Combo19(15)", "", "não mostrou-se", "não se mostrou",
         "não se mostrou colaborativa nas respostas dadas."},
        {"cap82", "inspecoto", "Combo1", "COTOVELOS", "Observa-se retrações",
         "Observam-se retrações", "Observam-se retrações."},
    };
    // Typed by the expert: a text that holds an old wording but is none of
    // the program's texts.
    const QString typed = "Observa-se retrações discretas, não apresentou-se à perícia de 2019.";

    QTemporaryDir dir;
    testing_support::TempDatabase t;
    ASSERT_TRUE(t.db);
    const QString key = "Maria da Silva";
    {
        CaseOnScreens c;
        fillFullCase(c, dir.path());
        c.main().setChecked("Check4(8)", true); // the elbows
        ASSERT_TRUE(store::createCase(*t.db, key).ok());
        ASSERT_TRUE(app::saveMainRecord(*t.db, c.main()).ok());
        ASSERT_TRUE(t.db->update("Agenda", key, forms::saveRecord(c.agenda())).ok());
    }
    for (const Mend& m : mends)
        ASSERT_TRUE(t.db->update(m.table, key, {{m.column, QString::fromUtf8(m.old)}}).ok());
    ASSERT_TRUE(t.db->update("Trabalhadores", key, {{"finais6", typed}}).ok());

    // On the screens.
    {
        forms::Form main(app::principalScreen());
        ASSERT_TRUE(app::loadMainRecord(*t.db, main, key));
        exams::ExamForms examinations(t.db.get(), [key] { return key; });
        for (const Mend& m : mends) {
            const forms::Form* f =
                *m.screen ? examinations.formFor(QString::fromUtf8(m.screen)) : &main;
            ASSERT_TRUE(f) << m.screen;
            EXPECT_EQ(f->text(m.control), QString::fromUtf8(m.mended)) << m.column;
        }
        EXPECT_EQ(main.text("campo(24)"), typed);
        EXPECT_FALSE(main.isModified());
    }

    // In the report.
    {
        report::StoredCaseForms forms(*t.db, key, storedScreens(*t.db, key));
        report::ReportSources sources{forms, report::reportFontOf(t.db.get()), QString(),
                                      QString(), reportDay};
        RecordedProgress progress;
        const QString path = dir.filePath("laudo.docx");
        ASSERT_TRUE(report::generateReportFile(path, sources, progress).saved.ok());
        const QString text = testing_support::readDocx(path).texts().join('\n');
        for (const Mend& m : mends) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(m.reported))) << m.reported;
            const QString oldSentence = QString::fromUtf8(m.reported)
                                            .replace(QString::fromUtf8(m.mended),
                                                     QString::fromUtf8(m.old));
            EXPECT_FALSE(text.contains(oldSentence)) << m.old;
        }
        EXPECT_TRUE(text.contains(typed));
    }

    // Opening and reporting left the stored rows as they were.
    for (const Mend& m : mends)
        EXPECT_EQ((*t.db->seek(m.table, key))->value(m.column).text(), QString::fromUtf8(m.old))
            << m.column;

    // Exported with the mended texts, and imported again as such.
    const auto json = app::caseToJson(*t.db, key);
    ASSERT_TRUE(json);
    for (const Mend& m : mends)
        EXPECT_EQ((*json)[m.table].toObject()[m.column].toString(), QString::fromUtf8(m.mended))
            << m.column;
    EXPECT_EQ((*json)["Trabalhadores"].toObject()["finais6"].toString(), typed);
    testing_support::TempDatabase other;
    ASSERT_TRUE(other.db);
    const auto rows = app::caseFromJson(*json, other.db->schema());
    ASSERT_TRUE(rows);
    ASSERT_TRUE(store::createCase(*other.db, key, *rows).ok());
    for (const Mend& m : mends)
        EXPECT_EQ((*other.db->seek(m.table, key))->value(m.column).text(),
                  QString::fromUtf8(m.mended))
            << m.column;
}
