/*
 * Prints and checks the stored questions of chapters 13 to 15. A party's questions count only when
 * its chapter's presented option is chosen on the principal form. printed() then gives the round-0
 * questions, or none at all. The chapter writer and the unanswered check both go through
 * printed(), so they agree on which questions exist.
 */
#include "report/question_answers.h"

#include <algorithm>

namespace report {

namespace {

// Only the chapters whose "Foram apresentados" is chosen print their stored
// questions; the other questions wait in the case without a place in the report.
const char* const presentedOption[] = {"Option42", "Option43", "Option46"};

std::vector<store::Question> printed(CaseForms& forms, store::Party party) {
    // The index is int(party) - 1, so a party value must lie from 1 to 3 to fall within the three
    // options. Those values map in order to Option42, Option43 and Option46.
    if (!forms.principal().isChosen(QString::fromLatin1(presentedOption[int(party) - 1])))
        return {};
    return store::questionsOf(forms.questions(), party, 0);
}

bool unanswered(const store::Question& q) {
    return q.resposta.trimmed().isEmpty();
}

// "Quesito 3", also for a label that says "Quesito" itself.
QString labelled(const store::Question& q) {
    const QString label = q.rotulo.trimmed();
    // A label of "3" becomes "Quesito 3". A label that already starts with "quesito", in any
    // letter case, is kept as written, so the word is not doubled.
    return label.startsWith(QLatin1String("quesito"), Qt::CaseInsensitive)
               ? label
               : QStringLiteral("Quesito ") + label;
}

} // namespace

void writeQuestionList(ReportText& r, const std::vector<store::Question>& questions) {
    document::DocumentWriter& w = r.writer();
    // The alignment in force is saved here and restored at the end, so text written after the list
    // keeps the caller's alignment.
    const document::Alignment before = w.alignment();
    r.align(document::Alignment::Justify);
    bool first = true;
    for (const store::Question& q : questions) {
        if (!first)
            r.blankLine();
        first = false;
        r.heading(labelled(q) + ": ");
        r.text(q.pergunta.trimmed());
        r.paragraph();
        // With an empty or all-blank answer, the heading has no trailing space and nothing follows
        // it.
        if (unanswered(q)) {
            r.heading("Resposta:");
        } else {
            r.heading("Resposta: ");
            r.text(q.resposta.trimmed());
        }
    }
    r.align(before);
}

bool writeQuestionsAndAnswers(ReportText& r, CaseForms& forms, store::Party party) {
    const std::vector<store::Question> questions = printed(forms, party);
    if (questions.empty())
        return false;
    writeQuestionList(r, questions);
    return true;
}

std::vector<UnansweredQuestion> unansweredStoredQuestions(CaseForms& forms) {
    std::vector<UnansweredQuestion> found;
    for (store::Party party : {store::Party::Claimant, store::Party::Defendant, store::Party::Judge})
        for (const store::Question& q : printed(forms, party))
            if (unanswered(q))
                found.push_back({12 + int(party), false, QStringLiteral("Quesitos"),
                                 labelled(q) + ' ' + store::partyOfWhom(party),
                                 false});
    return found;
}

bool confirmUnansweredStoredQuestions(CaseForms& forms, forms::Dialogs& dialogs) {
    const std::size_t count = unansweredStoredQuestions(forms).size();
    if (count == 0)
        return true;
    // One question takes the singular sentence. Any larger count, for example 3, fills %1 and
    // gives "Há 3 quesitos sem resposta…".
    const QString text = count == 1
                             ? QStringLiteral("Há 1 quesito sem resposta. Gerar o laudo assim mesmo?")
                             : QStringLiteral("Há %1 quesitos sem resposta. Gerar o laudo assim "
                                              "mesmo?")
                                   .arg(count);
    // No is the default answer, so only an explicit Yes lets the report go on.
    return dialogs.question(text, QStringLiteral("Atenção"), false, forms::Dialogs::Answer::No) ==
           forms::Dialogs::Answer::Yes;
}

} // namespace report
