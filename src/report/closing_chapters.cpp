// Chapters 13 to 19: the questions of the parties and the judge, the
// bibliography, the additional documents, the fees and the closing page.
#include "report/question_answers.h"
#include "report/report_chapters.h"
#include "report/report_primitives.h"
#include "report/report_values.h"
#include "store/expert_profile.h"

namespace report::chapters {

namespace {

// One question chapter: its number, its heading, the radio options for 'not presented' and
// 'presented', and the typed text used when no stored questions are written.
struct Questions {
    int chapter;
    const char* heading;
    const char* notPresented;
    const char* presented;
    const char* text;
};
const Questions questionChapters[] = {
    {13, "13 - QUESITOS DO(A) AUTOR(A)", "Option41", "Option42", "campo(33)"},
    {14, "14 - QUESITOS DA RECLAMADA", "Option44", "Option43", "campo(34)"},
    {15, "15 - QUESITOS DO JUIZ", "Option45", "Option46", "campo(35)"},
};

const char* const feeTasks[] = {
    "- Traslado em veículo para se efetuar a carga dos autos",
    "- Leitura, estudo e análise preliminar dos autos",
    "- Traslados",
    "- Pesquisas, estudos, elaboração, digitação e revisão do Laudo Pericial",
    "- Traslado em veículo para a devolução dos autos",
};

} // namespace

// Writes only the entry of questionChapters whose number equals chapter; a number outside 13 to 15
// writes nothing. Subtracting 12 gives party 1, 2 or 3, in the table's claimant, defendant, judge
// order. With neither option chosen, only the heading and a blank line appear. With 'presented'
// chosen, the stored questions and answers are written, and the typed text is used only when
// writeQuestionsAndAnswers returns false.
void questions(ReportRun& run, int chapter) {
    const forms::Form& f = run.forms.principal();
    ReportText r(run.writer);
    for (const Questions& q : questionChapters) {
        if (q.chapter != chapter)
            continue;
        r.chapter(QString::fromUtf8(q.heading));
        r.blankLine();
        if (f.isChosen(q.notPresented))
            r.text("Não foram apresentados.");
        else if (f.isChosen(q.presented) &&
                 !writeQuestionsAndAnswers(r, run.forms, store::Party(chapter - 12)))
            r.text(f.text(q.text));
    }
}

void bibliography(ReportRun& run) {
    ReportText r(run.writer);
    r.chapter("16 - BIBLIOGRAFIA");
    r.textAfterBlank(run.forms.principal().text("campo(36)"));
}

void additionalDocuments(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    ReportText r(run.writer);
    r.chapter("17 - DOCUMENTOS ADICIONAIS SOLICITADOS PELO PERITO");
    // Option48 is checked before Option47; with neither chosen, only the heading is written.
    if (f.isChosen("Option48")) {
        r.blankLine();
        r.text("Não foram solicitados documentos adicionais.");
    } else if (f.isChosen("Option47")) {
        r.textAfterBlank(f.text("campo(37)"));
    }
}

void fees(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    const forms::Form& agenda = run.forms.scheduling();
    ReportText r(run.writer);
    // Each fee paragraph is followed by a blank line. The final amount sentence is written with
    // r.text directly, so the chapter ends without one.
    const auto paragraph = [&](const QString& text) {
        r.text(text);
        r.blankLine();
    };
    r.chapter("18 - HONORÁRIOS DO PERITO");
    r.blankLine();
    // Combo41 is inserted as typed after 'ato pericial'. The workplace-inspection clause appears
    // only when Combo42 is exactly 'Sim'.
    paragraph("Com efeito, o Perito, ao ser notificado, deslocou-se ao Fórum para a devida carga "
              "e consequente análise do processo, notificou previamente as partes, fixando data "
              "e horário para a realização do ato pericial " +
              f.text("Combo41") + ", que consistiu em " +
              (f.text("Combo42") == "Sim"
                   ? QStringLiteral("vistoria do local de trabalho do(a) Requerente, ")
                   : QString()) +
              "exames médicos e análise documental.");
    paragraph("Cumprida a tarefa de exames médicos e estudo da capacidade laboral, utilizando "
              "seus conhecimentos específicos acumulados ao longo de sua vida profissional e "
              "metodologia científica, o perito elaborou o presente laudo pericial. Os "
              "honorários definitivos são calculados com base nas horas efetivamente "
              "despendidas na realização dos trabalhos técnicos, discriminadas a seguir.");
    paragraph("Discriminação tarefas:");
    for (const char* task : feeTasks)
        paragraph(QString::fromUtf8(task));
    // The ergonomic-analysis task is listed only for the exact answer 'Sim', after the five fixed
    // tasks.
    if (f.text("Combo43") == "Sim")
        paragraph("Análise Ergonômica do posto de trabalho");
    paragraph("Total de horas trabalhadas: " + f.text("campo(38)") + " horas.");
    paragraph("Finalmente, na hipótese de vir a ser a Reclamante sucumbente no processo em "
              "epígrafe e, se este seja declarado pobre, portanto sem ter condições de arcar com "
              "os honorários pleiteados, requer seja expedida requisição à Presidência deste E. "
              "Tribunal, para o pagamento dos honorários arbitrados, após o trânsito em julgado, "
              "nos termos do artigo 5º do Provimento GP-CR nº. 6/2005.");
    // The amount comes from the scheduling screen, Text1(30) in figures and Text1(24) in words,
    // not from the principal screen.
    r.text("Data vênia, em face da complexidade do laudo e das várias diligências efetuadas e "
           "acima detalhadas, estima-se o trabalho no equivalente a R$ " +
           agenda.text("Text1(30)") + " (" + agenda.text("Text1(24)") + ").");
}

void closing(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    const forms::Form& agenda = run.forms.scheduling();
    ReportText r(run.writer);
    // The closing always starts on a new page.
    r.pageBreak();
    r.heading("19 - ENCERRAMENTO");
    r.blankLine();
    r.text("O presente laudo contém ");
    // The writer's page count goes between the two text runs, giving 'contém N folhas, ...'.
    run.writer.addPageCount();
    r.text(" folhas, impressas de um só lado, todas rubricadas e esta última datada e assinada "
           "pelo perito.");
    r.paragraph(20);
    r.align(document::Alignment::Right);
    // The date is the run's date, not the examination date.
    const DateInWords today = dateInWords(run.today);
    r.text(agenda.text("Combo4") + ", " + today.day + " de " + today.month + " de " + today.year);
    r.paragraph(16);
    r.align(document::Alignment::Center);
    r.text(QString(33, '_'));
    r.paragraph();
    r.text(f.text("campo(8)"));
    r.paragraph();
    // Unlike the cover, the prefix here is 'CRM ' without a colon.
    r.text(store::crmWithPrefix("CRM ", f.text("campo(9)")));
}

} // namespace report::chapters
