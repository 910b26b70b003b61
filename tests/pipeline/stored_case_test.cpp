// A case with no window open: its screens are loaded from the stored rows
// and the report font comes from `Geral`.
#include "pipeline_fixture.h"

#include "app/case_record.h"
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

    // The same report as from the screens, but the stored time of day.
    CaseOnScreens onScreens;
    fillFullCase(onScreens, dir.path());
    const Generated fromScreens = generate(onScreens, dir.filePath("tela.docx"));
    QStringList expected = fromScreens.doc.texts();
    for (QString& p : expected)
        p.replace("às 14:30 h", "às 14:30:00 h");
    EXPECT_EQ(doc.texts(), expected);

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
