/*
 * Declares the workplace-inspection chapter page as a tree of form controls and registers the
 * rules that show and hide its parts. workplace() builds a row of four options over four frames
 * that all start hidden; workplaceRules attaches handlers by control name, so the names in parts,
 * in the builders and in the rules must match exactly. Inside the first part, a Sim/Não choice
 * reveals two further options, which in turn reveal a features frame or an observations-and-photos
 * frame; the third and fourth parts each reveal one subframe on "Sim". Because so much starts
 * hidden, the page depends on workplaceRules being applied to the form.
 */
#include "app/chapters/chapters.h"

namespace app::chapters {

using namespace forms;

namespace {

// One constant serves as a Combo59(0) item, in the textIs condition for campo(117), and in the
// rule that shows that memo, so all three compare the same text.
const QString inspected = QStringLiteral("Houve a vistoria do local de trabalho do(a) reclamante");

// Starting text of the paradigm memo: headings separated by blank lines for the user to fill in.
const QString paradigmTemplate = QStringLiteral("Nome:\n\nFunção:\n\nTempo de serviço na empresa "
                                                "reclamada:\n\nConhecia o(a) autor(a)?\n\n"
                                                "Descrição das atividades do(a) autor(a):\n\n");

// A photo: title (max 100) and path with its picker.
std::vector<Control> photo(const char* title, const char* titleColumn, const char* path,
                           const char* button, const char* pathColumn) {
    // Two controls, title first and path second; the arguments pair as title name and column, then
    // path name, picker button and column.
    return {text(title, "Título da foto:").max(100).stores(titleColumn),
            photoPath(path, button).stores(pathColumn)};
}

// more is taken by value so callers can pass the temporary that photo() returns and have its
// controls moved out.
void append(std::vector<Control>& to, std::vector<Control> more) {
    for (Control& c : more)
        to.push_back(std::move(c));
}

Control part1() {
    // Built as a vector first because the photos are appended between the two memos before it goes
    // into a frame.
    std::vector<Control> observations{memo("campo(67)", "Observações:").height(4).stores("ob10")};
    append(observations, photo("campo(39)", "foto110", "campo(65)", "Command27", "localfoto110"));
    append(observations, photo("campo(40)", "foto210", "campo(66)", "Command26", "localfoto210"));
    observations.push_back(memo("campo(68)", "Mais observações:").height(4).stores("maisob10"));

    const Condition described = chosen("Option62");
    // Every feature list is editable, 28 characters wide and carries the same loadIf condition,
    // chosen("Option62"); described is captured by reference but only used before part1 returns.
    auto feature = [&](const char* name, const QString& caption, QStringList items,
                       const char* column) {
        return editable(name, caption, std::move(items)).chars(28).stores(column).loadIf(described);
    };
    // campo(117) and Command53(1) start hidden until Combo59(0) holds the inspected text; the
    // grpVista options and both subframes start hidden until grpDescrever and grpVista are
    // answered.
    return frame(
        "Frame41(0)", {},
        {fixed("Combo59(0)", "Vistoria:",
               {inspected,
                "A perícia médica foi realizada no meu consultório, não havendo a necessidade da "
                "vistoria, estando as partes em concordância com este fato",
                "Não foi possível vistoriar o local de trabalho do(a) reclamante, visto que a "
                "empresa reclamada encerrou as suas atividades"})
             .stores("vistoria10"),
         memo("campo(117)", "Participaram da vistoria:")
             .height(4)
             .hidden()
             .stores("participaram10")
             .loadIf(textIs("Combo59(0)", inspected)),
         button("Command53(1)", "VER CADASTRO DE ADVOGADOS E ASSISTENTES").hidden(),
         suggest("Combo59(1)", "Finalidade principal da empresa:").stores("finalidade10"),
         options("grpDescrever", "Descrever as características físicas do local de trabalho?",
                 {option("Option62", "Sim", "Sim"), option("Option63", "Não", "Não")})
             .across()
             .stores("descrever10"),
         options("grpVista", {},
                 {option("Option65", "Geral").hidden(),
                  option("Option64", "Observações e fotos").hidden()})
             .across(),
         frame(
             "Frame41(0).geral", {},
             {feature("Combo59(2)", "Galpão:", {"industrial", "comercial"}, "galpao10"),
              feature("Combo59(3)", "Porte:", {"pequeno", "médio", "grande"}, "porte10"),
              feature("Combo59(4)", "Estrutura:", {"metálica", "madeira"}, "estrutura10"),
              feature("Combo59(5)", "Cobertura:",
                      {"telhas de barro", "telhas de fibrocimento", "telhas de zinco"},
                      "cobertura10"),
              feature("Combo59(6)",
                      "Piso:", {"cimento queimado", "concreto industrial", "cerâmico", "granilite"},
                      "piso10"),
              feature("Combo59(7)", "Iluminação:", {"natural", "artificial", "mista"}, "ilumina10"),
              feature("Combo59(8)", "Proporcionada por:",
                      {"vitrôs", "janelas", "clarabóias", "cheds", "aberturas laterais"},
                      "proporcionada10"),
              feature("Combo59(9)", "Complementada por:",
                      {"lâmpadas fluorescente", "lâmpadas incandescentes", "sem complementação"},
                      "complementada10"),
              feature("Combo59(10)", "Ventilação:",
                      {"Natural", "artificial forçada por ventiladores e/ou exaustores",
                       "mista - natural artificial forçada por ventiladores e/ou exaustores",
                       "condicionadores de ar"},
                      "ventila10"),
              text("campo(63)", "Área:").chars(10).unit("m²").stores("area10").loadIf(described),
              text("campo(64)", "Pé direito:")
                  .chars(10)
                  .unit("m")
                  .stores("pedireito10")
                  .loadIf(described)})
             .hidden(),
         frame("Frame41(0).observacoes", {}, std::move(observations)).hidden()});
}

Control part2() {
    // Unlike the other parts, nothing here waits on a choice: every row is visible once Frame41(1)
    // is shown.
    std::vector<Control> rows{suggest("Combo59(11)", "EPIs fornecidos:").stores("epi10"),
                              suggest("Combo59(12)", "EPCs:").stores("epc10"),
                              memo("campo(70)", "Observações:").height(4).stores("oo10")};
    append(rows, photo("campo(74)", "foto310", "campo(72)", "Command28", "localfoto310"));
    append(rows, photo("campo(73)", "foto410", "campo(71)", "Command29", "localfoto410"));
    rows.push_back(memo("campo(69)", "Mais observações:").height(4).stores("oo210"));
    return frame("Frame41(1)", {}, std::move(rows));
}

Control part3() {
    // The memo starts with paradigmTemplate and sits inside a subframe that stays hidden until
    // Option70 is chosen.
    std::vector<Control> shown{memo("campo(79)", "Depoimento do paradigma:")
                                   .init(paradigmTemplate)
                                   .height(10)
                                   .stores("descriparadgima")};
    append(shown, photo("campo(75)", "foto510", "campo(77)", "Command31", "localfoto510"));
    append(shown, photo("campo(76)", "foto610", "campo(78)", "Command30", "localfoto610"));
    shown.push_back(memo("campo(80)", "Mais observações:").height(4).stores("ooo3"));
    return frame("Frame41(2)", {},
                 {options("grpParadigma", "Incluir paradgima?",
                          {option("Option70", "Sim", "Sim"), option("Option69", "Não", "Não")})
                      .across()
                      .stores("paradgima"),
                  frame("Frame41(2).paradigma", {}, std::move(shown)).hidden()});
}

Control part4() {
    // Three groups of observations and two photos, all hidden together until Option72 is chosen.
    std::vector<Control> shown{memo("campo(82)", "Estudo ergonômico do(s) posto(s) de trabalho:")
                                   .height(8)
                                   .stores("descriergo10")};
    append(shown, photo("campo(86)", "foto710", "campo(84)", "Command32", "localfoto710"));
    append(shown, photo("campo(85)", "foto810", "campo(83)", "Command33", "localfoto810"));
    shown.push_back(memo("campo(81)", "Observações:").height(4).stores("maisergo10"));
    append(shown, photo("campo(92)", "foto910", "campo(90)", "Command34", "localfoto910"));
    append(shown, photo("campo(91)", "foto1010", "campo(89)", "Command35", "localfoto1010"));
    shown.push_back(memo("campo(87)", "Observações:").height(4).stores("maisergo210"));
    append(shown, photo("campo(88)", "foto1110", "campo(94)", "Command37", "localfoto1110"));
    append(shown, photo("campo(93)", "foto1210", "campo(95)", "Command36", "localfoto1210"));
    return frame("Frame41(3)", {},
                 {options("grpErgonomia", "Incluir estudo ergonômico?",
                          {option("Option72", "Sim", "Sim"), option("Option73", "Não", "Não")})
                      .across()
                      .stores("incluergo10"),
                  frame("Frame41(3).estudo", {}, std::move(shown)).hidden()});
}

// Pairs each option of grpPartes10 with the frame it shows; the frame names must equal those given
// to frame() in part1 to part4.
const std::pair<const char*, const char*> parts[] = {
    {"Option66", "Frame41(0)"},
    {"Option67", "Frame41(1)"},
    {"Option68", "Frame41(2)"},
    {"Option71", "Frame41(3)"},
};

} // namespace

Control workplace() {
    // All four parts start hidden, so the page shows only the option row until one part is chosen.
    return page("Frame38", "VISTORIA DO LOCAL DE TRABALHO",
                {options("grpPartes10", {},
                         {option("Option66", "Parte 1"), option("Option67", "Parte 2"),
                          option("Option68", "Parte 3"), option("Option71", "Parte 4")})
                     .across(),
                 part1().hidden(), part2().hidden(), part3().hidden(), part4().hidden()});
}

void workplaceRules(Form& form) {
    // All four frame names are collected first, so showOnly gets the full list with the chosen
    // frame; with no option chosen nothing changes.
    form.on("grpPartes10", [](Form& f) {
        QStringList frames;
        for (const auto& [option, frame] : parts)
            frames << frame;
        for (const auto& [option, frame] : parts)
            if (f.isChosen(option))
                showOnly(f, frames, frame);
    });
    QStringList lists;
    // Thirteen names, Combo59(0) through Combo59(12); a change in any of them reruns the check,
    // which reads only Combo59(0).
    for (int i = 0; i <= 12; ++i)
        lists << QStringLiteral("Combo59(%1)").arg(i);
    form.on(lists, [](Form& f) {
        // Exact text comparison: any edit to the chosen text, even one character, makes took false
        // and hides the memo and button.
        const bool took = f.text("Combo59(0)") == inspected;
        f.setVisible("campo(117)", took);
        f.setVisible("Command53(1)", took);
        // Focus moves only when the memo has just been shown, so an answer of another kind does
        // not pull the cursor.
        if (took)
            f.focus("campo(117)");
    });
    form.on("grpDescrever", [](Form& f) {
        const bool describe = f.isChosen("Option62");
        // Clearing the choice and hiding both frames makes every change of answer start the second
        // choice over; with "Não" its two options are hidden as well.
        f.clearChoice("grpVista");
        f.setVisible("Option65", describe);
        f.setVisible("Option64", describe);
        f.hide({"Frame41(0).geral", "Frame41(0).observacoes"});
    });
    form.on("grpVista", [](Form& f) {
        // With nothing chosen the frames stay as grpDescrever left them, hidden.
        if (f.chosen("grpVista").isEmpty())
            return;
        f.setVisible("Frame41(0).geral", f.isChosen("Option65"));
        f.setVisible("Frame41(0).observacoes", f.isChosen("Option64"));
    });
    form.on("grpParadigma",
            [](Form& f) { f.setVisible("Frame41(2).paradigma", f.isChosen("Option70")); });
    form.on("grpErgonomia",
            [](Form& f) { f.setVisible("Frame41(3).estudo", f.isChosen("Option72")); });
}

} // namespace app::chapters
