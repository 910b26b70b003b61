/*
 * Drives the principal screen's chapter rules with table rows. Each RuleCase lists steps applied
 * to a fresh Form, followed by checks of visibility, enabled state, text or chosen option. Steps
 * and checks are "verb:argument" strings that apply and verify parse. A second test checks that
 * template fields begin with their fixed words. A third checks that each autocomplete list names a
 * Suggest control with the same column and the shared tooltip.
 */
#include "app/principal_screen.h"

#include <gtest/gtest.h>

using forms::Form;

namespace {

// Steps: "choose:Option6", "set:Combo10=Não", "tick:Check4(2)", "click:Command39".
// Checks: "shown:X", "hidden:X", "enabled:X", "disabled:X", "text:X=v", "none:group".
struct RuleCase {
    // Shown in every check's trace, so a failure names its row.
    const char* title;
    std::vector<const char*> steps;
    std::vector<const char*> checks;
};

// The verb is the text before the first ':', and the argument is everything after, later colons
// included. "set" splits the argument at its first '=', so "set:Combo10=Não" sets Combo10 to
// "Não". An unknown verb adds a failure but lets the row go on.
void apply(Form& f, const QString& step) {
    const QString verb = step.section(':', 0, 0), arg = step.section(':', 1);
    if (verb == "choose")
        f.choose(arg);
    else if (verb == "set")
        f.setText(arg.section('=', 0, 0), arg.section('=', 1));
    else if (verb == "tick")
        f.setChecked(arg, true);
    else if (verb == "untick")
        f.setChecked(arg, false);
    else if (verb == "click")
        f.click(arg);
    else
        ADD_FAILURE() << qPrintable(step);
}

// A "text" check compares the whole text, not a prefix. A "none" check expects an empty chosen
// value, meaning no option of the group is selected.
void verify(const Form& f, const QString& check, const char* title) {
    const QString verb = check.section(':', 0, 0), arg = check.section(':', 1);
    SCOPED_TRACE(std::string(title) + " / " + check.toStdString());
    if (verb == "shown")
        EXPECT_TRUE(f.isVisible(arg));
    else if (verb == "hidden")
        EXPECT_FALSE(f.isVisible(arg));
    else if (verb == "enabled")
        EXPECT_TRUE(f.isEnabled(arg));
    else if (verb == "disabled")
        EXPECT_FALSE(f.isEnabled(arg));
    else if (verb == "text")
        EXPECT_EQ(f.text(arg.section('=', 0, 0)), arg.section('=', 1));
    else if (verb == "none")
        EXPECT_EQ(f.chosen(arg), "");
    else
        ADD_FAILURE() << "unknown check";
}

// Steps run in order, so later steps can undo earlier ones, e.g. "choose:Option6" then
// "choose:Option5" hides campo(0) again.
const RuleCase ruleCases[] = {
    {"fresh window",
     {},
     {"hidden:Frame1", "hidden:Frame55", "hidden:Frame2", "hidden:campo(0)", "hidden:Frame10",
      "hidden:Command41", "none:grpCapitulo",
      "text:campo(11)=" /* checked separately: template */}},
    {"other cause", {"choose:Option6"}, {"shown:campo(0)"}},
    {"other cause then illness", {"choose:Option6", "choose:Option5"}, {"hidden:campo(0)"}},
    {"chapter 3 copies the name",
     {"set:campo(1)=Maria da Silva", "choose:Option3"},
     {"shown:Frame4", "hidden:Frame2", "text:campo(10)=Maria da Silva"}},
    {"conclusion pages",
     {"choose:Option32", "choose:Option74", "click:Command39"},
     {"hidden:Frame42", "shown:Frame43"}},
    {"conclusion back",
     {"choose:Option74", "click:Command39", "click:Command40"},
     {"shown:Frame42", "hidden:Frame43"}},
    {"NTEP not applied",
     {"choose:Option74", "choose:Option75"},
     {"hidden:Command39", "hidden:campo(97)", "hidden:Combo24", "hidden:lblTabela"}},
    {"NTEP applied", {"choose:Option74"}, {"shown:Command39", "shown:campo(100)"}},
    {"complemented conclusion", {"choose:Option77"}, {"shown:Combo21", "shown:campo(106)"}},
    {"conclusion not complemented", {"choose:Option77", "choose:Option76"}, {"hidden:Combo23"}},
    {"pace not own", {"set:Combo10=Não"}, {"shown:Option17", "shown:Option19", "hidden:campo(13)"}},
    {"other pace", {"set:Combo10=Não", "choose:Option19"}, {"shown:campo(13)"}},
    {"own pace clears the pace option",
     {"set:Combo10=Não", "choose:Option19", "set:Combo10=Sim"},
     {"none:grpDitato", "hidden:campo(13)", "hidden:Option17"}},
    {"currently working",
     {"set:Combo13=Sim"},
     {"shown:campo(19)", "shown:campo(21)", "disabled:Combo14", "disabled:Combo15"}},
    {"no longer working",
     {"set:Combo13=Sim", "set:Combo13=Não"},
     {"hidden:campo(19)", "enabled:Combo14", "enabled:Combo15"}},
    {"on leave", {"set:Combo14=Sim"}, {"shown:Combo15"}},
    {"under treatment",
     {"set:Combo16=Sim"},
     {"shown:campo(22)", "hidden:Combo17", "hidden:campo(23)"}},
    {"not under treatment",
     {"set:Combo16=Não"},
     {"hidden:campo(22)", "shown:Combo17", "shown:campo(23)"}},
    {"ergonomic anamnesis", {"set:Combo5=Sim"}, {"shown:Frame10"}},
    {"gymnastics", {"set:Combo11=Sim"}, {"shown:campo(14)", "shown:lblVezes", "shown:Combo12"}},
    {"no gymnastics", {"set:Combo11=Sim", "set:Combo11=Não"}, {"hidden:campo(15)"}},
    {"working hours", {"choose:Option13", "choose:Option16"}, {"hidden:op1", "shown:op4"}},
    {"leaves sub-page",
     {"choose:Option25"},
     {"shown:Frame7.afastamentos", "hidden:Frame7.contrato"}},
    {"lumbar spine and hearing loss",
     {"tick:Check4(2)", "tick:Check4(7)"},
     {"shown:Command43", "shown:Command48", "hidden:Command41", "hidden:Command52"}},
    {"region cleared", {"tick:Check4(2)", "untick:Check4(2)"}, {"hidden:Command43"}},
    {"questions presented",
     {"choose:Option42", "choose:Option43", "choose:Option46"},
     {"shown:campo(33)", "shown:campo(34)", "shown:campo(35)"}},
    {"questions not presented", {"choose:Option42", "choose:Option41"}, {"hidden:campo(33)"}},
    {"additional documents", {"choose:Option47"}, {"shown:campo(37)"}},
    {"document page", {"choose:Option49"}, {"shown:Frame20.aso", "hidden:Frame20.partes"}},
    {"parts selector",
     {"choose:Option49", "choose:Option51"},
     {"hidden:Frame20.aso", "shown:Frame20.partes", "none:grpPartes9"}},
    {"part page stays until a part is chosen",
     {"choose:Option51", "choose:Option52", "choose:Option49", "choose:Option51"},
     {"hidden:Frame20.ppra", "none:grpPartes9"}},
    {"training part",
     {"choose:Option51", "choose:Option52", "choose:Option53"},
     {"hidden:Frame20.ppra", "shown:Frame20.treinamento"}},
    {"PPRA supplied", {"set:Combo45=Foram fornecidos"}, {"shown:campo(49)"}},
    {"PPRA not requested",
     {"set:Combo45=Foram fornecidos", "set:Combo45=Não foram solicitados"},
     {"hidden:campo(49)"}},
    {"records typed", {"set:Combo44=Digitar"}, {"shown:campo(48)"}},
    {"CAT issued", {"set:Combo57=Foram emitidas"}, {"shown:campo(61)"}},
    {"surgery done", {"set:Combo58=Foram realizados"}, {"shown:campo(62)"}},
    {"inspection part", {"choose:Option67"}, {"shown:Frame41(1)", "hidden:Frame41(0)"}},
    {"inspection took place",
     {"set:Combo59(0)=Houve a vistoria do local de trabalho do(a) reclamante"},
     {"shown:campo(117)", "shown:Command53(1)"}},
    {"describe features",
     {"choose:Option62"},
     {"shown:Option65", "shown:Option64", "hidden:Frame41(0).geral"}},
    {"features view",
     {"choose:Option62", "choose:Option65"},
     {"shown:Frame41(0).geral", "hidden:Frame41(0).observacoes"}},
    {"features not described",
     {"choose:Option62", "choose:Option64", "choose:Option63"},
     {"hidden:Option65", "hidden:Frame41(0).observacoes", "none:grpVista"}},
    {"paradigm", {"choose:Option70"}, {"shown:Frame41(2).paradigma"}},
    {"no ergonomic study", {"choose:Option72", "choose:Option73"}, {"hidden:Frame41(3).estudo"}},
};

} // namespace

TEST(ChapterRules, ShowAndHideAsTheChoicesSay) {
    for (const RuleCase& c : ruleCases) {
        // A new Form per row keeps one row's choices from leaking into the next.
        Form f(app::principalScreen());
        for (const char* s : c.steps)
            apply(f, QString::fromUtf8(s));
        // The one "text:campo(11)=" check is skipped here because that field starts with a
        // template; the next test checks it.
        for (const char* k : c.checks)
            if (QString::fromUtf8(k) != "text:campo(11)=")
                verify(f, QString::fromUtf8(k), c.title);
    }
}

// Only the start of most templates is checked, so the rest can change freely.
TEST(ChapterRules, TemplatesBeginWithTheirWords) {
    Form f(app::principalScreen());
    const std::pair<const char*, const char*> starts[] = {
        {"campo(11)", "Acidentado(a) em XX/XX/XXXX, conforme Boletim de Ocorrência (Fls. XXX) e "
                      "Questionário de Responsabilidade do"},
        {"campo(25)", "Doenças próprias da infância:"},
        {"campo(96)", "Segundo Resolução 1488/98 do Conselho Federal de Medicina,"},
        {"campo(97)", "- Aplicação do NTEP (Nexo Técnico Epidemiológico Previdenciário):"},
        {"op1", "O(A) Autor(a) relata que o seu horário habitual de \ntrabalho era de segunda"},
        {"op4", "O(A) Autor(a) relata que o seu horário habitual de trabalho era de\n"},
        {"campo(13)", "sendo este ditado pelo XXXX.\n"},
        {"campo(47)", "Data: dd/mm/aaaa"},
        {"campo(61)", "Data de emissão: Data ou Ilegível"},
        {"campo(62)", "- Cirurgia:"},
    };
    for (const auto& [field, start] : starts)
        EXPECT_TRUE(f.text(field).startsWith(QString::fromUtf8(start))) << field;
    // op4 is compared whole: it holds nothing after its first line break.
    EXPECT_EQ(f.text("op4"),
              "O(A) Autor(a) relata que o seu horário habitual de trabalho era de\n");
    // op2 is checked only at its end.
    EXPECT_TRUE(f.text("op2").endsWith("refeições.\n"));
}

TEST(ChapterRules, EveryAutocompleteListCarriesItsTip) {
    // Every list entry must name a Suggest control whose column matches the entry.
    for (const app::AutocompleteList& l : app::autocompleteLists) {
        const forms::Control& c = app::principalScreen().at(l.list);
        EXPECT_EQ(c.kind, forms::Kind::Suggest) << l.list;
        EXPECT_EQ(c.column, l.column);
        EXPECT_EQ(c.tooltip, forms::suggestTooltip);
    }
}
