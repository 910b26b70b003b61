/*
 * Describes the scheduling screen as data: eight pages of Controls, each bound to an `Agenda`
 * column, plus rules that wire field behaviour on the Form. Helper builders attach the saving and
 * loading conversions for option groups, amounts and times. The defendant rows and letter ticks
 * come from the static tables at the end, so the screen, the record and the window all use one set
 * of box names. schedulingScreen builds the Screen once, on first call, from tree() and rules.
 */
#include "scheduling/scheduling_screen.h"

#include "forms/form.h"
#include "forms/typed_dates.h"
#include "forms/validation.h"
#include "scheduling/fee_words_rule.h"
#include "scheduling/agenda_calendar.h"
#include "scheduling/practice_settings.h"
#include "scheduling/report_deadline.h"

namespace scheduling {

using namespace forms;

namespace {

// The state abbreviations offered by the fixed "Estado" list, stored in `estado`.
const QStringList states{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                         "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                         "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// An option group stored as a number: 0 nothing chosen, 1 the first button,
// 2 the second. Nothing chosen is stored too (0), unlike the main record.
Control codeGroup(const QString& name, const QString& caption, const QString& column, Control first,
                  Control second) {
    // The button names are copied before the Controls are moved into the group, because the
    // lambdas below need them afterwards.
    const QString a = first.name, b = second.name;
    Control group = options(name, caption, {std::move(first), std::move(second)}).across();
    group.stores(column);
    group.columnKind = store::Kind::Integer;
    // Saving maps the first button to 1, the second to 2, and anything else, including no choice,
    // to 0. Loading maps 1 and 2 back and clears the group for any other stored number.
    group.saving([name, a, b](const Form& f) -> std::optional<store::Value> {
        const QString c = f.chosen(name);
        return store::Value(c == a ? 1 : c == b ? 2 : 0);
    });
    group.loading([name, a, b](Form& f, const store::Value& v) {
        if (v.integer() == 1)
            f.choose(a);
        else if (v.integer() == 2)
            f.choose(b);
        else
            f.clearChoice(name);
    });
    return group;
}

// Amounts are stored when they are numbers written the Brazilian way, else empty.
Control amount(const QString& name, const QString& caption, const QString& column) {
    // A typed amount that isBrazilianNumber rejects is stored as an empty string, not as typed. An
    // accepted amount is stored trimmed.
    return text(name, caption)
        .max(40)
        .chars(16)
        .unit({})
        .numbers()
        .stores(column)
        .saving([name](const Form& f) -> std::optional<store::Value> {
            const QString typed = f.text(name);
            return store::Value(isBrazilianNumber(typed) ? typed.trimmed() : QString());
        });
}

Control timeBox(const QString& name, const QString& caption, const QString& column,
                const QString& spokenName) {
    // Eight characters: a stored time comes back with its seconds.
    Control c = text(name, caption).max(8).chars(8).tip(spokenName + " (hh:mm)").stores(column).inRow();
    // An unreadable time saves a null value, so the column holds either a time or nothing.
    c.validation = Validation::Time;
    c.columnKind = store::Kind::Time;
    c.saving([name](const Form& f) -> std::optional<store::Value> {
        const QTime typed = readTypedTime(f.text(name)); // "14h30" as well as "14:30"
        return typed.isValid() ? store::Value(typed) : store::Value();
    });
    return c;
}

// "CHECAR DISPONIBILIDADE", beside the exam date and beside the inspection date.
Control availabilityButton(const QString& name) {
    // inRow places the button beside the date box it checks. The window connects each button to
    // its own date box.
    return button(name, "CHECAR DISPONIBILIDADE")
        .tip("Checa se existe uma perícia ou vistoria de outro reclamante para o mesmo dia. "
             "Checa também se a data é um sábado ou domingo.")
        .inRow();
}

Control suggestion(const QString& name, const QString& caption, const QString& column) {
    return suggest(name, caption).stores(column);
}

// Row k's controls store into columns ending in k (reclamada1 … reclamada8, endereco1 …). These
// are the columns the record's suggestion lists read.
std::vector<Control> defendantControls() {
    std::vector<Control> rows;
    int n = 0;
    for (const DefendantRow& r : defendantRows()) {
        const QString k = QString::number(++n);
        rows.push_back(
            frame("Reclamada" + k, "Reclamada " + k,
                  {suggestion(r.name, "Reclamada(s):", "reclamada" + k),
                   text(r.endereco, "Endereço:").max(90).stores("endereco" + k),
                   text(r.cnpj, "CNPJ:").max(90).chars(20).stores("cnpj" + k),
                   text(r.cnae, "CNAE:").max(90).chars(12).stores("cnae" + k).inRow(),
                   text(r.telefone, "Telefone:").max(90).chars(16).stores("telefone" + k),
                   text(r.email, "Email:").max(90).stores("email" + k).inRow()}));
    }
    return rows;
}

std::vector<Control> contactControls(const QString& namesCaption, const QString& column,
                                     const QStringList& boxes) {
    // Example: column "advogadoe" gives base "advogado" and side "e", so the phone box stores into
    // "advogadotelefonee". boxes must hold four names: names memo, phone, mobile and e-mail.
    const QString side = column.right(1);
    const QString base = column.chopped(1);
    return {memo(boxes[0], namesCaption).height(3).stores(column),
            text(boxes[1], "Telefone:").stores(base + "telefone" + side),
            text(boxes[2], "Celular:").stores(base + "celular" + side).inRow(),
            text(boxes[3], "E-mail:").stores(base + "email" + side)};
}

std::vector<Control> letterControls() {
    // The captions follow letterTicks() order: n indexes both, and tick n is stored in carta(n+1),
    // from carta1 to carta10.
    const char* captions[] = {"Aceite da perícia",
                              "Declínio da perícia",
                              "Remarcação da perícia",
                              "Adiamento da perícia",
                              "Solicitação dos honorários prévios",
                              "Outras",
                              "Solicitação de emissão de guia de retirada de honorários prévios",
                              "Autorização de participação na perícia",
                              "Entrega de manifestação da impugnação do laudo",
                              "Entrega do laudo"};
    std::vector<Control> rows;
    int n = 0;
    for (const LetterTick& tick : letterTicks()) {
        rows.push_back(check(tick.check, QString::fromUtf8(captions[n]))
                           .stores("carta" + QString::number(n + 1)));
        // Only ticks with a button get a hidden VISUALIZAR button, and rules() shows it while the
        // tick is checked.
        if (!tick.button.isEmpty())
            rows.push_back(button(tick.button, "VISUALIZAR").hidden().inRow());
        ++n;
    }
    std::vector<Control> own;
    // These four lists are parallel: index i pairs a name box, a path box, a picker and a viewer
    // button. The window pairs the same viewer and path names when opening the files.
    const QStringList names{"Text1(76)", "Text1(77)", "Text1(78)"};
    const QStringList paths{"Text1(25)", "Text1(26)", "Text1(27)"};
    const QStringList pickers{"out1", "out2", "out3"};
    const QStringList viewers{"IMPRIMECARTA11(0)", "IMPRIMECARTA12(2)", "IMPRIMECARTA13(3)"};
    // Each path box gets a picker limited by wordFilter. Its button opens the file named in the
    // box.
    for (int i = 0; i < 3; ++i) {
        const QString k = QString::number(i + 1);
        own.push_back(text(names[i], "Nome:").stores("outracarta" + k));
        Control path = text(paths[i], "Local do arquivo:").stores("outracartalocal" + k).inRow();
        path.pick(pickers[i], wordFilter);
        own.push_back(path);
        own.push_back(button(viewers[i], "VISUALIZAR").inRow());
    }
    // The whole frame starts hidden and appears while the "Outras" tick is checked.
    rows.push_back(frame("FrameOutras", "OUTRAS CARTAS", std::move(own)).hidden());
    return rows;
}

std::vector<Control> tree() {
    // The claimant box is the record key. It is readonly here, set by SchedulingRecord::load, and
    // read back by loadedKey for every save.
    std::vector<Control> identification{
        text("Text1(0)", "Número do processo:").max(90).stores("processo"),
        text("Text1(2)", "Nome do(a) reclamante:").max(90).readonly().stores("reclamante").asKey(),
        suggestion("Combo6", "Nome do Perito:", "perito"),
        suggestion("Combo7", "CRM:", "crm").chars(14).inRow(),
        suggestion("Combo3", "Nome da vara do trabalho:", "vara"),
        suggestion("Combo4", "Cidade:", "cidade"),
        fixed("Combo1", "Estado:", states).chars(6).stores("estado").inRow(),
        date(deadlineBox, "Prazo para entrega do laudo:").tip("dd/mm/aaaa").stores("prazolaudo"),
        button(deadlineButton, "+30 dias")
            .tip("Preenche o prazo com a data da perícia mais os dias da configuração "
                 "\"Prazo padrão do laudo (dias)\".")
            .inRow(),
        date(deliveredBox, "Laudo entregue em:").tip("dd/mm/aaaa").stores("dataentrega").inRow(),
        stored(calendarIdColumn), // kept by the calendar export, never by the screen
    };
    // The eight defendant frames follow the identification fields on the same page.
    for (Control& row : defendantControls())
        identification.push_back(std::move(row));

    // Example: "Na empresa reclamada" saves noconsultorio = 2, "No meu consultório" saves 1, and
    // no choice saves 0.
    Control examPlace = codeGroup("grpLocal", "Local da perícia:", "noconsultorio",
                                  option("Option17", "No meu consultório"),
                                  option("Option18", "Na empresa reclamada"));

    std::vector<Control> pages{
        page("FrameIdentificacao", "IDENTIFICAÇÃO", std::move(identification)),
        page("FramePericia", "PERÍCIA MÉDICA",
             {date("Text155", "Data da perícia:").tip("dd/mm/aaaa").stores("data"),
              timeBox("Text1(28)", "às", "hora", "Hora da perícia"), availabilityButton("CHECADISPONIBILIDADE"),
              examPlace, suggest("Combo2", "Endereço da perícia:").stores("local"),
              button("calenda(0)", "VER CALENDÁRIO")}),
        page("FrameAdvogados", "ADVOGADOS",
             {frame("FrameAdvReclamada", "RECLAMADA:",
                    contactControls("Nomes e endereços (opcional) dos Advogados:", "advogadoe",
                                    {"Text1(6)", "Text1(7)", "Text1(8)", "Text1(9)"})),
              frame("FrameAdvReclamante", "RECLAMANTE:",
                    contactControls("Nomes e endereços (opcional) dos Advogados:", "advogadot",
                                    {"Text1(10)", "Text1(11)", "Text1(12)", "Text1(13)"})),
              button("Command53(1)", "VER CADASTRO DE ADVOGADOS E ASSISTENTES")}),
        page("FrameAssistentes", "ASSISTENTES TÉCNICOS",
             {frame("FrameAssReclamada", "RECLAMADA:",
                    contactControls("Nomes e endereços (opcional) dos Assintentes:", "assistentee",
                                    {"Text1(14)", "Text1(15)", "Text1(16)", "Text1(17)"})),
              frame("FrameAssReclamante", "RECLAMANTE:",
                    contactControls("Nomes e endereços (opcional) dos Assistentes:", "assistentet",
                                    {"Text1(18)", "Text1(19)", "Text1(20)", "Text1(21)"})),
              button("Command53(0)", "VER CADASTRO DE ADVOGADOS E ASSISTENTES")}),
        page(
            "FrameHonorarios", "HONORÁRIOS",
            {codeGroup("grpPrevios", "Honorários prévios?", "honorarios", option("Option8", "Sim"),
                       option("Option9", "Não")),
             [] {
                 // Only the prior-fee amount gets number validation. The final amount is filtered
                 // only by its saving step.
                 Control c = amount("Text1(22)", "Valor dos honorários prévios: R$", "valor");
                 c.validation = Validation::Number;
                 return c;
             }(),
             codeGroup("grpPreviosPagos", "Honorários prévios pagos?", "honorariospagos",
                       option("Option13", "Sim"), option("Option14", "Não")),
             amount("Text1(30)", "Valor dos honorários definitivos: R$", "valordef"),
             text("Text1(24)", "Valor por extenso:").max(100).stores("valordefext"),
             codeGroup("grpDefinitivosPagos", "Honorários definitivos pagos?", "honorariospagosdef",
                       option("Option15", "Sim"), option("Option16", "Não"))}),
        page("FrameVistoria", "VISTORIA DO LOCAL DE TRABALHO",
             {date("Text156", "Data da Vistoria:").tip("dd/mm/aaaa").stores("datavistoria"),
              timeBox("Text1(29)", "às", "horavistoria", "Hora da vistoria"),
              availabilityButton("CHECADISPONIBILIDADE2"),
              suggest("Combo5", "Endereço da Vistoria:").stores("localvistoria"),
              button("calenda(1)", "VER CALENDÁRIO"),
              label("lblCartaVistoria", "Carta comunicando as partes"),
              button("IMPRIMECARTAV(0)", "VISUALIZAR").inRow()}),
        page("FrameCartas", "CARTAS", letterControls()),
        page("FrameStatus", "STATUS",
             {codeGroup("grpRealizada", "Perícia já realizada?", "realizada",
                        option("Option11", "Sim"), option("Option12", "Não"))}),
    };
    // The exam address keeps its stored order; the others are sorted.
    for (Control& p : pages)
        for (Control& c : p.children)
            if (c.name == "Combo2")
                c.sorted = false;
    return pages;
}

void rules(Form& form) {
    // Prior fees: "Sim" opens the amount and the paid question; "Não" empties
    // and closes them, and forgets whether they were paid.
    const QStringList priorFields{"Text1(22)", "Option13", "Option14"};
    // rules() disables these fields when it runs, and only the grpPrevios handler enables them
    // again.
    for (const QString& name : priorFields)
        form.setEnabled(name, false);
    form.on("grpPrevios", [priorFields](Form& f) {
        const QString c = f.chosen("grpPrevios");
        // A group with neither button chosen leaves the fields as they are.
        if (c == "Option8") {
            for (const QString& name : priorFields)
                f.setEnabled(name, true);
            f.focus("Text1(22)");
        } else if (c == "Option9") {
            // With the amount emptied and the paid choice cleared, a later save stores an empty
            // amount and 0 for honorariospagos.
            f.setText("Text1(22)", {});
            f.clearChoice("grpPreviosPagos");
            for (const QString& name : priorFields)
                f.setEnabled(name, false);
        }
    });
    // Links the final-fee amount box Text1(30) to Text1(24), the box stored as valordefext.
    fillFeeInWords(form, "Text1(30)", "Text1(24)");
    // The day count is read from the settings at each click, so a changed setting applies without
    // rebuilding the screen.
    form.on(deadlineButton, [](Form& f) { fillReportDeadline(f, reportDeadlineDays()); });
    // Each tick shows its letter's button; "Outras" shows the user's own letters.
    for (const LetterTick& tick : letterTicks())
        form.on(tick.check, [tick](Form& f) {
            // Unchecking hides the button again. Check6 has no button and toggles the FrameOutras
            // frame instead.
            f.setVisible(tick.button.isEmpty() ? QStringLiteral("FrameOutras") : tick.button,
                         f.checked(tick.check));
        });
}

} // namespace

// Each entry gives the combo, then the endereco, cnpj, cnae, telefone and email boxes, in
// DefendantRow field order. Index + 1 is the column suffix.
const std::vector<DefendantRow>& defendantRows() {
    static const std::vector<DefendantRow> rows{
        {"Combo8", "Text1(3)", "Text1(4)", "Text1(31)", "Text1(32)", "Text1(33)"},
        {"Combo9", "Text1(35)", "Text1(36)", "Text1(37)", "Text1(38)", "Text1(39)"},
        {"Combo10", "Text1(41)", "Text1(42)", "Text1(43)", "Text1(44)", "Text1(45)"},
        {"Combo11", "Text1(47)", "Text1(48)", "Text1(49)", "Text1(50)", "Text1(51)"},
        {"Combo12", "Text1(53)", "Text1(54)", "Text1(55)", "Text1(56)", "Text1(57)"},
        {"Combo13", "Text1(59)", "Text1(60)", "Text1(61)", "Text1(62)", "Text1(63)"},
        {"Combo14", "Text1(65)", "Text1(66)", "Text1(67)", "Text1(68)", "Text1(69)"},
        {"Combo15", "Text1(71)", "Text1(72)", "Text1(73)", "Text1(74)", "Text1(75)"},
    };
    return rows;
}

const std::vector<LetterTick>& letterTicks() {
    // Position matters: the tick at index n stores carta(n+1) and takes the caption at index n in
    // letterControls.
    static const std::vector<LetterTick> ticks{
        {"Check1", "IMPRIMECARTA1(1)"}, {"Check2", "IMPRIMECARTA2(2)"},
        {"Check3", "IMPRIMECARTA3(3)"}, {"Check4", "IMPRIMECARTA(4)"},
        {"Check5", "IMPRIMECARTA5(5)"}, {"Check6", ""},
        {"Check7", "IMPRIMECARTA6(0)"}, {"Check8", "IMPRIMECARTA7(1)"},
        {"Check9", "IMPRIMECARTA8(2)"}, {"Check10", "IMPRIMECARTA9(3)"},
    };
    return ticks;
}

// This is the order of the page() calls in tree(). The window sets the tab texts by this index.
const QStringList& schedulingPages() {
    static const QStringList pages{"FrameIdentificacao", "FramePericia",    "FrameAdvogados",
                                   "FrameAssistentes",   "FrameHonorarios", "FrameVistoria",
                                   "FrameCartas",        "FrameStatus"};
    return pages;
}

const forms::Screen& schedulingScreen() {
    // The static Screen is built on the first call, and every later call returns the same object.
    static const forms::Screen screen("AGENDA1", tree(), rules);
    return screen;
}

} // namespace scheduling
