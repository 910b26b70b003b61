#include "main_window_fixture.h"

#include "app/main_record_columns.h"
#include "app/principal_screen.h"

namespace {

using forms::Kind;

// The choices that make every conditional column written: "Outros", the
// other pace, the NTEP applied and complemented, questions and documents
// presented, every detail list on the item that shows its detail.
const char* const choices[] = {"Option6",  "Option16", "Option19", "Option62",
                               "Option70", "Option72", "Option74", "Option77",
                               "Option42", "Option43", "Option46", "Option47"};
const std::pair<const char*, const char*> listChoices[] = {
    {"Combo10", "Não"},
    {"Combo44", "Digitar"},
    {"Combo59(0)", "Houve a vistoria do local de trabalho do(a) reclamante"},
    {"Combo19(0)", "feminino"},
    {"Combo19(23)", "canhoto"}};

// Gives every stored field a value of its kind that differs from its default.
void fillEverything(forms::Form& f) {
    for (const char* o : choices)
        f.choose(o);
    for (const auto& [list, item] : listChoices)
        f.setText(list, item);
    int n = 0;
    for (const forms::Control& c : f.screen().controls()) {
        if (c.column.isEmpty() || c.key || c.declared)
            continue;
        ++n;
        switch (c.kind) {
        case Kind::Text:
        case Kind::MultiText:
        case Kind::EditableList:
        case Kind::Suggest: {
            QString v = QStringLiteral("%1 nº %2 ção").arg(c.column).arg(n);
            if (c.kind == Kind::MultiText)
                v += QStringLiteral("\nsegunda linha");
            if (c.maxLength > 0)
                v = v.right(c.maxLength);
            f.setText(c.name, v);
            break;
        }
        case Kind::Date:
            f.setText(c.name, QStringLiteral("%1/03/1971").arg(n % 28 + 1, 2, 10, QChar('0')));
            break;
        case Kind::FixedList:
            if (f.text(c.name).isEmpty())
                f.setText(c.name, f.items(c.name).first());
            break;
        case Kind::Check:
            f.setChecked(c.name, true);
            break;
        default:
            break;
        }
    }
    f.setText("op4", "Trabalhava de domingo a domingo.\n");
}

// What a form shows, control by control, for comparison.
QStringList snapshot(const forms::Form& f) {
    QStringList out;
    for (const forms::Control& c : f.screen().controls()) {
        if (c.kind == Kind::Options)
            out << c.name + "=" + f.chosen(c.name);
        else if (c.kind == Kind::Check)
            out << c.name + "=" + (f.checked(c.name) ? "1" : "0");
        else if (c.isField())
            out << c.name + "=" + f.text(c.name);
    }
    return out;
}

} // namespace

TEST_F(MainWindowFixture, EveryColumnGoesThroughSaveAndOpen) {
    createCase("Ana Lúcia");
    window->openCase("Ana Lúcia");
    fillEverything(form());
    ASSERT_TRUE(window->saveCase());
    const store::Row saved = stored("Ana Lúcia");

    // Every column of the record was written, except the editor's two texts.
    for (const store::ColumnDef& col : app::mainRecordColumns()) {
        if (col.name == "atividades6" || col.name == "queixas")
            EXPECT_TRUE(saved.value(col.name).isNull()) << qPrintable(col.name);
        else
            EXPECT_FALSE(saved.value(col.name).isNull()) << qPrintable(col.name);
    }
    EXPECT_EQ(saved.value("sexo"), store::Value("femininocanhoto"));
    EXPECT_EQ(saved.value("ditato6"), store::Value("Outro."));
    EXPECT_EQ(saved.value("horario6"), store::Value("Outro."));
    EXPECT_EQ(saved.value("descrihorario6"), store::Value("Trabalhava de domingo a domingo.\n"));
    EXPECT_EQ(saved.value("invalidez6"), store::Value("Sim"));
    EXPECT_EQ(saved.value("ch10"), store::Value(1));
    EXPECT_EQ(saved.value("aplicarntep"), store::Value("Sim."));
    EXPECT_EQ(saved.value("comconclu"), store::Value("Sim."));
    EXPECT_EQ(saved.value("quesitosr"), store::Value("Foram apresentados."));
    EXPECT_EQ(saved.value("nascimento").kind(), store::Kind::Date);

    const QStringList before = snapshot(form());
    auto second = freshWindow();
    second->openCase("Ana Lúcia");
    QStringList after = snapshot(second->form());
    // Chapter 3's copy of the name is not stored, and the open case starts on chapter 1.
    EXPECT_EQ(after, before);
    // Stored again unchanged, the row is the same.
    ASSERT_TRUE(second->saveCase());
    EXPECT_EQ(stored("Ana Lúcia"), saved);
}

TEST_F(MainWindowFixture, RestoreRulesOfOpeningACase) {
    createCase("Ana");
    ASSERT_TRUE(db().update(
        store::mainTable, "Ana",
        {{"decorrente", "Acidente de trabalho."},
         {"decorrenteoutros", "não lido"},
         {"horario6", "Revezamento."},
         {"descrihorario6", "trabalho era o esquema de revezamento 5 x 2, das 6 às 14 h."},
         {"ditato6", "Sendo este ditado pela máquina."},
         {"descriditado6", "não lido"},
         {"sexo", "masculinocanhoto"},
         {"invalidez6", "Não"},
         {"ch3", 1},
         {"ch8", 1},
         {"prontuarios9", "Não foram solicitados"},
         {"prontuariosdigi9", "não lido"},
         {"ppra9", "Foram fornecidos"},
         {"ppradigi9", "PPRA de 2019"},
         {"vistoria10", "Valor que não é item"},
         {"participaram10", "não lido"},
         {"descrever10", "Não"},
         {"galpao10", "não lido"},
         {"aplicarntep", "Não."},
         {"aplicarntepm", "não lido"},
         {"conclu2", "EXISTE O NEXO PRESUMIDO"},
         {"quesitosa", "Foram apresentados."},
         {"quesitosamemo", "Quesito 1"},
         {"documentosadi", "Não foram solicitados documentos adicionais."},
         {"documentosadimemo", "não lido"},
         {"nascimento", store::Value()}}));
    window->openCase("Ana");
    forms::Form& f = form();
    const forms::Form fresh(app::principalScreen());
    EXPECT_TRUE(f.isChosen("Option1"));
    EXPECT_TRUE(f.isChosen("Option8"));
    EXPECT_EQ(f.text("campo(0)"), "");
    EXPECT_TRUE(f.isChosen("Option15")); // the stored paragraph tells the 5 x 2 scheme
    EXPECT_EQ(f.text("op3"), "trabalho era o esquema de revezamento 5 x 2, das 6 às 14 h.");
    EXPECT_TRUE(f.isVisible("op3"));
    EXPECT_TRUE(f.isChosen("Option18"));
    EXPECT_EQ(f.text("campo(13)"), fresh.text("campo(13)"));
    EXPECT_EQ(f.text("Combo19(0)"), "masculino");
    EXPECT_EQ(f.text("Combo19(23)"), "canhoto");
    EXPECT_FALSE(f.checked("Check3"));
    for (const char* b : {"Command41", "Command42", "Command44", "Command45", "Command46",
                          "Command47", "Command49", "Command52"})
        EXPECT_FALSE(f.isVisible(b)) << b;
    EXPECT_TRUE(f.isVisible("Command43"));
    EXPECT_TRUE(f.isVisible("Command48"));
    EXPECT_EQ(f.text("campo(48)"), fresh.text("campo(48)"));
    EXPECT_EQ(f.text("campo(49)"), "PPRA de 2019");
    EXPECT_EQ(f.text("Combo59(0)"), "");
    EXPECT_EQ(f.text("campo(117)"), "");
    EXPECT_TRUE(f.isChosen("Option63"));
    EXPECT_EQ(f.text("Combo59(2)"), "");
    EXPECT_TRUE(f.isChosen("Option75"));
    EXPECT_EQ(f.text("campo(97)"), fresh.text("campo(97)"));
    EXPECT_EQ(f.text("Combo18"), "");
    EXPECT_FALSE(f.isVisible("Command39"));
    EXPECT_TRUE(f.isChosen("Option42"));
    EXPECT_EQ(f.text("campo(33)"), "Quesito 1");
    EXPECT_TRUE(f.isChosen("Option48"));
    EXPECT_EQ(f.text("campo(37)"), "");
    EXPECT_EQ(f.text("campo(11)"), fresh.text("campo(11)")); // Null keeps the template
    EXPECT_FALSE(f.isModified());
}

TEST_F(MainWindowFixture, NothingChosenKeepsTheStoredCodeAndAClearedDateIsNull) {
    createCase("Ana");
    ASSERT_TRUE(db().update(store::mainTable, "Ana", {{"nascimento", QDate(1970, 5, 2)}}));
    window->openCase("Ana");
    EXPECT_EQ(form().text("campo(2)"), "02/05/1970");
    form().setText("campo(2)", "");
    ASSERT_TRUE(window->saveCase());
    const store::Row row = stored("Ana");
    EXPECT_TRUE(row.value("nascimento").isNull());
    EXPECT_TRUE(row.value("horario6").isNull());
    EXPECT_TRUE(row.value("decorrente").isNull());
    EXPECT_EQ(row.value("ditato6"), store::Value(""));
    auto second = freshWindow();
    second->openCase("Ana");
    EXPECT_EQ(second->form().text("campo(2)"), "");
    EXPECT_EQ(second->form().chosen("grpHorario"), "");
}
