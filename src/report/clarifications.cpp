/*
 * Builds the supplementary-answers document for one round, plus the count and the refusal message
 * used around it. writeClarifications reads the principal screen, the scheduling screen and all
 * questions from CaseForms once, at the start. It writes the cover block, then filters the
 * questions by party and round with store::questionsOf. It ends with the same city, date and
 * signature block as the report's closing. clarificationQuestionCount counts across every party,
 * so a caller can refuse with noClarificationQuestionsMessage before any document is opened.
 */
#include "report/clarifications.h"

#include "report/question_answers.h"
#include "report/report_primitives.h"
#include "report/report_values.h"

namespace report {

namespace {

// Indexed by the party's value minus one, in the claimant, defendant, judge order that the loop in
// writeClarifications walks.
const char* const partyHeadings[] = {"QUESITOS COMPLEMENTARES DO(A) AUTOR(A)",
                                     "QUESITOS COMPLEMENTARES DA RECLAMADA",
                                     "QUESITOS COMPLEMENTARES DO JUIZ"};

// The eight defendant lists Combo8 to Combo15 of the scheduling screen; all eight texts are passed
// on, empty ones included.
QStringList defendants(const forms::Form& agenda) {
    QStringList names;
    for (int combo = 8; combo <= 15; ++combo)
        names << agenda.text(QStringLiteral("Combo%1").arg(combo));
    return names;
}

} // namespace

int clarificationQuestionCount(CaseForms& forms, int round) {
    int count = 0;
    for (const store::Question& q : forms.questions())
        count += q.rodada == round;
    return count;
}

QString noClarificationQuestionsMessage(const QString& claimant, int round) {
    return QStringLiteral("A perícia de %1 não tem quesitos complementares na rodada %2; nada foi "
                          "gravado.")
        .arg(claimant)
        .arg(round);
}

void writeClarifications(document::DocumentWriter& w, CaseForms& forms,
                         const ReportFontChoice& font, int round, QDate today) {
    const forms::Form& f = forms.principal();
    const forms::Form& agenda = forms.scheduling();
    const std::vector<store::Question> all = forms.questions();
    ReportText r(w);

    w.setFont(font.name, font.size);
    r.align(document::Alignment::Center);
    // The heading is four points above the body size, e.g. 12 becomes 16, and the size goes back
    // to the body size right after.
    w.setFontSize(font.size + 4);
    r.heading("ESCLARECIMENTOS PERICIAIS");
    w.setFontSize(font.size);
    r.paragraph(3);
    r.align(document::Alignment::Left);
    r.text("EXMO. SR. DR. JUIZ DA " + agenda.text("Combo3").toUpper());
    r.paragraph(3);
    r.text("Ref. Processo:  " + agenda.text("Text1(0)"));
    r.paragraph();
    r.text("Reclamante:     " + f.text("campo(1)").toUpper());
    r.paragraph();
    r.text("Reclamada:      " + coverDefendants(defendants(agenda)));
    r.paragraph(3);

    r.align(document::Alignment::Justify);
    r.text(f.text("campo(8)") +
           ", Perito Judicial nomeado nos autos do processo em epígrafe, vem, respeitosamente, "
           "prestar os esclarecimentos solicitados, nos seguintes termos:");
    for (store::Party party : {store::Party::Claimant, store::Party::Defendant, store::Party::Judge}) {
        const std::vector<store::Question> questions = store::questionsOf(all, party, round);
        // A party without questions in this round gets no heading at all, so a round asked only by
        // the judge shows only the judge's heading.
        if (questions.empty())
            continue;
        r.chapter(QString::fromUtf8(partyHeadings[int(party) - 1]));
        r.blankLine();
        writeQuestionList(r, questions);
    }

    // The closing, as the report's last page ends.
    r.paragraph(4);
    r.align(document::Alignment::Right);
    const DateInWords date = dateInWords(today);
    r.text(agenda.text("Combo4") + ", " + date.day + " de " + date.month + " de " + date.year);
    r.paragraph(4);
    r.align(document::Alignment::Center);
    r.text(QString(33, '_'));
    r.paragraph();
    r.text(f.text("campo(8)"));
    r.paragraph();
    r.text("CRM " + f.text("campo(9)"));
}

} // namespace report
