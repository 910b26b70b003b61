#pragma once

#include "report/case_forms.h"

#include <QString>

#include <vector>

namespace app {

// Where a review line's link leads: the screen, its page or sub-page, and
// the field that gets the cursor.
struct ReviewTarget {
    enum class Screen { Main, Scheduling, Exam };
    Screen screen = Screen::Main;
    int chapter = 0;  // Main: the chapter (1 to 18)
    QString module;   // Exam: the module's screen ("OMBROS")
    QString page;     // Exam: its part page ("Parte(2)"); Scheduling: its tab ("FrameHonorarios")
    QString control;  // the field to put the cursor in
};

// One thing the report would print unfinished.
struct ReviewLine {
    int chapter = 0;  // of the report, for the order
    QString group;    // "3. Participantes da Perícia", "8. Exame Físico Especial — OMBROS"
    QString item;     // "CRM", "PALPAÇÃO"
    QString missing;  // "sem resposta: ficará em branco no laudo"
    ReviewTarget target;
};

// A check adds the lines it finds. The review is the list of checks below;
// a new kind of line is one more registration in `reviewChecks()`.
using ReviewCheck = void (*)(report::CaseForms& forms, std::vector<ReviewLine>& lines);
struct RegisteredCheck {
    const char* name;
    ReviewCheck check;
};
const std::vector<RegisteredCheck>& reviewChecks();

// Every check's lines, grouped by chapter (examination modules in chapter 8,
// in report order), each check's own order kept within a group.
std::vector<ReviewLine> reviewCase(report::CaseForms& forms);

// The lines as `review NAME` prints them: group, item and what is missing,
// separated by tabs, one line each.
QString reviewTable(const std::vector<ReviewLine>& lines);

// The checks themselves (case_review.cpp).
void uncheckedQuestions(report::CaseForms& forms, std::vector<ReviewLine>& lines);
void emptyExamParts(report::CaseForms& forms, std::vector<ReviewLine>& lines);
void leftPlaceholders(report::CaseForms& forms, std::vector<ReviewLine>& lines);

// The texts a placeholder left in a field reads as: "Fls. XXX", "dd/mm/aaaa", ...
// The first one `text` holds, or "".
QString placeholderIn(const QString& text);

} // namespace app
