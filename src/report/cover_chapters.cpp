// The cover with its index, and chapters 1 to 5.
#include "report/report_chapters.h"
#include "report/report_primitives.h"
#include "report/report_values.h"
#include "store/expert_profile.h"

namespace report::chapters {

namespace {

// The cover's index, one entry for each chapter from 1 to 19, which cover joins with line breaks
// into a single text.
const char* const indexLines[] = {"1. Preliminares - Objetivo",
                                  "2. Identificação",
                                  "3. Participantes da Perícia",
                                  "4. Estudo Profissiográfico",
                                  "5. Situação Previdenciária",
                                  "6. Atividades Desenvolvidas - Histórico da Moléstia Atual",
                                  "7. Exame Físico Geral",
                                  "8. Exame Físico Especial",
                                  "9. Histórico Ocupacional e Atestados",
                                  "10. Local de Trabalho",
                                  "11. Entendimento Científico e Nexo Causal",
                                  "12. Conclusão",
                                  "13. Quesitos do(a) Autor(a)",
                                  "14. Quesitos da Reclamada",
                                  "15. Quesitos do Juiz",
                                  "16. Bibliografia",
                                  "17. Documentos Adicionais Solicitados pelo Perito",
                                  "18. Honorários do Perito",
                                  "19. Encerramento"};

// The same eight lists, Combo8 to Combo15, as in the clarifications document. Every text is kept,
// empty or not, for coverDefendants and sentenceDefendants.
QStringList defendants(const forms::Form& agenda) {
    QStringList names;
    for (int combo = 8; combo <= 15; ++combo)
        names << agenda.text(QStringLiteral("Combo%1").arg(combo));
    return names;
}

// The objective of the claim, by the chosen cause.
QString objective(const forms::Form& f) {
    const QString start = QStringLiteral("1-1- Objetivo: Reclamação Trabalhista decorrente de ");
    // The options are tested in the order 5, 8, 7, 6, and the first chosen wins. With none chosen
    // the result is empty, and preliminaries still writes it. Option6 takes the cause as typed in
    // campo(0), e.g. 'Doença Profissional' gives '... decorrente de Doença Profissional.'
    if (f.isChosen("Option5"))
        return start + "Doença do Trabalho.";
    if (f.isChosen("Option8"))
        return start + "Acidente do Trabalho.";
    if (f.isChosen("Option7"))
        return start + "Doença e Acidente do Trabalho.";
    if (f.isChosen("Option6"))
        return start + f.text("campo(0)") + ".";
    return {};
}

} // namespace

void cover(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    const forms::Form& agenda = run.forms.scheduling();
    ReportText r(run.writer);
    document::DocumentWriter& w = run.writer;

    // The title is set at 36 points and bold; font and weight go back to the chosen body font
    // before anything else is written.
    w.setFont(run.font.name, 36);
    w.setBold(true);
    r.text("LAUDO MÉDICO PERICIAL");
    r.paragraph();
    w.setFont(run.font.name, run.font.size);
    w.setBold(false);

    r.blankLine();
    r.text(f.text("campo(8)"));
    r.paragraph();
    // The cover prefixes the CRM with 'CRM: ', while the closing chapter uses 'CRM '.
    r.text(store::crmWithPrefix("CRM: ", f.text("campo(9)")));
    r.paragraph(3);
    r.text("EXMO. SR. DR. JUIZ DA " + agenda.text("Combo3").toUpper());
    r.paragraph(3);

    r.align(document::Alignment::Left);
    r.text("Ref. Processo:  " + agenda.text("Text1(0)"));
    r.paragraph();
    // The claimant's name is upper-cased on the cover, unlike in the later chapters.
    r.text("Reclamante:     " + f.text("campo(1)").toUpper());
    r.paragraph();
    r.text("Reclamada:      " + coverDefendants(defendants(agenda)));
    r.paragraph(4);

    r.align(document::Alignment::Justify);
    QStringList index;
    for (const char* line : indexLines)
        index << QString::fromUtf8(line);
    r.text(index.join('\n'));
    // The index ends the cover; the page break puts chapter 1 on the next page.
    r.pageBreak();
}

void preliminaries(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    const forms::Form& agenda = run.forms.scheduling();
    ReportText r(run.writer);
    // The examination date is read from the scheduling screen's Text155 and split into day, month
    // and year words; the time comes from Text1(28).
    const DateInWords exam = dateInWords(agenda.text("Text155"));

    r.heading("1 - PRELIMINARES");
    r.blankLine();
    r.text("Aos " + exam.day + " dias do mês de " + exam.month + " do ano de " + exam.year +
           " às " + agenda.text("Text1(28)") + " h, o Perito " + f.text("campo(8)") +
           ", designado pelo MM Juiz de Direito da " + agenda.text("Combo3") +
           ", para proceder ao exame pericial em " + f.text("campo(1)") +
           ", nos Autos do processo Nº " + agenda.text("Text1(0)") +
           ", onde consta como Reclamada, " + sentenceDefendants(defendants(agenda)) +
           ", descrevendo com verdade e com todas as circunstâncias, o que vir, descobrir e "
           "observar, bem como responder aos quesitos das partes. Em consequência, passa ao "
           "exame pericial solicitado.");
    r.blankLine();
    r.text(objective(f));
}

void identification(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    ReportText r(run.writer);
    // The birth date is written as typed and also feeds ageInYears against the run's date, so the
    // age is the one on the day the report is produced.
    const QString birth = f.text("campo(2)");
    r.chapter("2 - IDENTIFICAÇÃO");
    r.blankLine();
    r.text(f.text("campo(1)") + ", " + f.text("Combo2(0)") + ", " + ageInYears(birth, run.today) +
           " anos, nascido em " + birth + ", natural de " + f.text("Combo2(3)") + ", " +
           f.text("Combo2(1)") + ", portador do RG " + f.text("campo(3)") + " e CPF/MF " +
           f.text("campo(4)") + ", CTPS " + f.text("campo(5)") + ", série " + f.text("campo(6)") +
           ", residente e domiciliado na " + f.text("campo(7)") + ".");
}

void participants(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    ReportText r(run.writer);
    r.chapter("3 - PARTICIPAM DA PERÍCIA APÓS EFETIVA NOTIFICAÇÃO");
    r.blankLine();
    // The expert's block appears only when a name is typed, with the CRM on the same line as the
    // name.
    if (!f.text("campo(8)").isEmpty()) {
        r.text("Perito Judicial:");
        r.paragraph();
        r.text(f.text("campo(8)") + " - " + store::crmWithPrefix("CRM ", f.text("campo(9)")));
    }
    // The claimant's field is a copy of the case key that the screen fills
    // only when chapter 3 is shown; the key itself is always there.
    const QString claimant =
        f.text("campo(10)").isEmpty() ? f.text("campo(1)") : f.text("campo(10)");
    // Blocks are written in this order, with the defendant's assistants and lawyers before the
    // claimant's. Each empty block is left out, together with its label and blank line.
    const std::pair<QString, QString> blocks[] = {
        {"Reclamante:", claimant},
        {"Assistente(s) Técnico(s) da Reclamada:", f.text("campo(102)")},
        {"Assistente(s) Técnico(s) do(a) Reclamante:", f.text("campo(101)")},
        {"Advogado(s) da Reclamada:", f.text("campo(104)")},
        {"Advogado(s) do(a) Reclamante:", f.text("campo(103)")},
        {"Outros:", f.text("campo(105)")}};
    for (const auto& [label, value] : blocks) {
        if (value.isEmpty())
            continue;
        r.blankLine();
        r.text(label);
        r.paragraph();
        r.text(value);
    }
}

void professiographic(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    ReportText r(run.writer);
    r.chapter("4 - ESTUDO PROFISSIOGRÁFICO");
    r.blankLine();
    r.text("Conforme CTPS " + f.text("campo(5)") + ", série " + f.text("campo(6)") + ", laborou:");
    r.blankLine();
    r.text(f.text("campo(113)"));
    // Check2 adds a note that the work card was not shown; the sentence above still cites campo(5)
    // and campo(6) as typed, empty or not.
    if (f.checked("Check2")) {
        r.blankLine();
        r.text("Observação: Não foi apresentada a CPTS durante a Perícia Médica.");
    }
}

void socialSecurity(ReportRun& run) {
    ReportText r(run.writer);
    r.chapter("5 - SITUAÇÃO PREVIDENCIÁRIA");
    r.blankLine();
    r.text(run.forms.principal().text("campo(11)"));
}

} // namespace report::chapters
