#pragma once

#include "document/document_writer.h"

#include <QString>

namespace document {

// The size limit of one file in the labour courts' e-filing system, in
// megabytes: a setting of the user's, 10 unless changed (earlier rules of the
// courts allowed 3 and 1.5).
double courtPdfLimitMegabytes();
void setCourtPdfLimitMegabytes(double megabytes);
inline constexpr double defaultCourtPdfLimitMegabytes = 10;

// What making the e-filing PDF of a report ended in.
struct CourtPdf {
    Outcome saved;    // how saving under the path ended
    qint64 bytes = 0; // the saved file's size
    int pages = 0;
    int photoDpi = 300;   // the photographs' resolution at their printed size
    bool reduced = false; // the photographs were reduced to meet the limit
    bool fits = true;     // false: even the smallest result is over the limit
    QString message;      // what the user is told, saved or not
};

// Makes a PDF/A-2b of the finished report `docx` (its own page layout, fonts
// embedded) and saves it under `pdfPath`. When it is over `maxBytes`, the
// photographs are re-encoded at a lower resolution, never below 150 dpi at
// their printed size; when nothing fits, the smallest result is saved all the
// same and `fits` is false. The .docx is only read.
CourtPdf saveCourtPdf(const QString& officeProgram, const QString& docx, const QString& pdfPath,
                      qint64 maxBytes);

// Megabytes as the user reads them ("1,5").
QString megabytesText(double megabytes);

} // namespace document
