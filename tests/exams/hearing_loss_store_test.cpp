// Loading and saving the hearing-loss screen: every column of its cap83 row.
// Case files and older databases: exam_columns_test.
#include "hearing_loss_fixture.h"

using namespace exams_tests;
namespace hl = exams::hearing_loss;

namespace {

const forms::Screen& screen() {
    return *hl::screen();
}

// The stored format of the module, as the case file names it.
QStringList expectedColumns() {
    QStringList c{"quais", "fotopair1", "localpair1", "fotopair2", "localpair2"};
    for (int i = 1; i <= 58; ++i)
        c << QStringLiteral("q%1").arg(i);
    return c;
}

} // namespace

TEST(HearingStore, ColumnsOfTheStoredFormat) {
    QStringList columns = columnNames(screen());
    EXPECT_EQ(columns.removeDuplicates(), 0);
    QStringList expected = expectedColumns();
    columns.sort();
    expected.sort();
    EXPECT_EQ(columns, expected);
    EXPECT_TRUE(screen().duplicates().isEmpty()) << screen().duplicates().join(",").toStdString();

    // Question n is the list Combo1(n-1); the instruments box and the photos
    // have their own controls.
    for (int n = 1; n <= 58; ++n)
        EXPECT_EQ(screen().at(QStringLiteral("Combo1(%1)").arg(n - 1)).column,
                  QStringLiteral("q%1").arg(n));
    const std::vector<std::pair<const char*, const char*>> controls{{"Text1", "quais"},
                                                                    {"campo(39)", "fotopair1"},
                                                                    {"campo(37)", "localpair1"},
                                                                    {"campo(38)", "fotopair2"},
                                                                    {"campo(36)", "localpair2"}};
    for (const auto& [control, column] : controls)
        EXPECT_EQ(screen().at(control).column, column) << control;
    EXPECT_EQ(screen().at("Text1").maxLength, 255);

    // All in cap83, as texts; none in the other case tables.
    testing_support::TempDatabase t;
    const store::TableDef* cap83 = t.db->schema().table("cap83");
    ASSERT_TRUE(cap83);
    for (const QString& c : columns) {
        ASSERT_TRUE(cap83->column(c)) << c.toStdString();
        EXPECT_EQ(cap83->column(c)->kind, store::Kind::Text) << c.toStdString();
        for (const char* elsewhere : {"cap8", "cap82"})
            EXPECT_FALSE(t.db->schema().table(elsewhere)->column(c))
                << elsewhere << " " << c.toStdString();
    }
}

// Every column goes through the screen and back unchanged.
TEST(HearingStore, EveryColumnRoundTrips) {
    HearingFixture f;
    const store::Row written = sampleRow(screen());
    EXPECT_EQ(written.size(), 63);
    f.storeHearing(written);

    f.hearing();
    ASSERT_TRUE(f.forms.unload(hearingCheck).ok());
    const store::Row back = f.storedHearing();
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_EQ(back.value(it.key()).text(), it.value().text()) << it.key().toStdString();
}

// A new case: "Parte1", every answer empty; closing writes the empty answers.
TEST(HearingStore, NewCaseOpensEmptyAndStoresEmptyAnswers) {
    HearingFixture f;
    forms::Form& form = f.hearing();
    EXPECT_TRUE(form.isChosen(exams::names::partOption(1)));
    for (int n = 1; n <= 58; ++n)
        EXPECT_EQ(form.text(hl::list(n)), "") << n;
    EXPECT_FALSE(form.isVisible(hl::instruments));
    EXPECT_FALSE(form.isModified());
    ASSERT_TRUE(f.forms.unload(hearingCheck).ok());
    const store::Row row = f.storedHearing();
    for (int n = 1; n <= 58; ++n) {
        EXPECT_FALSE(row[hl::column(n)].isNull()) << n;
        EXPECT_EQ(row[hl::column(n)].text(), "") << n;
    }
}

// What the expert enters survives closing and reopening; the instruments
// stay stored while question 2 hides them.
TEST(HearingStore, EditsSurviveReopening) {
    HearingFixture f;
    {
        forms::Form& form = f.hearing();
        form.setText(hl::list(2), "Sim");
        form.setText(hl::instruments, "Trompete");
        form.setText(hl::list(2), "Não"); // hides, keeps
        form.setText(hl::list(17), "Sim");
        form.setText(hl::list(57), "Não");
        form.setText("campo(38)", "Otoscopia à direita");
        form.setText("campo(36)", "/fotos/otoscopia.jpg");
        EXPECT_TRUE(form.isModified());
    }
    ASSERT_TRUE(f.forms.unload(hearingCheck).ok());
    EXPECT_FALSE(f.forms.isLoaded(hearingCheck));
    const store::Row row = f.storedHearing();
    EXPECT_EQ(row["q2"].text(), "Não");
    EXPECT_EQ(row["quais"].text(), "Trompete");
    EXPECT_EQ(row["q17"].text(), "Sim");
    EXPECT_EQ(row["q57"].text(), "Não");
    EXPECT_EQ(row["fotopair2"].text(), "Otoscopia à direita");
    EXPECT_EQ(row["localpair2"].text(), "/fotos/otoscopia.jpg");

    forms::Form& again = f.hearing();
    EXPECT_EQ(again.text(hl::list(2)), "Não");
    EXPECT_FALSE(again.isVisible(hl::instruments));
    EXPECT_EQ(again.text(hl::instruments), "Trompete");
    EXPECT_EQ(again.text(hl::list(17)), "Sim");
    EXPECT_FALSE(again.isModified());
    again.setText(hl::list(2), "Sim");
    EXPECT_TRUE(again.isVisible(hl::instruments));
}
