#pragma once

#include "forms/dialogs.h"
#include "report/case_forms.h"
#include "report/report_primitives.h"
#include "report/unanswered_questions.h"

#include <vector>

namespace report {

// Writes `questions` one after the other: "Quesito <rótulo>: " in bold and
// the question, justified; "Resposta: " in bold and the answer (nothing
// after it when there is none); a blank line between two questions.
void writeQuestionList(ReportText& r, const std::vector<store::Question>& questions);

// Chapters 13 to 15 with stored questions: the party's questions of the
// report (round 0), after the heading's blank line. False, writing nothing,
// when the party has none stored, so the chapter's text is written instead.
bool writeQuestionsAndAnswers(ReportText& r, CaseForms& forms, store::Party party);

// The stored questions the report would print without an answer: one entry
// per question, in chapters 13 to 15 ("Quesito 3 da reclamada").
std::vector<UnansweredQuestion> unansweredStoredQuestions(CaseForms& forms);

// Before "GERAR LAUDO" writes: with N unanswered stored questions, asks
// "Há N quesitos sem resposta. Gerar o laudo assim mesmo?" ("Não" the
// default). True when there are none or the user goes on.
bool confirmUnansweredStoredQuestions(CaseForms& forms, forms::Dialogs& dialogs);

} // namespace report
