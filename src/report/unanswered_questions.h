#pragma once

#include "report/case_forms.h"

#include <QString>

#include <vector>

namespace report {

// A question of the open case that the report would print unanswered: an
// empty place in a sentence, or a sentence stating what nobody chose.
struct UnansweredQuestion {
    int chapter = 0;                // of the report, 1 to 18
    bool onScheduling = false;      // answered on the scheduling screen, not the main window
    QString control;                // the field that answers it
    QString question;               // as the screen asks it
    bool printsAffirmative = false; // the report then states it as if answered "Sim"
};

// The unanswered questions of the case as the report would read it (the
// same screens), in chapter order. Nothing is changed; the report is not
// written.
std::vector<UnansweredQuestion> unansweredQuestions(CaseForms& forms);

// "2. Identificação" ... "18. Honorários do Perito": the chapter as the
// report's index names it.
QString chapterTitle(int chapter);

} // namespace report
