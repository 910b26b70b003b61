// Chapter 6: the history of the present illness.
#include "report/report_chapters.h"
#include "report/report_primitives.h"
#include "report/report_values.h"

namespace report::chapters {

namespace {

// Answers compared against these must match exactly, so any other text, including an empty one,
// takes neither the yes branch nor the no branch.
const QString yes = QStringLiteral("Sim");
const QString no = QStringLiteral("Não");

void contract(const forms::Form& f, ReportText& r) {
    const QString start = "Declara o(a) Reclamante que foi admitido na empresa Reclamada em " +
                          f.text("campo(12)") + " para exercer a função de " + f.text("campo(116)");
    const QString dismissal = f.text("Combo3(0)");
    // Check3 is tested first, and the Combo3(0) text then serves as the retirement date. Otherwise
    // the exact text 'até a presente data' means still employed. Any other text is read as a
    // dismissal date, e.g. '10/02/2020' gives '..., sendo demitido em 10/02/2020.'
    if (f.checked("Check3"))
        r.text(start + ", tendo se aposentado por invalidez em " + dismissal + ".");
    else if (dismissal == "até a presente data")
        r.text(start + ", permanecendo com vínculos empregatícios até a presente data.");
    else
        r.text(start + ", sendo demitido em " + dismissal + ".");
}

void workingHours(const forms::Form& f, ReportText& r) {
    // Each chosen option writes its paragraph text, op1 to op4, so several paragraphs can appear,
    // in this order.
    const std::pair<const char*, const char*> paragraphs[] = {
        {"Option13", "op1"}, {"Option14", "op2"}, {"Option15", "op3"}, {"Option16", "op4"}};
    for (const auto& [option, text] : paragraphs)
        if (f.isChosen(option)) {
            r.blankLine();
            r.text(f.text(text));
        }
}

void ergonomicAnamnesis(const forms::Form& f, ReportText& r) {
    // The whole anamnesis sentence is written only when Combo5 is exactly 'Sim'.
    if (f.text("Combo5") != yes)
        return;
    // Only a "Não" is written; any other answer leaves the place empty.
    const auto answer = [&](int i) {
        // With Combo3(1) set to 'Não', the sentence reads 'que Não recebia prêmios'; with 'Sim',
        // the word is dropped and the verb stays affirmative.
        return f.text(QStringLiteral("Combo3(%1)").arg(i)) == no ? no : QString();
    };
    r.blankLine();
    r.text("O(A) Periciando(a) nos referiu que " + answer(1) +
           " recebia prêmios por produtividade, " + answer(2) +
           " fazia rodízios com outras funções, " + answer(3) +
           " executava uma atividade monótona, " + answer(4) +
           " realizava pausas compensatórias durante a jornada de trabalho e " + answer(5) +
           " existiam restrições para fazer as necessidades fisiológicas.");
}

void workPace(const forms::Form& f, ReportText& r) {
    const QString noControl = QStringLiteral(
        "O(A) Periciando(a) nos referiu que não tinha o controle sobre seu ritmo de trabalho, ");
    QString sentence;
    // Combo10 'Sim' is checked before the options. Option17, 18 and 19 are then tried in that
    // order, and with none of them nothing is written, not even the blank line.
    if (f.text("Combo10") == yes)
        sentence = "O(A) Periciando(a) nos referiu que tinha o controle sobre seu ritmo de "
                   "trabalho.";
    else if (f.isChosen("Option17"))
        sentence = noControl + "sendo este ditado pelo encarregado.";
    else if (f.isChosen("Option18"))
        sentence = noControl + "sendo este ditado pela máquina.";
    else if (f.isChosen("Option19"))
        sentence = noControl + f.text("campo(13)");
    else
        return;
    r.blankLine();
    r.text(sentence);
}

void gymnastics(const forms::Form& f, ReportText& r) {
    const QString answer = f.text("Combo11");
    // Only 'Não' and 'Sim' write anything; the 'Sim' sentence turns Combo12 into words with
    // periodInWords.
    if (answer == no) {
        r.blankLine();
        r.text("Nos relata o(a) Autor(a) que não realizava ginástica laboral.");
    } else if (answer == yes) {
        r.blankLine();
        r.text("Nos relata o(a) Autor(a) que realizava ginástica laboral " + f.text("campo(14)") +
               " minutos " + f.text("campo(15)") +
               " vez(es) por jornada de trabalho no período da " +
               periodInWords(f.text("Combo12")) + ".");
    }
}

void currentSituation(const forms::Form& f, ReportText& r) {
    const QString working = f.text("Combo13");
    // Other answers, empty included, write no working sentence, but the leave question below is
    // still checked.
    if (working == no) {
        r.blankLine();
        r.text("Atualmente o(a) Reclamante refere que não está trabalhando.");
    } else if (working == yes) {
        r.blankLine();
        r.text("Atualmente o(a) Reclamante refere que está trabalhando na " + f.text("campo(19)") +
               ", na função de " + f.text("campo(20)") + " desde " + f.text("campo(21)"));
    }
    // The leave is asked only of who is not working: the list is disabled then.
    if (f.isEnabled("Combo14")) {
        if (f.text("Combo14") == no) {
            r.blankLine();
            r.text("Não está afastado(a) junto à Previdência Social.");
        } else if (f.text("Combo14") == yes) {
            r.blankLine();
            r.text("Está afastado(a) junto à Previdência Social. " + f.text("Combo15") + ".");
        }
    }
}

void treatment(const forms::Form& f, ReportText& r) {
    const QString treated = f.text("Combo16"), medicines = f.text("Combo17");
    if (treated == yes) {
        r.blankLine();
        r.text("Está em tratamento médico atualmente.");
        r.textAfterBlank(f.text("campo(22)"));
        return;
    }
    // Once the 'Sim' case has returned, a sentence is written only when Combo16 is 'Não' and
    // Combo17 is 'Sim' or 'Não'. For example, 'Não' with an empty Combo17 writes nothing, not even
    // campo(23).
    if (treated != no || (medicines != no && medicines != yes))
        return;
    r.blankLine();
    r.text(medicines == no
               ? "Não está em tratamento médico atualmente e não faz uso de medicamentos."
               : "Não está em tratamento médico atualmente mas faz uso de medicamentos.");
    r.textAfterBlank(f.text("campo(23)"));
}

} // namespace

void presentIllness(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    ReportText r(run.writer);
    r.chapter("6 - HISTÓRICO DA MOLÉSTIA ATUAL");
    r.blankLine();
    r.text("São as seguintes as declarações do(a) Requerente:");
    r.blankLine();
    // contract follows the blank line already written. The later helpers each put their own blank
    // line before their text, so one that writes nothing leaves no gap.
    contract(f, r);
    workingHours(f, r);
    ergonomicAnamnesis(f, r);
    workPace(f, r);
    gymnastics(f, r);
    // The free-text editor's two texts come between the ergonomic and gymnastics answers and the
    // labelled medical items.
    r.textAfterBlank(run.forms.freeText("ATIVIDADES"));
    r.textAfterBlank(run.forms.freeText("REFERIU"));
    r.labelled("A) Atendimentos médicos recebidos:", f.text("campo(16)"));
    r.labelled("B) Exames realizados:", f.text("campo(17)"));
    r.labelled("C) Tratamentos/medicamentos:", f.text("campo(32)"));
    r.blankLine();
    r.text("D) Afastamentos:");
    r.textAfterBlank(f.text("campo(18)"));
    currentSituation(f, r);
    treatment(f, r);
    r.labelled("E) Considerações finais:", f.text("campo(24)"));
    r.labelled("F) Antecedentes mórbidos:", f.text("campo(25)"));
}

} // namespace report::chapters
