#pragma once

#include "store/result.h"

#include <QString>

namespace document::office {

// The LibreOffice program (soffice), or empty when it is not installed.
// Looked up once per run: on the search path, then in the usual install
// folders.
QString program();

// Target formats of `convert`.
enum class Format { Docx, Doc, Pdf };

// How long one conversion may take before it is given up.
constexpr int defaultTimeLimitMs = 180000;

// Converts the document `input` with `soffice` into `format`, in a fresh
// folder of its own, and returns the new file's path (inside `workFolder`).
// Each run gets a private user profile, pre-seeded so that LibreOffice skips
// its first-start checks, and never touches the user's own profile. The
// program's exit code says nothing, so success is the output file existing
// and not being empty. Fails with Error::Missing when there is no LibreOffice.
store::Result<QString> convert(const QString& program, const QString& input, Format format,
                               const QString& workFolder, int timeLimitMs = defaultTimeLimitMs);

// LibreOffice's PDF export for e-filing: PDF/A-2b (fonts embedded), the
// photographs at most `maxDpi` at their printed size, re-encoded as JPEG at
// `jpegQuality` (1 to 100).
struct PdfExport {
    int maxDpi = 300;
    int jpegQuality = 90;
};

// Converts `input` to such a PDF, like `convert`.
store::Result<QString> convertToPdfA(const QString& program, const QString& input,
                                     const PdfExport& options, const QString& workFolder,
                                     int timeLimitMs = defaultTimeLimitMs);

// The number of pages of a PDF file; 0 when it cannot be told.
int pdfPageCount(const QString& pdfPath);

} // namespace document::office
