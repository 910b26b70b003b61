// Loading and saving the other-diseases screen: its three cap82 columns and
// the rule that only the chosen way's field is read and written. Case files
// and older databases: exam_columns_test.
#include "other_diseases_fixture.h"

using namespace exams_tests;
namespace other = exams::other_diseases;

TEST(OtherDiseasesStore, ColumnsOfTheStoredFormat) {
    const forms::Screen& screen = *other::screen();
    QStringList columns = columnNames(screen);
    columns.sort();
    EXPECT_EQ(columns, (QStringList{"digitarmemo", "digitaroutras", "localimportar"}));
    EXPECT_TRUE(screen.duplicates().isEmpty()) << screen.duplicates().join(",").toStdString();
    EXPECT_EQ(screen.at(other::choice).column, "digitaroutras");
    EXPECT_EQ(screen.at(other::typedText).column, "digitarmemo");
    EXPECT_EQ(screen.at(other::documentPath).column, "localimportar");
    EXPECT_EQ(screen.at(other::documentPath).maxLength, 255);

    testing_support::TempDatabase t;
    const store::TableDef* cap82 = t.db->schema().table("cap82");
    ASSERT_TRUE(cap82);
    for (const QString& c : columns) {
        EXPECT_TRUE(cap82->column(c)) << c.toStdString();
        EXPECT_FALSE(t.db->schema().table("cap8")->column(c)) << c.toStdString();
        EXPECT_FALSE(t.db->schema().table("cap83")->column(c)) << c.toStdString();
    }
    EXPECT_EQ(cap82->column("digitaroutras")->kind, store::Kind::Integer);
}

struct LoadCase {
    const char* name;
    store::Row stored;
    const char* chosen;   // the option the screen opens on
    const char* typed;    // Text1(5) after loading
    const char* document; // Text1(25) after loading
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

const store::Row both{{"digitarmemo", "Lombalgia crônica."},
                      {"localimportar", "/laudos/outras.doc"}};

store::Row bothWith(const store::Value& choice) {
    store::Row row = both;
    row.insert("digitaroutras", choice);
    return row;
}

// Only the field of the stored choice is filled. A case never closed on this
// screen opens on "DIGITAR" with its stored text, so that closing it does not
// empty that text.
const LoadCase loadCases[] = {
    {"Typed", bothWith(1), "Option1", "Lombalgia crônica.", ""},
    {"Imported", bothWith(0), "Option2", "", "/laudos/outras.doc"},
    {"NeverChosen", both, "Option1", "Lombalgia crônica.", ""},
    {"AnythingElse", bothWith(2), "Option1", "Lombalgia crônica.", ""},
    {"NewCase", {}, "Option1", "", ""},
};

class OtherDiseasesLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(OtherDiseasesLoad, OpensOnTheStoredChoiceWithItsFieldOnly) {
    const LoadCase& c = GetParam();
    OtherDiseasesFixture f;
    if (!c.stored.isEmpty())
        f.storeOther(c.stored);
    forms::Form& form = f.other();
    EXPECT_TRUE(form.isChosen(c.chosen));
    EXPECT_EQ(form.text(other::typedText), c.typed);
    EXPECT_EQ(form.text(other::documentPath), c.document);
    EXPECT_FALSE(form.isModified());

    // Closing unchanged keeps every stored text.
    ASSERT_TRUE(f.forms.unload(otherDiseasesCheck).ok());
    const store::Row back = f.storedOther();
    for (auto it = c.stored.cbegin(); it != c.stored.cend(); ++it)
        if (it.key() != "digitaroutras") {
            EXPECT_EQ(back[it.key()].text(), it.value().text()) << it.key().toStdString();
        }
    EXPECT_EQ(back["digitaroutras"].integer(), QString(c.chosen) == "Option1" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Store, OtherDiseasesLoad, ::testing::ValuesIn(loadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing writes the choice and the field of the chosen way; the other
// column keeps what it held. Reopening shows the import with an empty box.
TEST(OtherDiseasesStore, SwitchingWaysKeepsTheOtherColumn) {
    OtherDiseasesFixture f;
    {
        forms::Form& form = f.other();
        form.setText(other::typedText, "Cisto sinovial no dorso do punho.");
    }
    ASSERT_TRUE(f.forms.unload(otherDiseasesCheck).ok());
    store::Row row = f.storedOther();
    EXPECT_EQ(row["digitaroutras"].integer(), 1);
    EXPECT_EQ(row["digitarmemo"].text(), "Cisto sinovial no dorso do punho.");
    EXPECT_TRUE(row["localimportar"].isNull());

    {
        forms::Form& form = f.other();
        form.choose(other::importing);
        form.setText(other::documentPath, "/laudos/cisto.docx");
    }
    ASSERT_TRUE(f.forms.unload(otherDiseasesCheck).ok());
    row = f.storedOther();
    EXPECT_EQ(row["digitaroutras"].integer(), 0);
    EXPECT_EQ(row["digitarmemo"].text(), "Cisto sinovial no dorso do punho.");
    EXPECT_EQ(row["localimportar"].text(), "/laudos/cisto.docx");

    forms::Form& again = f.other();
    EXPECT_TRUE(again.isChosen(other::importing));
    EXPECT_EQ(again.text(other::typedText), "");
    EXPECT_EQ(again.text(other::documentPath), "/laudos/cisto.docx");

    // Back to typing: the path stays stored, the text box writes again.
    again.choose(other::typing);
    again.setText(other::typedText, "Novo texto.");
    ASSERT_TRUE(f.forms.unload(otherDiseasesCheck).ok());
    row = f.storedOther();
    EXPECT_EQ(row["digitaroutras"].integer(), 1);
    EXPECT_EQ(row["digitarmemo"].text(), "Novo texto.");
    EXPECT_EQ(row["localimportar"].text(), "/laudos/cisto.docx");
}

// Every column goes through the screen and back unchanged, for each way.
TEST(OtherDiseasesStore, EveryColumnRoundTrips) {
    for (int choice : {0, 1}) {
        OtherDiseasesFixture f;
        const store::Row written{{"digitaroutras", choice},
                                 {"digitarmemo", "Dermatite de contato — mãos.\nSegunda linha."},
                                 {"localimportar", "/laudos/ção «outras».docx"}};
        f.storeOther(written);
        f.other();
        ASSERT_TRUE(f.forms.unload(otherDiseasesCheck).ok());
        const store::Row back = f.storedOther();
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            EXPECT_EQ(back.value(it.key()), it.value()) << it.key().toStdString() << choice;
    }
}
