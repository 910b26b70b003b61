#pragma once

#include "document/document_writer.h"
#include "report/case_forms.h"
#include "report/report_run.h"

#include <QDate>

namespace report {

// "ESCLARECIMENTOS PERICIAIS": the expert's answers to a supplementary round
// of questions (round 1, 2, …), a document of its own after the report.
// The report's cover heading (court, process, claimant, defendants), the
// opening sentence, per party with questions in the round its heading and
// the questions and answers as the report writes them, and the report's
// closing (city and date right-aligned, signature line, name, CRM).
void writeClarifications(document::DocumentWriter& writer, CaseForms& forms,
                         const ReportFontChoice& font, int round, QDate today);

// How many questions the case has in `round` (any party).
int clarificationQuestionCount(CaseForms& forms, int round);

// The refusal for a round without questions.
QString noClarificationQuestionsMessage(const QString& claimant, int round);

} // namespace report
