/*
 * Checks how SchedulingRecord moves the scheduling screen to and from the Agenda row of one case.
 * Every bound field round-trips, and the column list matches the stored format. An untouched form
 * stores zeros and nulls. Option codes and fee rules enable, clear and show controls. Suggestion
 * lists and defendant completion come from all stored rows, and a record saves into the case it
 * was loaded for. Each test loads the record from a temporary database, changes the form, then
 * unloads it and reads the row back with storedAgenda.
 */
#include "forms/record.h"
#include "scheduling/agenda_columns.h"
#include "scheduling/scheduling_record.h"
#include "scheduling/scheduling_screen.h"
#include "store/case_tables.h"
#include "support/temp_db.h"

#include <gtest/gtest.h>

using namespace scheduling;
using store::Value;

namespace {

// Returns an empty Row when the seek fails or finds no row for the key, so a missing case gives an
// empty row instead of a dereference of nothing.
store::Row storedAgenda(store::Database& db, const QString& key) {
    auto row = db.seek("Agenda", key);
    return row && row->has_value() ? **row : store::Row();
}

// A value a user could give each field, by the field's kind.
void fillEveryField(forms::Form& f) {
    const auto& screen = schedulingScreen();
    for (const forms::Control& c : screen.controls()) {
        // Unbound controls have no value to store, and the key field names the case, so both are
        // left alone.
        if (c.column.isEmpty() || c.key)
            continue;
        switch (c.kind) {
        case forms::Kind::Options:
            // The last child of an option group is taken; the stored checks below expect code 2
            // from it.
            f.choose(screen.children(c.name).back()->name); // the second button: code 2
            break;
        case forms::Kind::Check:
            f.setChecked(c.name, true);
            break;
        case forms::Kind::Date:
            f.setText(c.name, "07/03/2025");
            break;
        case forms::Kind::FixedList:
            f.setText(c.name, "MG");
            break;
        default:
            // Time columns get 08:45 and amount columns a Brazilian amount, except valordefext,
            // which gets text like the rest. Every other field gets its own control name plus an
            // apostrophe and double quotes, so the stored text shows which control wrote it and
            // that the quoting survives the store.
            f.setText(c.name, c.columnKind == store::Kind::Time ? "08:45"
                              : c.column.startsWith("valor") && c.column != "valordefext"
                                  ? "1.234,50"
                                  : c.name + " — O'Brien \"x\"");
        }
    }
}

} // namespace

TEST(SchedulingRecord, EveryColumnRoundTrips) {
    testing_support::TempDatabase t;
    ASSERT_TRUE(store::createCase(*t.db, "Ana"));
    SchedulingRecord record;
    record.load(t.db.get(), "Ana");
    // "Não" for prior fees would empty the amount: answer "Sim" there.
    fillEveryField(record.form());
    // Option8 answers Sim to prior fees and enables the amount box; the amount is typed again
    // after it.
    record.form().choose("Option8");
    record.form().setText("Text1(22)", "800,00");
    record.form().choose("Option14");
    ASSERT_TRUE(record.unload(t.db.get()));

    const store::Row saved = storedAgenda(*t.db, "Ana");
    // Every date box got 07/03/2025 and every time box 08:45. Each option group stores the code of
    // its chosen button: 2 from the fill, or 1 for the Sim chosen afterwards.
    EXPECT_EQ(saved["data"], Value(QDate(2025, 3, 7)));
    EXPECT_EQ(saved["hora"], Value(QTime(8, 45)));
    EXPECT_EQ(saved["noconsultorio"], Value(2));
    EXPECT_EQ(saved["honorarios"], Value(1));
    EXPECT_EQ(saved["honorariospagos"], Value(2));
    EXPECT_EQ(saved["valor"], Value("800,00"));
    EXPECT_EQ(saved["valordef"], Value("1.234,50"));
    EXPECT_EQ(saved["carta10"], Value(1));
    EXPECT_EQ(saved["estado"], Value("MG"));
    // The field bound to email8 is Text1(75), as the stored control name shows, and the apostrophe
    // and quotes are kept as typed.
    EXPECT_EQ(saved["email8"], Value("Text1(75) — O'Brien \"x\""));

    SchedulingRecord again;
    again.load(t.db.get(), "Ana");
    // saveRecord of a fresh load must equal that of the form that was saved, so nothing is lost or
    // changed on the way through the database.
    EXPECT_EQ(forms::saveRecord(again.form()), forms::saveRecord(record.form()));
    EXPECT_EQ(again.form().text("Text1(28)"), "08:45:00"); // a reloaded time shows seconds
    // The stored codes drive the same choice and the same enabling after a reload.
    EXPECT_TRUE(again.form().isChosen("Option18"));
    EXPECT_TRUE(again.form().isEnabled("Text1(22)"));
}

// The stored format of the scheduling record, as files made by every build hold it.
TEST(SchedulingRecord, ScreenStoresEveryAgendaColumn) {
    // Built from the naming patterns: 7 single columns; 6 prefixes × 8 numbered defendants = 48; 4
    // exam columns; 2 roles × 2 sides × 4 parts = 16; 13 fee, inspection and deadline columns; 10
    // carta columns; and 3 pairs of outracarta columns. That is 104 in all.
    QStringList expected{"reclamante", "processo", "vara", "cidade", "estado", "perito", "crm"};
    for (const char* prefix : {"reclamada", "endereco", "cnpj", "cnae", "telefone", "email"})
        for (int n = 1; n <= 8; ++n)
            expected << QString::fromLatin1(prefix) + QString::number(n);
    expected << "data"
             << "hora"
             << "noconsultorio"
             << "local";
    for (const char* who : {"advogado", "assistente"})
        for (const char* side : {"e", "t"})
            for (const char* part : {"", "telefone", "celular", "email"})
                expected << QString::fromLatin1(who) + part + side;
    expected << "honorarios"
             << "valor"
             << "honorariospagos"
             << "valordef"
             << "valordefext"
             << "honorariospagosdef"
             << "datavistoria"
             << "horavistoria"
             << "localvistoria"
             << "realizada"
             << "prazolaudo"
             << "dataentrega"
             << "idcalendario";
    for (int n = 1; n <= 10; ++n)
        expected << "carta" + QString::number(n);
    for (int n = 1; n <= 3; ++n)
        expected << "outracarta" + QString::number(n) << "outracartalocal" + QString::number(n);
    QStringList stored;
    QMap<QString, store::Kind> kinds;
    for (const store::ColumnDef& c : agendaColumns()) {
        stored << c.name;
        kinds[c.name] = c.kind;
    }
    // Both lists are sorted, so the order in agendaColumns does not matter, but a missing, extra
    // or repeated name fails the comparison.
    expected.sort();
    stored.sort();
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(kinds["data"], store::Kind::Date);
    EXPECT_EQ(kinds["horavistoria"], store::Kind::Time);
    EXPECT_EQ(kinds["realizada"], store::Kind::Integer);
    EXPECT_EQ(kinds["carta7"], store::Kind::Integer);
    // Amounts are stored as text, which is why the round trip expects 800,00 back exactly as
    // typed.
    EXPECT_EQ(kinds["valor"], store::Kind::Text);
    EXPECT_EQ(kinds["prazolaudo"], store::Kind::Date);
    EXPECT_EQ(kinds["dataentrega"], store::Kind::Date);
}

TEST(SchedulingRecord, UntouchedRowStoresZerosAndNoDates) {
    testing_support::TempDatabase t;
    ASSERT_TRUE(store::createCase(*t.db, "Bia"));
    SchedulingRecord record;
    record.load(t.db.get(), "Bia");
    // A blank row has nothing chosen in grpRealizada and no prior fees, so the amount box is
    // disabled. No first letter is ticked, so its print button is hidden.
    EXPECT_EQ(record.form().chosen("grpRealizada"), "");
    EXPECT_FALSE(record.form().isEnabled("Text1(22)"));
    EXPECT_FALSE(record.form().isShown("IMPRIMECARTA1(1)"));
    ASSERT_TRUE(record.unload(t.db.get()));
    const store::Row saved = storedAgenda(*t.db, "Bia");
    // Unanswered options and unticked letters store 0, not null. Empty dates and times store null,
    // and the empty amount stores an empty string.
    for (const char* code : {"noconsultorio", "honorarios", "honorariospagos", "honorariospagosdef",
                             "realizada", "carta1", "carta10"})
        EXPECT_EQ(saved[code], Value(0)) << code;
    for (const char* column : {"data", "hora", "datavistoria", "horavistoria"})
        EXPECT_TRUE(saved[column].isNull()) << column;
    EXPECT_EQ(saved["valor"], Value(""));
}

TEST(SchedulingRecord, CodesAndFeeRules) {
    testing_support::TempDatabase t;
    ASSERT_TRUE(store::createCase(*t.db, "Caio"));
    // Stored codes: realizada 2, honorarios 1 with valor 500 and honorariospagos 1, and carta6 and
    // carta2 ticked.
    ASSERT_TRUE(t.db->update("Agenda", "Caio",
                             {{"realizada", 2},
                              {"honorarios", 1},
                              {"valor", "500"},
                              {"honorariospagos", 1},
                              {"carta6", 1},
                              {"carta2", 1}}));
    SchedulingRecord record;
    record.load(t.db.get(), "Caio");
    forms::Form& f = record.form();
    // Each code picks the matching control on load: realizada 2 selects Option12 and
    // honorariospagos 1 selects Option13. carta6 shows FrameOutras, and carta2 shows only the
    // second print button.
    EXPECT_TRUE(f.isChosen("Option12"));
    EXPECT_EQ(f.text("Text1(22)"), "500");
    EXPECT_TRUE(f.isChosen("Option13"));
    EXPECT_TRUE(f.isShown("FrameOutras"));
    EXPECT_TRUE(f.isShown("IMPRIMECARTA2(2)"));
    EXPECT_FALSE(f.isShown("IMPRIMECARTA1(1)"));

    f.choose("Option9"); // no prior fees after all
    // Answering no clears the amount and the paid answer and disables the paid buttons, so the row
    // stores an empty valor and honorariospagos 0.
    EXPECT_EQ(f.text("Text1(22)"), "");
    EXPECT_EQ(f.chosen("grpPreviosPagos"), "");
    EXPECT_FALSE(f.isEnabled("Option13"));
    f.setText("Text1(30)", "dois mil reais"); // accepted on screen, stored empty
    ASSERT_TRUE(record.unload(t.db.get()));
    const store::Row saved = storedAgenda(*t.db, "Caio");
    // realizada keeps its loaded 2, honorarios becomes 2 from Option9, and the unreadable final
    // amount is stored as an empty string.
    EXPECT_EQ(saved["realizada"], Value(2));
    EXPECT_EQ(saved["honorarios"], Value(2));
    EXPECT_EQ(saved["valor"], Value(""));
    EXPECT_EQ(saved["honorariospagos"], Value(0));
    EXPECT_EQ(saved["valordef"], Value(""));
}

TEST(SchedulingRecord, SuggestionListsAndDefendantCompletion) {
    testing_support::TempDatabase t;
    // Three cases with places, courts and defendants in different numbered rows, so the lists must
    // be gathered across every row and column.
    const std::vector<std::pair<QString, store::Row>> cases{
        {"Um",
         {{"local", "Rua A"},
          {"vara", "2ª Vara"},
          {"reclamada1", "Beta S/A"},
          {"endereco1", "Av. Beta"},
          {"cnpj1", "22"}}},
        {"Dois", {{"local", "Rua B"}, {"vara", "1ª Vara"}, {"reclamada2", "Alfa Ltda"}}},
        {"Três",
         {{"local", "Rua A"},
          {"vara", "2ª Vara"},
          {"reclamada1", "Alfa Ltda"},
          {"reclamada3", "Beta S/A"},
          {"endereco3", "Outra rua"}}},
    };
    for (const auto& [name, row] : cases) {
        ASSERT_TRUE(store::createCase(*t.db, name));
        ASSERT_TRUE(t.db->update("Agenda", name, row));
    }
    SchedulingRecord record;
    record.load(t.db.get(), "Dois");
    forms::Form& f = record.form();
    // Places keep every stored value in case order, repeats included, while courts come
    // deduplicated and sorted: 2ª, 1ª, 2ª becomes 1ª Vara, 2ª Vara.
    EXPECT_EQ(f.items("Combo2"), QStringList({"Rua A", "Rua B", "Rua A"}));
    EXPECT_EQ(f.items("Combo3"), QStringList({"1ª Vara", "2ª Vara"}));
    // Every defendant row offers the same list: Beta, Alfa, Alfa, Beta from reclamada1, 2, 1 and 3
    // reduce to Alfa Ltda, Beta S/A.
    for (const DefendantRow& row : defendantRows())
        EXPECT_EQ(f.items(row.name), QStringList({"Alfa Ltda", "Beta S/A"}));

    // Chosen in row 4, completed from the first stored row naming it.
    f.setText("Combo11", "Beta S/A");
    f.setText("Text1(50)", "typed phone");
    // Beta S/A is first stored as reclamada1 of Um, so that row's endereco1 and cnpj1 fill row 4,
    // not the Outra rua stored with it for Três.
    record.completeDefendant(t.db.get(), 4);
    EXPECT_EQ(f.text("Text1(47)"), "Av. Beta");
    EXPECT_EQ(f.text("Text1(48)"), "22");
    EXPECT_EQ(f.text("Text1(50)"), "typed phone"); // nothing stored: left as it was
}

TEST(SchedulingRecord, SavesIntoTheCaseItWasLoadedFor) {
    testing_support::TempDatabase t;
    ASSERT_TRUE(store::createCase(*t.db, "Primeira"));
    ASSERT_TRUE(store::createCase(*t.db, "Segunda"));
    SchedulingRecord record;
    record.load(t.db.get(), "Primeira");
    record.form().setText("Text1(0)", "processo da primeira");
    // The main window has moved on to "Segunda"; the screen still stores "Primeira".
    ASSERT_TRUE(record.unload(t.db.get()));
    // unload writes to the key given to load, so Primeira gets the text and Segunda stays null.
    EXPECT_EQ(storedAgenda(*t.db, "Primeira")["processo"], Value("processo da primeira"));
    EXPECT_TRUE(storedAgenda(*t.db, "Segunda")["processo"].isNull());
    // A case deleted meanwhile: nothing to store into, nothing to say.
    record.load(t.db.get(), "Segunda");
    // Deleted after the load, so unload finds no row for the key it kept.
    ASSERT_TRUE(store::deleteCase(*t.db, "Segunda"));
    EXPECT_TRUE(record.unload(t.db.get()));
}
