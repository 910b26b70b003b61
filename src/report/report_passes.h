#pragma once

#include "report/report_run.h"

namespace report {

// Writes the whole report into `run.writer` in the five passes, in order:
// 1 the cover and chapters 1 to 8's general part; 2, 3 and 4 the sections of
// the ticked examination regions; 5 chapters 9 to 19 and the closing page.
// The progress bar goes from 1 to 19; 20 is the caller's, once the document
// is saved. Documents that could not be copied in are in `run.imports`.
void writeReport(ReportRun& run);

void writeFirstPass(ReportRun& run);
void writeExaminationPass(ReportRun& run, int pass);
void writeLastPass(ReportRun& run);

} // namespace report
