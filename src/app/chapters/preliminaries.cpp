/*
 * Builds the opening pages of the report: claim origin, identification, participants, professional
 * history and social security. It also registers the one rule, which shows the free-text field for
 * "Outros". The file defines showOnly too, which the occupational history rules use to show one
 * frame out of a set.
 */
#include "app/chapters/chapters.h"

namespace app::chapters {

using namespace forms;

// Shows the control named shown and hides every other name in all. If shown is not in all, every
// listed control ends up hidden.
void showOnly(Form& form, const QStringList& all, const QString& shown) {
    for (const QString& name : all)
        form.setVisible(name, name == shown);
}

// campo(0) starts hidden, and preliminaryRules reveals it only while Option6 ("Outros") is chosen.
// Its column is given the same Option6 condition.
Control preliminaries() {
    return page(
        "Frame2", "PRELIMINARES",
        {label("lblDecorrente", "Reclamação Trabalhista decorrente de:"),
         options(
             "grpDecorrente", {},
             {option("Option5", "Doença de trabalho", "Doença de trabalho."),
              option("Option8", "Acidente de trabalho", "Acidente de trabalho."),
              option("Option7", "Doença e acidente de trabalho", "Doença e acidente de trabalho."),
              option("Option6", "Outros", "Outros")})
             .stores("decorrente"),
         text("campo(0)").max(255).hidden().stores("decorrenteoutros").when(chosen("Option6"))});
}

// Nome is read-only on this page, and it is the only control in these pages marked asKey.
Control identification() {
    return page("Frame3", "IDENTIFICAÇÃO DO PERICIANDO",
                {text("campo(1)", "Nome:").readonly().stores("Nome").asKey(),
                 editable("Combo2(0)", "Nacionalidade:", {"Brasileiro(a)"}).stores("nacionalidade"),
                 editable("Combo2(1)", "Estado Civil:",
                          {"Solteiro(a)", "Casado(a)", "Divorciado(a)", "Viúvo(a)"})
                     .stores("estadocivil"),
                 suggest("Combo2(2)", "Profissão:").stores("profissao"),
                 date("campo(2)", "Data de Nascimento:").tip("dd/mm/aaaa").stores("nascimento"),
                 suggest("Combo2(3)", "Naturalidade:").stores("naturalidade"),
                 text("campo(3)", "RG:").max(90).stores("rg"),
                 text("campo(4)", "CPF/MF:").max(90).stores("cpf"),
                 text("campo(5)", "CTPS:").max(90).stores("ctps"),
                 text("campo(6)", "Série:").max(90).stores("serie"),
                 text("campo(7)", "Endereço:").max(255).stores("endereco")});
}

// Reclamante is read-only and binds no column here. The memo columns are bound one by one and
// don't follow the field numbers or captions in order, so check each stores call before moving a
// field.
Control participants() {
    return page("Frame4", "PARTICIPANTES DA PERÍCIA",
                {text("campo(8)", "Perito:").max(254).stores("perito"),
                 text("campo(9)", "CRM:").max(20).chars(20).tip("Por exemplo: CRM-SP 123.456").stores("crm"),
                 text("campo(10)", "Reclamante:").readonly(),
                 memo("campo(102)", "Assistente(s) técnico(s) da reclamada:")
                     .height(3)
                     .stores("assistentee"),
                 memo("campo(104)", "Advogado(s) da reclamada:").height(3).stores("advogadot"),
                 memo("campo(105)", "Outros:").height(3).stores("outros"),
                 memo("campo(101)", "Assistente(s) técnico(s) do(a) reclamante:")
                     .height(3)
                     .stores("assistentet"),
                 memo("campo(103)", "Advogado(s) do(a) reclamante:").height(3).stores("advogadoe"),
                 button("Command53(0)", "VER CADASTRO DE ADVOGADOS E ASSISTENTES")});
}

Control professiographic() {
    return page("Frame5", "ESTUDO PROFISSIOGRÁFICO",
                {memo("campo(113)",
                      "Informe empresa, função exercida, data de admissão e data de demissão:")
                     .height(16)
                     .stores("profissiografico"),
                 check("Check2", "Não foi apresentada a CPTS durante a Perícia Médica")
                     .stores("apresentada")});
}

namespace {
// The XX placeholders mark the values the user overwrites in campo(11).
const QString socialSecurityTemplate = QStringLiteral(
    "Acidentado(a) em XX/XX/XXXX, conforme Boletim de Ocorrência (Fls. XXX) e Questionário de "
    "Responsabilidade do Empregador (Fls. XXX).\n"
    "Emitida a CAT (Comunicação de Acidente do Trabalho) em XX/XX/XXXX, pela empresa "
    "reclamada (Fls. XXX).\n"
    "Recebeu o benefício previdenciário auxílio-doença (B-31 / B-91) no período de XX/XX/XXXX a "
    "XX/XX/XXXX (Fls. XXX).\n"
    "Situação atual junto à Previdência Social: XXXX.\n");
} // namespace

Control socialSecurity() {
    return page("Frame6", "SITUAÇÃO PREVIDENCIÁRIA",
                {memo("campo(11)",
                      "Preencha a situação previdenciária modificando o campo de texto abaixo.")
                     .init(socialSecurityTemplate)
                     .height(16)
                     .stores("previdenciaria")});
}

void preliminaryRules(Form& form) {
    // Focus moves to campo(0) only when it becomes visible. Choosing another option hides the
    // field but keeps its text.
    form.on("grpDecorrente", [](Form& f) {
        const bool other = f.isChosen("Option6");
        f.setVisible("campo(0)", other);
        if (other)
            f.focus("campo(0)");
    });
}

} // namespace app::chapters
