/*
 * Builds the "HISTÓRICO DA MOLÉSTIA ATUAL" page and the rules that drive it. presentIllness()
 * declares the controls: a grid of seven options and seven sub-frames, all hidden, with the
 * contract and leave frames assembled by contract() and leaves(). presentIllnessRules() registers
 * one handler per option group or combo on the Form, and each handler recomputes the visibility,
 * enabled state or focus of dependent fields from the form's current values. The working-hours
 * memos op1 to op4 start from fixed paragraphs. hoursParagraph() saves and restores the text of
 * whichever memo belongs to the chosen option under one stored key.
 */
#include "app/chapters/chapters.h"

namespace app::chapters {

using namespace forms;

namespace {

// The handlers below compare combo text literally with "Sim" and "Não", so these spellings must
// stay in step with the rules.
const QStringList yesNo{"Sim", "Não"};

// The working-hours paragraphs: one per option of "Horário habitual de trabalho:".
const QString hoursWeekdays = QStringLiteral("O(A) Autor(a) relata que o seu horário habitual de \n"
                                             "trabalho era de segunda a sexta-feira, das XX:XX \n"
                                             "h às XX:XX h, com intervalo de XX minutos \n"
                                             "para refeições.\n");
// Paragraph for Option14. Its wording must not contain "revezamento 5 x 2", because
// hoursParagraph's loader treats that phrase as the mark of Option15.
const QString hoursShift61 = QStringLiteral("O(A) Autor(a) relata que o seu horário habitual de \n"
                                            "trabalho era o esquema de revezamento 6 x 1, \n"
                                            "trabalhando seis dias consecutivos e \n"
                                            "descansando um dia. Trabalhava das XX:XX h \n"
                                            "às XX:XX h, com intervalo de XX minutos para \n"
                                            "refeições.\n");
// Paragraph for Option15. Its phrase "revezamento 5 x 2" is what the loader searches for to tell
// this scheme apart from Option14, which stores the same code.
const QString hoursShift52 = QStringLiteral("O(A) Autor(a) relata que o seu horário habitual de \n"
                                            "trabalho era o esquema de revezamento 5 x 2, \n"
                                            "trabalhando cinco dias consecutivos e \n"
                                            "descansando dois dias. Trabalhava das XX:XX \n"
                                            "h às XX:XX h, com intervalo de XX minutos \n"
                                            "para refeições.\n");
// Left unfinished on purpose: the op4 memo's tip asks the user to complete the sentence.
const QString hoursOther =
    QStringLiteral("O(A) Autor(a) relata que o seu horário habitual de trabalho era de\n");

// Initial text of the "Antecedentes mórbidos" memo, campo(25): one heading per line for the user
// to fill in.
const QString morbidTemplate =
    QStringLiteral("Doenças próprias da infância: \n"
                   "Cirurgias: \n"
                   "Doenças crônicas (hipertensão arterial, diabetes, outras): \n"
                   "Hábitos (tabagismo, etilismo, prática de atividade física): \n"
                   "Filhos: \n"
                   "Antecedentes hereditários: \n"
                   "Traumas e acidentes anteriores: \n"
                   "Lazer: \n");

// Working-hours option -> its paragraph.
const std::pair<const char*, const char*> hourParagraphs[] = {
    {"Option13", "op1"}, {"Option14", "op2"}, {"Option15", "op3"}, {"Option16", "op4"}};

// Linear search of hourParagraphs; for example "Option15" gives "op3". With no option or an
// unknown name it returns an empty QString, which both callers treat as "no paragraph".
QString paragraphOf(const QString& option) {
    for (const auto& [o, p] : hourParagraphs)
        if (option == QLatin1String(o))
            return QString::fromLatin1(p);
    return {};
}

// The paragraph of the chosen working-hours option. Both shift schemes store
// the code "Revezamento."; the stored paragraph tells them apart on reading.
Control hoursParagraph() {
    // Stores one text under descrihorario6 whatever memo it came from, so the four memos need no
    // keys of their own.
    return stored("descrihorario6")
        .saving([](const Form& f) -> std::optional<store::Value> {
            const QString p = paragraphOf(f.chosen("grpHorario"));
            // With no working-hours option chosen, nothing is saved rather than an empty text.
            if (p.isEmpty())
                return std::nullopt;
            return store::Value(f.text(p));
        })
        .loading([](Form& f, const store::Value& v) {
            // horario6 holds "Revezamento." for both shift options, so a stored 5 x 2 case comes
            // back with Option14 chosen. The stored paragraph moves the choice to Option15. This
            // expects grpHorario to hold its loaded choice already.
            if (f.isChosen("Option14") && v.text().contains(QLatin1String("revezamento 5 x 2")))
                f.choose("Option15");
            // Looked up again after the possible correction, so a 5 x 2 text lands in op3 and not
            // op2.
            const QString p = paragraphOf(f.chosen("grpHorario"));
            if (!p.isEmpty())
                f.setText(p, v.text());
        });
}

Control contract() {
    // Many controls start hidden and are shown only by presentIllnessRules: Frame10 by Combo5,
    // campo(14) through Combo12 by Combo11, Option17 to Option19 by Combo10, and campo(13) when
    // Option19 is chosen. Option14 and Option15 share the stored code "Revezamento.", and
    // hoursParagraph() resolves them when a case is read.
    return frame(
        "Frame7.contrato", {},
        {date("campo(12)", "Data de admissão:").stores("admissao6"),
         text("campo(116)", "Função:").max(90).inRow().stores("funcao6"),
         editable("Combo3(0)", "Data de demissão:", {"até a presente data"})
             .chars(22)
             .checks(forms::Validation::Date)
             .stores("demissao6"),
         check("Check3", "Aposentado(a) por invalidez")
             .inRow()
             .codes("Sim", "Não")
             .stores("invalidez6"),
         options("grpHorario", "Horário habitual de trabalho:",
                 {option("Option13", "Seg - Sex", "Segunda a sexta."),
                  option("Option14", "Revezamento 1", "Revezamento."),
                  option("Option15", "Revezamento 2", "Revezamento."),
                  option("Option16", "Outro", "Outro.")})
             .across()
             .stores("horario6"),
         memo("op1").init(hoursWeekdays).height(5).hidden(),
         memo("op2").init(hoursShift61).height(5).hidden(),
         memo("op3").init(hoursShift52).height(5).hidden(),
         memo("op4")
             .init(hoursOther)
             .height(4)
             .hidden()
             .tip("Escreva um parágrafo descrevendo o horário habitual de trabalho do(a) "
                  "reclamante."),
         hoursParagraph(),
         fixed("Combo5", "Anâmnese ergonômica?", yesNo).chars(6).stores("aergonomica6"),
         frame("Frame10", {},
               {fixed("Combo3(1)", "Recebia prêmios por produtividade:", yesNo)
                    .chars(6)
                    .stores("produtividade6"),
                fixed("Combo3(2)", "Fazia rodízios com outras funções:", yesNo)
                    .chars(6)
                    .stores("rodizio6"),
                fixed("Combo3(3)", "Executava uma atividade monótona:", yesNo)
                    .chars(6)
                    .stores("monotona6"),
                fixed("Combo3(4)",
                      "Realizava pausas compensatórias durante a jornada de trabalho:", yesNo)
                    .chars(6)
                    .stores("pausa6"),
                fixed("Combo3(5)",
                      "Existiam restrições para fazer as necessidades fisiológicas:", yesNo)
                    .chars(6)
                    .stores("restricoes6")})
             .hidden(),
         fixed("Combo11", "Realizava ginástica laboral?", yesNo).chars(6).stores("laboral6"),
         text("campo(14)").max(2).chars(3).hidden().stores("minutos6"),
         label("lblMinutos", "minutos").inRow().hidden(),
         text("campo(15)").max(2).chars(3).inRow().hidden().stores("vezes3"),
         label("lblVezes", "vez(es) por jornada de trabalho no período da").inRow().hidden(),
         fixed("Combo12", {}, {"Manhã", "Tarde", "Noite", "M e T", "M e N", "T e N", "M, T e N"})
             .chars(9)
             .inRow()
             .hidden()
             .stores("periodo6"),
         fixed("Combo10", "Tinha o controle sobre seu ritmo de trabalho:", yesNo)
             .chars(6)
             .stores("ritmo6"),
         options(
             "grpDitato", {},
             {option("Option17", "Ditato pelo encarregado", "Sendo este ditado pelo encarregado.")
                  .hidden(),
              option("Option18", "Ditato pela máquina", "Sendo este ditado pela máquina.").hidden(),
              option("Option19", "Outro", "Outro.").hidden()})
             .across()
             .noneAsEmpty()
             .stores("ditato6"),
         memo("campo(13)")
             .init("sendo este ditado pelo XXXX.\n")
             .tip("Complete o texto abaixo.")
             .height(3)
             .hidden()
             .stores("descriditado6")
             .when(chosen("Option19")),
         button("Command50", "ATIVIDADES LABORAIS"),
         button("Command51", "QUEIXAS RELATADAS").inRow()});
}

Control leaves() {
    // Choices of Combo15, which is shown only while Combo14 reads "Sim" and is disabled while
    // Combo13 reads "Sim".
    const QStringList benefits{"Recebe atualmente o benefício auxílio-doença: B-31",
                               "Recebe atualmente o benefício auxílio-acidentário: B-91",
                               "Encontra-se aposentado(a) por invalidez"};
    // campo(19) to campo(21) and campo(22) start hidden, but Combo17 and campo(23) start visible.
    // The Combo16 rule hides the latter two only once it answers "Sim".
    return frame(
        "Frame7.afastamentos", {},
        {memo("campo(18)",
              "Informe sobre os afastamentos com todas as informações que julgar necessário. "
              "Como por exemplo: data, nº de dias de afastamento, INSS, atestado, etc.")
             .stores("afasta6"),
         fixed("Combo13", "Está trabalhando atualmente?", yesNo).chars(6).stores("trabalhaatual6"),
         text("campo(19)", "Empresa:").max(100).hidden().stores("emp6"),
         text("campo(20)", "Função:").max(100).hidden().stores("fun6"),
         text("campo(21)", "Data:")
             .max(10)
             .chars(12)
             .tip("dd/mm/aaaa ou mm/aaaa ou mm/aaaa")
             .hidden()
             .stores("data6"),
         fixed("Combo14", "Afastado(a) junto à Previdência Social?", yesNo)
             .chars(6)
             .stores("afast6"),
         fixed("Combo15", {}, benefits).hidden().stores("benef6"),
         fixed("Combo16", "Está em tratamento médico atualmente?", yesNo)
             .chars(6)
             .stores("medatual6"),
         memo("campo(22)")
             .init("Faz acompanhamento com o (Nome do Médico), fazendo os seguintes "
                   "tratamentos:\n")
             .tip("Digitação livre. Nome do Médico, tratamento, remédios, etc.")
             .height(3)
             .hidden()
             .stores("descrimedatual6"),
         fixed("Combo17", "Está fazendo o uso de medicamentos?", yesNo).chars(6).stores("remedio6"),
         memo("campo(23)")
             .tip("Digitação livre sobre tratamentos médico, medicamentos, ou outras "
                  "informações similares.")
             .height(3)
             .stores("descriremedio6")});
}

// Sub-page option -> its frame and the field that takes the focus.
struct SubPage {
    // Option in grpHistorico that selects this sub-page.
    const char* option;
    // Frame name. It must match a frame declared in presentIllness(), since showOnly is given
    // these names.
    const char* frame;
    // Field to focus when the page is shown. Null leaves the focus where it is, as for the
    // contract and treatment pages.
    const char* focus;
};
// One entry per option of grpHistorico. Adding a sub-page needs a row here as well as the option
// and the frame in presentIllness().
const SubPage subPages[] = {
    {"Option22", "Frame7.contrato", nullptr},
    {"Option23", "Frame7.atendimentos", "campo(16)"},
    {"Option24", "Frame7.exames", "campo(17)"},
    {"Option40", "Frame7.tratamentos", nullptr},
    {"Option25", "Frame7.afastamentos", "campo(18)"},
    {"Option26", "Frame7.finais", "campo(24)"},
    {"Option36", "Frame7.antecedentes", "campo(25)"},
};

} // namespace

Control presentIllness() {
    // Every sub-frame is declared hidden. Nothing but the options grid is visible until the
    // grpHistorico rule shows the chosen one.
    return page(
        "Frame7", "HISTÓRICO DA MOLÉSTIA ATUAL",
        {options("grpHistorico", {},
                 {option("Option22", "Contrato de trabalho"),
                  option("Option23", "Atendimentos médicos recebidos"),
                  option("Option24", "Exames realizados"),
                  option("Option40", "Tratamentos/ medicamentos"),
                  option("Option25", "Afastamentos"), option("Option26", "Considerações finais"),
                  option("Option36", "Antecedentes mórbidos")})
             .grid(4),
         contract().hidden(),
         frame("Frame7.atendimentos", {},
               {memo("campo(16)", "Informe os atendimentos médicos recebidos com todas as "
                                  "informações que julgar necessário. Como por exemplo: data, "
                                  "local, nome do médico, especialidade, etc.")
                    .height(18)
                    .stores("atendimentos6")})
             .hidden(),
         frame("Frame7.exames", {},
               {memo("campo(17)", "Informe os exames realizados com todas as informações que "
                                  "julgar necessário. Como por exemplo: data, local, nome do "
                                  "exame, especialidade, etc.")
                    .height(18)
                    .stores("exames6")})
             .hidden(),
         frame("Frame7.tratamentos", {},
               {memo("campo(32)", "Tratamentos/ medicamentos utilizados:")
                    .height(18)
                    .stores("medicamentos6")})
             .hidden(),
         leaves().hidden(),
         frame("Frame7.finais", {},
               {memo("campo(24)", "Considerações finais:").height(18).stores("finais6")})
             .hidden(),
         frame("Frame7.antecedentes", {},
               {memo("campo(25)", "Antecedentes mórbidos:")
                    .init(morbidTemplate)
                    .height(18)
                    .stores("morbidos6")})
             .hidden(),
         // Written by the free-text editor, which owns them.
         stored("atividades6").external(), stored("queixas").external()});
}

// Each handler reads the form's current values on every call, so one run of a handler is enough to
// bring its fields in line after the form changes.
void presentIllnessRules(Form& form) {
    form.on("grpHistorico", [](Form& f) {
        // The full list of sub-frame names is rebuilt from subPages on every change and passed
        // with the chosen one to showOnly.
        QStringList frames;
        for (const SubPage& s : subPages)
            frames << s.frame;
        for (const SubPage& s : subPages)
            if (f.isChosen(s.option)) {
                showOnly(f, frames, s.frame);
                // Only the memo pages name a focus field, so picking "Contrato de trabalho" or
                // "Tratamentos" moves no focus.
                if (s.focus)
                    f.focus(s.focus);
            }
    });
    form.on("grpHorario", [](Form& f) {
        // Each paragraph memo is visible only while its own option is chosen; for example Option16
        // shows op4 and hides op1 to op3.
        for (const auto& [option, paragraph] : hourParagraphs)
            f.setVisible(paragraph, f.isChosen(option));
    });
    // Only the exact text "Sim" reveals Frame10; an empty combo keeps it hidden.
    form.on("Combo5", [](Form& f) { f.setVisible("Frame10", f.text("Combo5") == "Sim"); });
    form.on("Combo11", [](Form& f) {
        // Unlike the other rules, this tests for "Não". An empty combo shows the minutes, times
        // and period fields, and only an explicit "Não" hides them.
        const bool shown = f.text("Combo11") != "Não";
        for (const char* n : {"campo(14)", "lblMinutos", "campo(15)", "lblVezes", "Combo12"})
            f.setVisible(n, shown);
    });
    form.on("Combo10", [](Form& f) {
        const bool notOwnPace = f.text("Combo10") == "Não";
        // When the pace is the worker's own, or not yet answered, the ditado choice is emptied so
        // that no stale answer is stored under ditato6.
        if (!notOwnPace)
            f.clearChoice("grpDitato");
        for (const char* n : {"Option17", "Option18", "Option19"})
            f.setVisible(n, notOwnPace);
        // The free-text memo needs both "Não" here and Option19. A hidden Option19 choice
        // therefore never shows campo(13).
        f.setVisible("campo(13)", notOwnPace && f.isChosen("Option19"));
    });
    form.on("grpDitato", [](Form& f) { f.setVisible("campo(13)", f.isChosen("Option19")); });
    // Answering "Sim" shows the current employer fields, disables the social-security questions
    // and moves the focus to the company name.
    form.on("Combo13", [](Form& f) {
        const bool working = f.text("Combo13") == "Sim";
        for (const char* n : {"campo(19)", "campo(20)", "campo(21)"})
            f.setVisible(n, working);
        f.setEnabled("Combo14", !working);
        f.setEnabled("Combo15", !working);
        if (working)
            f.focus("campo(19)");
    });
    // The benefit list is shown only for "Sim"; its stored value is not cleared when it is hidden.
    form.on("Combo14", [](Form& f) { f.setVisible("Combo15", f.text("Combo14") == "Sim"); });
    // A treatment answer of "Sim" shows the treatment memo and hides the medication question and
    // its memo; any other value does the reverse.
    form.on("Combo16", [](Form& f) {
        const bool treated = f.text("Combo16") == "Sim";
        f.setVisible("campo(22)", treated);
        f.setVisible("Combo17", !treated);
        f.setVisible("campo(23)", !treated);
    });
}

} // namespace app::chapters
