// Chapter 9: the occupational history and the documents of the case.
#include "report/report_chapters.h"
#include "report/report_primitives.h"

namespace report::chapters {

namespace {

// A document of the case: its label, the list saying whether it was supplied,
// the choice that means it was, and the field describing it.
struct DocumentItem {
    // The title line printed above the item, between blank lines.
    const char* label;
    // The name of the principal form's field whose text tells whether the document was supplied.
    const char* choice;
    // The exact choice text that makes the item print its describing field instead of the choice.
    const char* trigger;
    // The name of the field printed when the choice equals the trigger.
    const char* text;
};

// Each item starts with a blank line, so consecutive items stay separated without the caller
// adding one.
void item(const forms::Form& f, ReportText& r, const DocumentItem& d) {
    r.blankLine();
    r.text(QString::fromUtf8(d.label));
    r.blankLine();
    const QString choice = f.text(d.choice);
    // Only a choice equal to the trigger prints the describing field. Any other choice is printed
    // as itself plus a full stop, so an empty choice prints just ".".
    r.text(choice == QString::fromUtf8(d.trigger) ? f.text(d.text) : choice + ".");
}

// Medical records use "Digitar" as their trigger, while every other item uses a "Foram …" choice.
const DocumentItem medicalRecords{"2 - Prontuários Médicos Ocupacionais:", "Combo44", "Digitar",
                                  "campo(48)"};
const DocumentItem riskProgramme{"3 - PPRA/ PCMSO/ PPP/ Outros Documentos", "Combo45",
                                 "Foram fornecidos", "campo(49)"};
const DocumentItem healthProgramme{"- PCMSO (Programa de Controle Médico de Saúde Ocupacional):",
                                   "Combo49", "Foram fornecidos", "campo(53)"};
// These are printed in this order by the loop at the end of the chapter, after the health
// programme's table and actions.
const DocumentItem laterItems[] = {
    {"- PPP (Perfil Profissiográfico Previdenciário):", "Combo50", "Foram fornecidos", "campo(56)"},
    {"4 - Relatórios dos Exames Complementares:", "Combo53", "Foram fornecidos", "campo(57)"},
    {"5 - Atestados Médicos:", "Combo54", "Foram fornecidos", "campo(58)"},
    {"6- Relatórios e Avaliações Médicas Ambulatoriais:", "Combo55", "Foram fornecidos",
     "campo(59)"},
    {"7- Relatório ao INSS para Perícia:", "Combo56", "Foram fornecidos", "campo(60)"},
    {"8 - CATs (Comunicação de Acidentes de Trabalho) Abertas:", "Combo57", "Foram emitidas",
     "campo(61)"},
    {"9 - Tratamentos Cirúrgicos Realizados:", "Combo58", "Foram realizados", "campo(62)"},
};

} // namespace

// Chapter 9 is built from the principal form in a fixed order: the ASO text, items 2 and 3, the
// risk table and the proposed trainings, the PCMSO item with its table and primary actions, then
// the later items.
void occupationalHistory(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    ReportText r(run.writer);
    r.chapter("9 - HISTÓRICO OCUPACIONAL E ATESTADOS");
    r.blankLine();
    r.text("1 - ASO(s) - Atestados de Saúde Ocupacional:");
    r.blankLine();
    r.text(f.text("campo(47)"));
    item(f, r, medicalRecords);
    item(f, r, riskProgramme);

    r.blankLine();
    r.text("Quadro de Riscos Operacionais:");
    r.blankLine();
    // A full stop is added after the Combo fields. The free-text fields campo(50) and campo(51)
    // are printed exactly as typed.
    r.lines({"Função: " + f.text("Combo46") + ".", "Tipo de risco: " + f.text("Combo47") + ".",
             "Fonte geradora: " + f.text("campo(50)"), "Agente agressor: " + f.text("campo(51)"),
             "EPIs riscos operacionais: " + f.text("Combo48") + "."});
    r.blankLine();
    r.text("Treinamentos Propostos:");
    r.blankLine();
    r.text(f.text("campo(52)"));

    item(f, r, healthProgramme);
    r.blankLine();
    r.text("Quadro de Funções:");
    r.blankLine();
    r.lines({"Função: " + f.text("Combo52"), "Risco Ocupacional: " + f.text("Combo51"),
             "Exames realizados: " + f.text("campo(55)")});
    r.blankLine();
    r.text("Ações Primárias de Saúde:");
    r.blankLine();
    r.text(f.text("campo(54)"));

    // The numbering in the output comes from the labels themselves, not from this loop.
    for (const DocumentItem& d : laterItems)
        item(f, r, d);
}

} // namespace report::chapters
