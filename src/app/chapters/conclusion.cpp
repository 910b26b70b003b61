/*
 * Builds the closing pages of the report and registers the handlers that drive them: the
 * scientific basis page, a first conclusion page and a second one. The first conclusion page holds
 * a prefilled memo, a Sim/Não choice on applying NTEP, and a hidden group of NTEP fields ending in
 * a PROSSEGUIR button. conclusionRules reveals that group while Option74 is chosen. PROSSEGUIR
 * swaps Frame42 for Frame43, and RETORNAR swaps them back. On Frame43 the damage fields stay
 * hidden until Option77 is chosen, and the Option74 and Option77 conditions are passed to when on
 * the NTEP and damage columns.
 */
#include "app/chapters/chapters.h"

namespace app::chapters {

using namespace forms;

namespace {

// Prefilled into campo(96). It stops at "Acrescenta-se:" so the user types the case-specific
// points after it, as the field's tip asks.
const QString conclusionTemplate = QStringLiteral(
    "Segundo Resolução 1488/98 do Conselho Federal de Medicina, para o estabelecimento do nexo "
    "causal entre os transtornos de saúde e as atividades do trabalhador, além do exame clínico "
    "(físico e mental) e dos exames complementares, quando necessários, deve o médico "
    "considerar (artigo 2º):\n"
    "I - a história clínica e ocupacional, decisiva em qualquer diagnóstico e/ou investigação "
    "de nexo causal;\n"
    "II - o estudo do local de trabalho;\n"
    "III - o estudo da organização do trabalho;\n"
    "IV - os dados epidemiológicos;\n"
    "V - a literatura atualizada;\n"
    "VI - a ocorrência de quadro clínico ou subclínico em trabalhador exposto a condições "
    "agressivas;\n"
    "VII - a identificação de riscos físicos, químicos, biológicos, mecânicos, estressantes e "
    "outros;\n"
    "VIII - o depoimento e a experiência dos trabalhadores;\n"
    "IX - os conhecimentos e as práticas de outras disciplinas e de seus profissionais, sejam "
    "ou não da área da saúde.\n"
    "\n"
    "Acrescenta-se:\n");

// Prefilled into campo(97). It likewise ends mid-sentence at "verifica-se:" so the CNAE/CID
// finding can be typed after it.
const QString ntepTemplate = QStringLiteral(
    "- Aplicação do NTEP (Nexo Técnico Epidemiológico Previdenciário):\n"
    "O NTEP é a relação estatística, apurada pela Previdência Social, entre a atividade "
    "econômica da empresa, identificada pela CNAE (Classificação Nacional de Atividades "
    "Econômicas), e a entidade mórbida motivadora da incapacidade, identificada pela CID "
    "(Classificação Internacional de Doenças). Foi instituído pela Lei nº 11.430/2006, que "
    "incluiu o artigo 21-A na Lei nº 8.213/1991, e oficializado pelo Decreto nº 6.042/2007, "
    "que alterou o Regulamento da Previdência Social (Decreto nº 3.048/1999), cuja Lista C do "
    "Anexo II relaciona os agrupamentos da CNAE e os intervalos da CID em que o nexo é "
    "presumido.\n"
    "Conforme a tabela da Previdência Social, para a empresa reclamada e a patologia "
    "apresentada pelo(a) Autor(a), verifica-se:\n");

// Passed to when on every NTEP column of Frame42 and on the three conclusion columns of Frame43
// (conclu2, conclu3, comconclu).
const Condition ntep = chosen("Option74");
// Needs both choices, so Option77 alone is not enough: the damage columns are tied to "Sim" on
// NTEP as well as on complementing.
const Condition complemented = [](const Form& f) {
    return f.isChosen("Option74") && f.isChosen("Option77");
};

// The NTEP fields, shown while "Aplicar o NTEP?" is "Sim".
const char* const ntepFields[] = {"campo(97)", "lblTabela",  "Combo24",  "campo(98)",
                                  "campo(99)", "campo(100)", "Command39"};
// The damage fields of Frame43, shown while "Complementação da Conclusão?" is "Sim" (Option77).
// Each one is also built hidden.
const char* const damageFields[] = {"Combo21", "Combo22", "Combo23", "campo(106)"};

} // namespace

// After two fixed explanatory labels, six rows each pair a Word-file path field with its picker
// and its VISUALIZAR button.
Control scientificBasis() {
    std::vector<Control> rows{
        label("lblNocoes", "Algumas noções de anatomia e fisiologia devem ser comentadas, para "
                           "um melhor entendimento da patologia apresentada pelo(a) Autor(a)."),
        label("lblImportar", "Utilize os campos abaixo para importar arquivos do Word para "
                             "preenchimento do \"Entendimento Científico e Nexo Causal.\"")};
    // Ties one path field to its own picker and viewer buttons. The command numbers don't run in
    // step (Command17 picks for campo(44) while Command16 views it), so the pairing must stay
    // explicit.
    struct Row {
        const char* field;
        const char* picker;
        const char* viewer;
    };
    const Row files[] = {
        {"campo(41)", "Command10", "Command13"}, {"campo(42)", "Command11", "Command14"},
        {"campo(43)", "Command12", "Command15"}, {"campo(44)", "Command17", "Command16"},
        {"campo(45)", "Command19", "Command18"}, {"campo(46)", "Command21", "Command20"}};
    // Rows are numbered in table order, so campo(41) stores to nexo1 and campo(46) to nexo6.
    // Reordering files changes which column each field uses.
    int n = 1;
    for (const Row& r : files) {
        rows.push_back(text(r.field, "Local do arquivo:")
                           .max(255)
                           .pick(r.picker, wordFilter)
                           .stores(QStringLiteral("nexo%1").arg(n++)));
        // The viewer button sits on the same row as its path field.
        rows.push_back(button(r.viewer, "VISUALIZAR").inRow());
    }
    return page("Frame19", "ENTENDIMENTO CIENTÍFICO E NEXO CAUSAL", std::move(rows));
}

Control conclusion() {
    // Every control after grpNtep starts hidden, and the grpNtep handler is what reveals them.
    // lblTabela and Command39 bind no column.
    return page("Frame42", "CONCLUSÃO",
                {memo("campo(96)", "Preencha os dados no final do texto:")
                     .init(conclusionTemplate)
                     .tip("Preencha os dados no final do texto.")
                     .height(12)
                     .stores("conclu1"),
                 options("grpNtep", "Aplicar o NTEP?",
                         {option("Option74", "Sim", "Sim."), option("Option75", "Não", "Não.")})
                     .across()
                     .stores("aplicarntep"),
                 memo("campo(97)", "Preencha os dados no final do texto:")
                     .init(ntepTemplate)
                     .tip("Preencha os dados no final do texto.")
                     .height(9)
                     .hidden()
                     .stores("aplicarntepm")
                     .when(ntep),
                 label("lblTabela", "Insira conforme tabela da previdência social:").hidden(),
                 editable("Combo24", "CNAE:").chars(14).hidden().stores("cnae").when(ntep),
                 text("campo(98)", "Descrição:").hidden().stores("descricao").when(ntep),
                 text("campo(99)", "Alíquota:").chars(10).hidden().stores("novo").when(ntep),
                 text("campo(100)", "CID:").hidden().stores("cid").when(ntep),
                 button("Command39", "PROSSEGUIR ->").hidden()});
}

Control conclusionSecond() {
    // Second conclusion page, reached through Command39. Its first three controls are visible from
    // the start, while the damage fields wait for Option77.
    return page(
        "Frame43", "CONCLUSÃO",
        {fixed("Combo18", "Conclusão:", {"EXISTE O NEXO PRESUMIDO", "NÃO EXISTE O NEXO PRESUMIDO"})
             .stores("conclu2")
             .when(ntep),
         editable("Combo20", "Da avaliação geral do caso, conclui-se que:",
                  {"HÁ NEXO CAUSAL entre a(s) patologia(s) e/ou acidente de trabalho referido "
                   "pelo Autor(a) na exordial",
                   "NÃO HÁ NEXO CAUSAL entre a(s) patologia(s) e/ou acidente de trabalho "
                   "referido pelo Autor(a) na exordial"})
             .stores("conclu3")
             .when(ntep),
         options("grpComplemento", "Complementação da Conclusão?",
                 {option("Option77", "Sim", "Sim."), option("Option76", "Não", "Não.")})
             .across()
             .stores("comconclu")
             .when(ntep),
         fixed("Combo21", "Dano estético:", {"HÁ DANO ESTÉTICO", "NÃO HÁ DANO ESTÉTICO"})
             .hidden()
             .stores("estetico")
             .when(complemented),
         fixed("Combo22", "Dano psíquico:", {"HÁ DANO PSÍQUICO", "NÃO HÁ DANO PSÍQUICO"})
             .hidden()
             .stores("psiquico")
             .when(complemented),
         fixed("Combo23", "Dano moral:", {"HÁ DANO MORAL", "NÃO HÁ DANO MORAL"})
             .hidden()
             .stores("moral")
             .when(complemented),
         memo("campo(106)", "Observações:").height(6).hidden().stores("observa").when(complemented),
         button("Command40", "<- RETORNAR")});
}

void conclusionRules(Form& form) {
    // Shows or hides every NTEP field together, including Command39, so PROSSEGUIR is offered only
    // after "Sim". Choosing "Não" hides them again but does not clear what was typed.
    form.on("grpNtep", [](Form& f) {
        const bool applied = f.isChosen("Option74");
        for (const char* n : ntepFields)
            f.setVisible(n, applied);
    });
    // Same pattern for the damage fields, keyed on Option77 only. The Option74 check lives in the
    // complemented condition.
    form.on("grpComplemento", [](Form& f) {
        const bool shown = f.isChosen("Option77");
        for (const char* n : damageFields)
            f.setVisible(n, shown);
    });
    // Frame42 is hidden before Frame43 is shown; Command40 on Frame43 performs the reverse swap.
    form.on("Command39", [](Form& f) {
        f.hide({"Frame42"});
        f.show({"Frame43"});
    });
    form.on("Command40", [](Form& f) {
        f.hide({"Frame43"});
        f.show({"Frame42"});
    });
}

} // namespace app::chapters
