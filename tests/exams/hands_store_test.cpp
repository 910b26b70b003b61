// Loading and saving the hands screen: every column, the apply states, the
// command line's case files and a database from before the module.
#include "hands_fixture.h"

#include "app/case_schema.h"
#include "exams/exam_conventions.h"
#include "store/case_tables.h"
#include "support/command_runner.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace exams_tests;

namespace {

const forms::Screen& screen() {
    return *exams::hands::screen();
}

// The stored format of the module, as the case file names it.
QStringList expectedColumns() {
    QStringList c{
        "inspecaomao", "inspecaodigitarmao", "descrimao", "movimao",        "lesaomovimao",
        "palpamao",    "palpadigitarmao",    "forcamao",  "concluforcamao", "digiforcamao",
        "neumao",      "neudigitarmao",      "neuresul",  "neuresuldigi",   "resulmao2",
        "sensimao",    "sensidigimao",       "tempmao",   "tempdigimao",    "maistestemao"};
    for (int i = 1; i <= 24; ++i)
        c << QStringLiteral("fotomao%1").arg(i) << QStringLiteral("localmao%1").arg(i);
    for (int i = 1; i <= 16; ++i)
        c << QStringLiteral("che%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        c << QStringLiteral("aplicar%1").arg(i) << QStringLiteral("teste%1").arg(i)
          << QStringLiteral("resulteste%1").arg(i);
    return c;
}

} // namespace

TEST(HandsStore, ColumnsOfTheStoredFormat) {
    QStringList columns = columnNames(screen());
    EXPECT_EQ(columns.removeDuplicates(), 0);
    QStringList expected = expectedColumns();
    columns.sort();
    expected.sort();
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(columns.size(), 96);
    EXPECT_TRUE(screen().duplicates().isEmpty()) << screen().duplicates().join(",").toStdString();

    // In cap8 beside the shoulders' columns, none shared with them.
    testing_support::TempDatabase t;
    const store::TableDef* cap8 = t.db->schema().table("cap8");
    ASSERT_TRUE(cap8);
    for (const QString& c : columns)
        EXPECT_TRUE(cap8->column(c)) << c.toStdString();
    EXPECT_EQ(cap8->column("aplicar1")->kind, store::Kind::Integer);
    EXPECT_EQ(cap8->column("che16")->kind, store::Kind::Integer);
    for (const auto& c : exams::shoulders::screen()->columns())
        EXPECT_FALSE(columns.contains(c.name)) << c.name.toStdString();
}

// Every column goes through the screen and back unchanged.
TEST(HandsStore, EveryColumnRoundTrips) {
    HandsFixture f;
    const store::Row written = sampleRow(screen());
    EXPECT_EQ(written.size(), 96);
    f.store(written);

    f.hands();
    ASSERT_TRUE(f.forms.unload(handsCheck).ok());
    const store::Row back = f.stored();
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_EQ(back.value(it.key()).text(), it.value().text()) << it.key().toStdString();
}

// What the expert enters survives closing and reopening, hidden parts too.
TEST(HandsStore, EditsSurviveReopening) {
    HandsFixture f;
    {
        forms::Form& form = f.hands();
        form.setText("Combo2", exams::limitedMovements);
        form.setChecked("Check3", true);
        form.setChecked("Check9", true);
        form.setText("Text1(2)", "Dor à pronação.");
        form.setText("Combo2", form.items("Combo2").first()); // hides, keeps
        form.setText("Combo4", exams::hands::strengthGrades().at(3));
        form.setText("Text1(5)", "Dinamômetro de Jamar.");
        form.setText("Combo5", "Digitação livre");
        form.setText("Text1(8)", "Flexor profundo do 2º dedo ausente.");
        form.setText("Combo7", "Positivo");
        form.setText("campo(27)", "Monofilamentos");
        form.setText("campo(25)", "/fotos/sensibilidade.jpg");
        form.choose("Option9"); // Filkenstein: Sim
        form.setText("Combo11", "Positivo bilateral");
        form.setText("campo(35)", "/fotos/filkenstein.jpg");
        form.setText("Text2", "Outro teste.");
    }
    ASSERT_TRUE(f.forms.unload(handsCheck).ok());
    EXPECT_FALSE(f.forms.isLoaded(handsCheck));

    forms::Form& again = f.hands();
    EXPECT_TRUE(again.checked("Check3"));
    EXPECT_TRUE(again.checked("Check9"));
    EXPECT_EQ(again.text("Text1(2)"), "Dor à pronação.");
    EXPECT_FALSE(again.isVisible(exams::names::movementFrame("Combo2")));
    EXPECT_EQ(again.text("Combo4"), exams::hands::strengthGrades().at(3));
    EXPECT_EQ(again.text("Text1(5)"), "Dinamômetro de Jamar.");
    EXPECT_EQ(again.text("Combo5"), "Digitação livre");
    EXPECT_TRUE(again.isVisible("Text1(8)"));
    EXPECT_EQ(again.text("Text1(8)"), "Flexor profundo do 2º dedo ausente.");
    EXPECT_EQ(again.text("Combo7"), "Positivo");
    EXPECT_EQ(again.text("campo(27)"), "Monofilamentos");
    EXPECT_EQ(again.text("campo(25)"), "/fotos/sensibilidade.jpg");
    EXPECT_TRUE(again.isChosen("Option9"));
    EXPECT_EQ(again.text("Combo11"), "Positivo bilateral");
    EXPECT_EQ(again.text("campo(35)"), "/fotos/filkenstein.jpg");
    EXPECT_EQ(again.text("Text2"), "Outro teste.");
    EXPECT_FALSE(again.isModified());
    const store::Row row = f.stored();
    EXPECT_EQ(row["che3"].integer(), 1);
    EXPECT_EQ(row["che16"].integer(), 1); // Check9 is the left Movimentos de Pinça
    EXPECT_EQ(row["localmao13"].text(), "/fotos/sensibilidade.jpg");
    EXPECT_EQ(row["localmao22"].text(), "/fotos/filkenstein.jpg");
    EXPECT_EQ(row["aplicar3"].integer(), 1);
}

struct ApplyCase {
    const char* name;
    store::Value stored;
    int state;    // after loading
    bool details; // description, result, figure and photos shown
};

TEST(HandsStore, ApplyStatesAreRestored) {
    const std::vector<ApplyCase> cases{
        {"Sim", store::Value(1), 1, true},
        {"Não", store::Value(0), 0, false},
        {"unanswered", store::Value(2), 2, false},
        {"never stored", store::Value(), 2, false},
        {"anything else", store::Value(-1), 2, false},
    };
    // Phalen and Filkenstein hold the case's value; Tinel and Durkan were never stored.
    const auto& tests = exams::hands::specialTests();
    for (const ApplyCase& c : cases) {
        HandsFixture f;
        if (!c.stored.isNull())
            f.store({{"aplicar1", c.stored}, {"aplicar3", c.stored}});
        forms::Form& form = f.hands();
        for (const exams::SpecialTest& t : tests) {
            const bool stored = t.number % 2 == 1;
            EXPECT_EQ(exams::applyState(form, t), stored ? c.state : 2)
                << c.name << " " << t.caption.toStdString();
            EXPECT_EQ(form.isVisible(exams::names::testDetails(t.number)), stored && c.details)
                << c.name << " " << t.caption.toStdString();
        }
        ASSERT_TRUE(f.forms.unload(handsCheck).ok());
        const store::Row row = f.stored();
        EXPECT_EQ(row["aplicar1"].integer(), c.state) << c.name;
        EXPECT_EQ(row["aplicar2"].integer(), 2) << c.name;
        EXPECT_EQ(row["aplicar3"].integer(), c.state) << c.name;
        EXPECT_EQ(row["aplicar4"].integer(), 2) << c.name;
    }
}

TEST(HandsStore, DescriptionsStartWithTheFixedWording) {
    HandsFixture f;
    forms::Form& form = f.hands();
    for (const exams::SpecialTest& t : exams::hands::specialTests())
        EXPECT_EQ(form.text(t.description), t.reportText) << t.caption.toStdString();
}

// import-case and export-case carry every column of the module.
TEST(HandsStore, CaseFilesCarryEveryColumn) {
    QTemporaryDir folder, files;
    ASSERT_EQ(testing_support::command(folder.path(), {"init"}).code, 0);
    QJsonObject cap8;
    const store::Row row = sampleRow(screen());
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        cap8[it.key()] = it.value().kind() == store::Kind::Integer
                             ? QJsonValue(int(it.value().integer()))
                             : QJsonValue(it.value().text());
    const QJsonObject json{{"Trabalhadores", QJsonObject{{"Nome", "Rita Lima"}}}, {"cap8", cap8}};
    const QString path = files.path() + "/rita.json";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(json).toJson());
    }
    const auto imported = testing_support::command(folder.path(), {"import-case", path});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    const auto exported = testing_support::command(folder.path(), {"export-case", "Rita Lima"});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    QJsonObject back = QJsonDocument::fromJson(exported.out.toUtf8()).object()["cap8"].toObject();
    back.remove("Nome");
    EXPECT_EQ(back, cap8);
    EXPECT_EQ(back.size(), 96);
}

// A file created before the module gains its columns and keeps its data.
TEST(HandsStore, OlderDatabaseGainsTheColumns) {
    const QStringList handsColumns = columnNames(screen());
    const store::Schema current = app::caseSchema();
    store::Schema older = store::baseSchema();
    for (const store::TableDef& table : current.tables()) {
        std::vector<store::ColumnDef> kept;
        for (const store::ColumnDef& c : table.columns)
            if (!(table.name == "cap8" && handsColumns.contains(c.name)))
                kept.push_back(c);
        older.addColumns(table.name, kept);
    }
    ASSERT_FALSE(older.table("cap8")->column("inspecaomao"));

    QTemporaryDir dir;
    const QString path = dir.path() + "/revadiru.mdb";
    {
        auto db = store::Database::open(path, testing_support::testPassword, older,
                                        store::Database::OpenMode::CreateNew);
        ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
        ASSERT_TRUE((*db)
                        ->insert("cap8", {{"Nome", caseKey},
                                          {"inspeombro", "Digitação livre"},
                                          {"inspedigiombro", "Ombro direito elevado."}})
                        .ok());
    }
    auto db = store::Database::open(path, testing_support::testPassword, current);
    ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
    {
        exams::ExamForms forms{db->get(), [] { return caseKey; }};
        forms::Form* hands = forms.formFor(handsCheck);
        ASSERT_TRUE(hands);
        EXPECT_EQ(hands->text("Combo1"), "");
        hands->setText("Combo1", "Digitação livre");
        hands->setText("Text1(0)", "Edema em dorso da mão direita.");
        hands->choose("Option19"); // Phalen: Sim
        ASSERT_TRUE(forms.closeAll().ok());
    }
    const auto row = (*db)->seek("cap8", caseKey);
    ASSERT_TRUE(row.ok() && row->has_value());
    EXPECT_EQ((**row)["inspedigiombro"].text(), "Ombro direito elevado.");
    EXPECT_EQ((**row)["inspecaodigitarmao"].text(), "Edema em dorso da mão direita.");
    EXPECT_EQ((**row)["aplicar1"].integer(), 1);
    EXPECT_EQ((**row)["aplicar2"].integer(), 2);
}
