#pragma once

#include "report/report_run.h"

// The chapters of the report, each reading the screens of the case through
// `run.forms` and appending to `run.writer`.
namespace report::chapters {

void cover(ReportRun& run);
void preliminaries(ReportRun& run);      // 1
void identification(ReportRun& run);     // 2
void participants(ReportRun& run);       // 3
void professiographic(ReportRun& run);   // 4
void socialSecurity(ReportRun& run);     // 5
void presentIllness(ReportRun& run);     // 6
void generalExamination(ReportRun& run); // 7
void specialExamination(ReportRun& run); // 8, the general part

void occupationalHistory(ReportRun& run);    // 9
void workplace(ReportRun& run);              // 10
void scientificBasis(ReportRun& run);        // 11
void conclusion(ReportRun& run);             // 12
void questions(ReportRun& run, int chapter); // 13, 14, 15
void bibliography(ReportRun& run);           // 16
void additionalDocuments(ReportRun& run);    // 17
void fees(ReportRun& run);                   // 18
void closing(ReportRun& run);                // 19 and the closing page

} // namespace report::chapters
