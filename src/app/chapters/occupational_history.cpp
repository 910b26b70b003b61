/*
 * Builds the occupational history page: a nine-option selector over hidden document frames, and a
 * parts selector for option 3. For each document type in documentLists, it adds a fixed list plus
 * a detail memo that only one list item reveals. documentLists drives both the page (through
 * documentRows) and the rules (one visibility handler per list), so an entry added there gets its
 * row, detail field and handler together. occupationalHistoryRules shows one document frame at a
 * time from documentPages, or, for Option51, the parts selector and then one frame from partPages.
 */
#include "app/chapters/chapters.h"

namespace app::chapters {

using namespace forms;

namespace {

// First item of documentItems, and therefore the item that reveals the detail for every list built
// from documentItems.
const QString supplied = QStringLiteral("Foram fornecidos");
const QStringList documentItems{supplied, "Não foram solicitados",
                                "Não foram fornecidos, apesar de solicitados pelo Jurisperito",
                                "Não foram juntados aos autos"};
// Shared by the PPRA and PCMSO risk tables.
const QStringList riskTypes{"Acidente", "Biológico", "Ergonômico", "Físico", "Químico"};

// For example, copyTip("um PPRA") reads "Caso haja mais de um PPRA, copie o texto e cole abaixo
// para continuar preenchendo."
QString copyTip(const QString& what) {
    return QStringLiteral("Caso haja mais de %1, copie o texto e cole abaixo para continuar "
                          "preenchendo.")
        .arg(what);
}

// A document list and the detail field its first item shows; the detail is
// read back only while the list holds that item.
struct DocumentList {
    const char* list;
    const char* caption;
    // Also decides, through shownByOf, which item reveals the detail.
    QStringList items;
    const char* listColumn;
    const char* detail;
    const char* detailColumn;
    const char* detailTemplate;
    const char* tipWhat; // nullptr: no tooltip
};

// Looked up by list name, and the first entry doubles as the fallback in documentList. Combo44 has
// its own items ending in "Digitar". Combo44 and Combo56 set no tooltip.
const DocumentList documentLists[] = {
    {"Combo44",
     "Prontuários:",
     {"Estão de acordo com os ASOs emitidos", "Não foram solicitados",
      "Não foram fornecidos, apesar de solicitados pelo Jurisperito",
      "Não foram juntados aos autos", "Digitar"},
     "prontuarios9",
     "campo(48)",
     "prontuariosdigi9",
     "",
     nullptr},
    {"Combo45", "PPRA (Programa de Prevenção de Riscos Ambientais):", documentItems, "ppra9",
     "campo(49)", "ppradigi9",
     "Data: Ano do PPRA\nElaborado por: \nRiscos ambientais reconhecidos para a função: \n"
     "Medidas de controle propostas: \n",
     "um PPRA"},
    {"Combo49", "PCMSO (Programa de Controle Médico de Saúde Ocupacional):", documentItems,
     "pcmso9", "campo(53)", "pcmsodigi9",
     "Data: Ano do PCMSO\nMédico coordenador: \nRiscos ocupacionais considerados: \n"
     "Exames previstos para a função: \n",
     "um PCMSO"},
    {"Combo50", "PPP (Perfil Profissiográfico Previdenciário):", documentItems, "ppp9", "campo(56)",
     "pppdigi9",
     "Data da Emissão: Data\nFunção: \nFatores de risco registrados: \nEPIs informados: \n",
     "um PPP"},
    {"Combo53", "Relatórios dos Exames Complementares:", documentItems, "complementar9",
     "campo(57)", "complementardigi9",
     "Data: Data ou Ilegível\nExame: \nMédico ou serviço: \nResultado: \n",
     "um Exame Complementar"},
    {"Combo54", "Atestados Médicos:", documentItems, "atest9", "campo(58)", "atestdigi9",
     "Data: Data ou Ilegível\nMédico: \nCID: \nDias de afastamento: \n", "um Atestado Médico"},
    {"Combo55", "Relatórios e Avaliações Médicas Ambulatoriais:", documentItems, "relat9",
     "campo(59)", "relatdigi9", "Data: Data ou Ilegível\nMédico: \nEspecialidade: \nConteúdo: \n",
     "um Relatório e Avaliação Médica"},
    {"Combo56", "Relatório ao INSS para Perícia:", documentItems, "inss9", "campo(60)", "inssdigi9",
     "Data: dd/mm/aaaa\nMédico: \nConteúdo: \n", nullptr},
    {"Combo57",
     "CATs (Comunicação de Acidentes de Trabalho):",
     {"Foram emitidas", "Não foram emitidas", "Ilegível"},
     "cat9",
     "campo(61)",
     "catdigi9",
     "Data de emissão: Data ou Ilegível\nEmitente: \nTipo: \nDescrição do acidente ou da "
     "doença: \n",
     "uma CAT"},
    {"Combo58",
     "Tratamentos Cirúrgicos Realizados:",
     {"Foram realizados", "Não foram realizados", "Não foram juntados aos autos"},
     "ciru9",
     "campo(62)",
     "cirudigi9",
     "- Cirurgia: \n- Data: \n- Hospital: \n- Cirurgião: \n",
     "um Tratamento Cirúrgico"},
};

// Linear search by name. An unknown name yields the Combo44 entry, so a misspelt list name builds
// the records row without any error.
const DocumentList& documentList(const char* list) {
    for (const DocumentList& d : documentLists)
        if (qstrcmp(d.list, list) == 0)
            return d;
    return documentLists[0];
}

// The item that shows the detail: "Digitar" for the records, else the first.
QString shownByOf(const DocumentList& d) {
    // For example, Combo44 gives "Digitar", Combo45 gives "Foram fornecidos" and Combo57 gives
    // "Foram emitidas".
    return d.items.contains(QStringLiteral("Digitar")) ? QStringLiteral("Digitar")
                                                       : d.items.first();
}

// The list row and its detail field, as the page shows them.
std::vector<Control> documentRows(const char* list) {
    const DocumentList& d = documentList(list);
    const QString shownBy = shownByOf(d);
    // The detail starts hidden; the list's handler in occupationalHistoryRules is what shows it.
    Control detail =
        memo(d.detail).init(d.detailTemplate).height(8).hidden().stores(d.detailColumn);
    detail.loadIf(textIs(d.list, shownBy));
    if (d.tipWhat)
        detail.tip(copyTip(d.tipWhat));
    // The list comes first and the detail second, so the page shows them in that order.
    return {fixed(d.list, d.caption, d.items).chars(40).stores(d.listColumn), detail};
}

Control documentPage(const QString& name, std::vector<Control> rows) {
    return frame(name, {}, std::move(rows)).hidden();
}

// Concatenates the rows of each named list in argument order. Every call here passes a single
// list.
template <typename... Lists> std::vector<Control> rowsOf(Lists... lists) {
    std::vector<Control> out;
    // {lists...} forms an initializer list, so every argument must be a const char*.
    for (const char* l : {lists...})
        for (Control& c : documentRows(l))
            out.push_back(std::move(c));
    return out;
}

// PPRA part page: the Combo45 list and detail, followed by the operational risk table.
std::vector<Control> ppra() {
    std::vector<Control> rows = rowsOf("Combo45");
    rows.push_back(
        frame("Frame20.quadroPpra", "Quadro de Riscos Operacionais",
              {suggest("Combo46", "Função:").stores("funcao9"),
               editable("Combo47", "Tipo de risco:", riskTypes).chars(14).stores("risco9"),
               text("campo(50)", "Fonte geradora:").stores("fonte9"),
               text("campo(51)", "Agente agressor:").stores("agente9"),
               suggest("Combo48", "EPIs riscos operacionais:").stores("epi9")}));
    return rows;
}

// PCMSO part page: the Combo49 list and detail, a risk table, then a prefilled memo for primary
// health actions.
std::vector<Control> pcmso() {
    std::vector<Control> rows = rowsOf("Combo49");
    rows.push_back(
        frame("Frame20.quadroPcmso", "Quadro de Riscos Operacionais",
              {suggest("Combo52", "Função:").stores("fun9"),
               editable("Combo51", "Risco ocupacional:", riskTypes).chars(14).stores("ris9"),
               text("campo(55)", "Exames realizados:").stores("exa9")}));
    rows.push_back(memo("campo(54)", "Ações Primárias de Saúde:")
                       .init("Nome:\nData:\n")
                       .height(4)
                       .stores("acao9"));
    return rows;
}

// Option -> the page it shows (Option51 shows the parts selector instead).
const std::pair<const char*, const char*> documentPages[] = {
    {"Option49", "Frame20.aso"},
    {"Option50", "Frame20.prontuarios"},
    {"Option56", "Frame20.complementares"},
    {"Option57", "Frame20.atestados"},
    {"Option58", "Frame20.relatorios"},
    {"Option59", "Frame20.inss"},
    {"Option60", "Frame20.cats"},
    {"Option61", "Frame20.cirurgias"},
};
// Pages under the parts selector, shown one at a time by grpPartes9.
const std::pair<const char*, const char*> partPages[] = {
    {"Option52", "Frame20.ppra"},
    {"Option53", "Frame20.treinamento"},
    {"Option54", "Frame20.pcmso"},
    {"Option55", "Frame20.ppp"},
};

} // namespace

// Every document frame and the parts selector start hidden, so nothing below the selector shows
// until an option is chosen.
Control occupationalHistory() {
    return page(
        "Frame20", "HISTÓRICO OCUPACIONAL E ATESTADOS",
        {options("grpDocumentos", {},
                 {option("Option49", "1 - ASOs"),
                  option("Option50", "2 - Prontuários Médicos Ocupacionais"),
                  option("Option51", "3 - PPRA/ PCMSO/ PPP/ Outros Documentos"),
                  option("Option56", "4 - Relatórios dos Exames Complementares"),
                  option("Option57", "5 - Atestados Médicos"),
                  option("Option58", "6 - Relatórios e Avaliações Médicas Ambulatoriais"),
                  option("Option59", "7 - Relatório ao INSS para Perícia"),
                  option("Option60", "8 - CATs (Comunicação de Acidentes de Trabalho)"),
                  option("Option61", "9 - Tratamentos Cirúrgicos Realizados")})
             .grid(2),
         documentPage("Frame20.aso",
                      {memo("campo(47)", "ASOs (Atestados de Saúde Ocupacional):")
                           .init("Data: dd/mm/aaaa\nExame: \nMédico Examinador: \n"
                                 "Médico Coordenador do PCMSO: \nRiscos Ocupacionais: \n"
                                 "Exames Complementares: \nConclusão: \n")
                           .tip(copyTip("um ASO"))
                           .height(14)
                           .stores("aso9")}),
         documentPage("Frame20.prontuarios", rowsOf("Combo44")),
         frame("Frame20.partes", {},
               {options("grpPartes9", {},
                        {option("Option52", "Parte 1"), option("Option53", "Parte 2"),
                         option("Option54", "Parte 3"), option("Option55", "Parte 4")})
                    .across()})
             .hidden(),
         documentPage("Frame20.ppra", ppra()),
         documentPage(
             "Frame20.treinamento",
             {memo("campo(52)", "Treinamentos propostos:").height(10).stores("treinamento9")}),
         documentPage("Frame20.pcmso", pcmso()), documentPage("Frame20.ppp", rowsOf("Combo50")),
         documentPage("Frame20.complementares", rowsOf("Combo53")),
         documentPage("Frame20.atestados", rowsOf("Combo54")),
         documentPage("Frame20.relatorios", rowsOf("Combo55")),
         documentPage("Frame20.inss", rowsOf("Combo56")),
         documentPage("Frame20.cats", rowsOf("Combo57")),
         documentPage("Frame20.cirurgias", rowsOf("Combo58"))});
}

void occupationalHistoryRules(Form& form) {
    // The frame lists are rebuilt from the two tables on each change, so the tables stay the
    // single source of frame names.
    form.on("grpDocumentos", [](Form& f) {
        QStringList pages;
        for (const auto& [option, page] : documentPages)
            pages << page;
        QStringList parts;
        for (const auto& [option, page] : partPages)
            parts << page;
        // Option51 has no page of its own. It hides the document pages, clears the part choice so
        // a part must be picked again, then shows the selector.
        if (f.isChosen("Option51")) {
            f.hide(pages);
            f.clearChoice("grpPartes9");
            f.show({"Frame20.partes"});
            return;
        }
        // Any other chosen option hides the parts selector and its pages, then shows only its own
        // document frame.
        for (const auto& [option, page] : documentPages)
            if (f.isChosen(option)) {
                f.hide(parts);
                f.hide({"Frame20.partes"});
                showOnly(f, pages, page);
            }
    });
    form.on("grpPartes9", [](Form& f) {
        QStringList parts;
        for (const auto& [option, page] : partPages)
            parts << page;
        // If no part is chosen, as right after clearChoice, this loop shows or hides nothing.
        for (const auto& [option, page] : partPages)
            if (f.isChosen(option))
                showOnly(f, parts, page);
        // Part 2 is a single memo, so focus goes straight to it.
        if (f.isChosen("Option53"))
            f.focus("campo(52)");
    });
    // One handler per list. The names are copied into QStrings captured by value, because the
    // lambda outlives this loop.
    for (const DocumentList& d : documentLists) {
        const QString list = d.list, detail = d.detail, shownBy = shownByOf(d);
        form.on(list, [list, detail, shownBy](Form& f) {
            // For example, Combo45 set to "Foram fornecidos" shows campo(49), and any other item
            // hides it again without clearing its text.
            f.setVisible(detail, f.text(list) == shownBy);
        });
    }
}

} // namespace app::chapters
