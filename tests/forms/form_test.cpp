#include "forms/form.h"
#include "forms/record.h"
#include "forms/validation.h"

#include <gtest/gtest.h>

using namespace forms;

namespace {

// A small screen with one control of every stored kind and two rules.
const Screen& sample() {
    static const Screen screen(
        "SAMPLE",
        {page("Page1", "PÁGINA",
              {text("name", "Nome:").max(5).stores("nome"),
               fixed("yesno", "Sim ou não:", {"Sim", "Não"}).stores("simnao"),
               editable("colour", "Cor:", {"branca", "parda"}).init("branca").stores("cor"),
               date("born", "Nascimento:").stores("nascimento"),
               check("ticked", "Marcado").stores("marcado"),
               check("retired", "Aposentado").codes("Sim", "Não").stores("aposentado"),
               options("cause", "Causa:",
                       {option("Opt1", "Doença", "Doença."), option("Opt2", "Outros", "Outros")})
                   .stores("causa"),
               text("other").hidden().stores("outra").when(chosen("Opt2")),
               options("pace", "Ritmo:", {option("P1", "Encarregado", "Encarregado.")})
                   .stores("ritmo")
                   .noneAsEmpty(),
               frame("details", "", {text("inner", "Dentro:").stores("dentro")}).hidden(),
               memo("notes", "Notas:").init("Linha 1\n").stores("notas")})},
        [](Form& f) {
            f.on("cause", [](Form& f) { f.setVisible("other", f.isChosen("Opt2")); });
            f.on("yesno", [](Form& f) { f.setVisible("details", f.text("yesno") == "Sim"); });
        });
    return screen;
}

} // namespace

TEST(Form, StartsAtDefaultsWithNothingChosen) {
    Form f(sample());
    EXPECT_EQ(f.text("colour"), "branca");
    EXPECT_EQ(f.text("notes"), "Linha 1\n");
    EXPECT_EQ(f.chosen("cause"), "");
    EXPECT_FALSE(f.isVisible("other"));
    EXPECT_FALSE(f.isModified());
    EXPECT_TRUE(sample().duplicates().isEmpty());
}

TEST(Form, FixedListHoldsOnlyItsItemsAndTextsKeepTheirLimit) {
    Form f(sample());
    f.setText("yesno", "Talvez");
    EXPECT_EQ(f.text("yesno"), "");
    f.setText("yesno", "Não");
    EXPECT_EQ(f.text("yesno"), "Não");
    f.setText("colour", "azulada"); // editable lists take typed text
    EXPECT_EQ(f.text("colour"), "azulada");
    f.setText("name", "Joaquim");
    EXPECT_EQ(f.text("name"), "Joaqu");
}

TEST(Form, RulesFollowChoicesAndContainersHideWhatTheyHold) {
    Form f(sample());
    f.choose("Opt2");
    EXPECT_TRUE(f.isVisible("other"));
    f.choose("Opt1");
    EXPECT_FALSE(f.isChosen("Opt2"));
    EXPECT_FALSE(f.isVisible("other"));
    EXPECT_TRUE(f.isVisible("inner"));
    EXPECT_FALSE(f.isShown("inner")); // its frame is hidden
    f.setText("yesno", "Sim");
    EXPECT_TRUE(f.isShown("inner"));
    f.clearChoice("cause");
    EXPECT_EQ(f.chosen("cause"), "");
}

TEST(Form, UserChangesMarkModifiedLoadsDoNot) {
    Form f(sample());
    {
        Form::Loading loading(f);
        f.setText("name", "Ana");
    }
    EXPECT_FALSE(f.isModified());
    f.setText("name", "Bia");
    EXPECT_TRUE(f.isModified());
    f.reset();
    EXPECT_FALSE(f.isModified());
    EXPECT_EQ(f.text("name"), "");
}

TEST(Record, SavesEveryKindAndLeavesOutWhatIsUnchosen) {
    Form f(sample());
    f.setText("name", "Ana");
    f.setText("born", "31/02/1980"); // not a date
    f.setChecked("ticked", true);
    store::Row row = saveRecord(f);
    EXPECT_EQ(row.value("nome"), store::Value("Ana"));
    EXPECT_EQ(row.value("simnao"), store::Value(""));
    EXPECT_FALSE(row.contains("nascimento")); // a typo never replaces the stored date
    EXPECT_EQ(row.value("marcado"), store::Value(1));
    EXPECT_EQ(row.value("aposentado"), store::Value("Não"));
    EXPECT_FALSE(row.contains("causa")); // nothing chosen: stored value stays
    EXPECT_FALSE(row.contains("outra")); // only with "Outros"
    EXPECT_EQ(row.value("ritmo"), store::Value(""));

    f.choose("Opt2");
    f.setText("other", "Queda");
    f.setText("born", "05/03/1980");
    row = saveRecord(f);
    EXPECT_EQ(row.value("causa"), store::Value("Outros"));
    EXPECT_EQ(row.value("outra"), store::Value("Queda"));
    EXPECT_EQ(row.value("nascimento"), store::Value(QDate(1980, 3, 5)));

    f.setText("born", ""); // emptied on purpose: stored as Null
    row = saveRecord(f);
    EXPECT_TRUE(row.contains("nascimento"));
    EXPECT_TRUE(row.value("nascimento").isNull());
}

TEST(Record, LoadsAsChoicesWouldAndKeepsDefaultsForNull) {
    Form f(sample());
    store::Row row{{"nome", "Ana"},          {"simnao", "Talvez"},
                   {"cor", store::Value()},  {"nascimento", QDate(1980, 3, 5)},
                   {"marcado", 1},           {"aposentado", "Sim"},
                   {"causa", "Outros"},      {"outra", "Queda"},
                   {"notas", store::Value()}};
    loadRecord(f, row);
    EXPECT_EQ(f.text("name"), "Ana");
    EXPECT_EQ(f.text("yesno"), ""); // not an item: left unselected
    EXPECT_EQ(f.text("colour"), "branca");
    EXPECT_EQ(f.text("born"), "05/03/1980");
    EXPECT_TRUE(f.checked("ticked"));
    EXPECT_TRUE(f.checked("retired"));
    EXPECT_TRUE(f.isChosen("Opt2"));
    EXPECT_TRUE(f.isVisible("other")); // the rule ran
    EXPECT_EQ(f.text("other"), "Queda");
    EXPECT_EQ(f.text("notes"), "Linha 1\n");
    EXPECT_FALSE(f.isModified());

    Form g(sample());
    loadRecord(g, {{"causa", "Doença."}, {"outra", "Queda"}});
    EXPECT_EQ(g.text("other"), ""); // loaded only with "Outros"
}

TEST(Record, ColumnsCarryTheirStoredKinds) {
    std::vector<store::ColumnDef> cols = sample().columns();
    auto kindOf = [&](const QString& name) {
        for (const auto& c : cols)
            if (c.name == name)
                return c.kind;
        ADD_FAILURE() << qPrintable(name);
        return store::Kind::Time;
    };
    EXPECT_EQ(kindOf("nascimento"), store::Kind::Date);
    EXPECT_EQ(kindOf("marcado"), store::Kind::Integer);
    EXPECT_EQ(kindOf("aposentado"), store::Kind::Text);
    EXPECT_EQ(kindOf("causa"), store::Kind::Text);
    EXPECT_EQ(cols.size(), 11u);
}

TEST(Validation, RefusesWhatIsNotADateTimeOrNumber) {
    struct Case {
        Validation v;
        QString text;
        bool refused;
    };
    const Case cases[] = {
        {Validation::Date, "", false},          {Validation::Date, "29/02/2024", false},
        {Validation::Date, "29/02/2023", true}, {Validation::Date, "31/04/2020", true},
        {Validation::Date, "12/2020", true},    {Validation::Date, "abc", true},
        {Validation::Date, "15031985", false},  {Validation::Date, "15-3-85", false},
        {Validation::Time, "14:30", false},     {Validation::Time, "25:00", true},
        {Validation::Time, "14h30", false},     {Validation::Time, "1430", false},
        {Validation::Number, "12", false},      {Validation::Number, "1,5", false},
        {Validation::Number, "doze", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validationMessage(c.v, c.text).has_value(), c.refused) << qPrintable(c.text);
    EXPECT_EQ(validationMessage(Validation::Date, "x").value(),
              "Digite a data no formato dd/mm/aaaa (por exemplo, 15/03/1985).");
}

TEST(Filters, PickerFiltersBecomeDialogFilters) {
    EXPECT_EQ(dialogFilter(wordFilter), "Microsoft Word (*.DOC *.doc *.DOCX *.docx)");
    EXPECT_TRUE(dialogFilter(pictureFilter).startsWith("Todas as figuras (*.EMF *.emf *.WMF"));
}
