#pragma once

#include "store/result.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace document::office {

// The LibreOffice program (soffice), or empty when it is not installed.
// Looked up once per run: on the search path, then in the usual install
// folders.
QString program();

// Target formats of `convert`.
enum class Format { Docx, Doc, Pdf };

// How long one conversion may take before it is given up.
constexpr int defaultTimeLimitMs = 180000;

// Converts the documents `inputs` with one run of `soffice` into `format`,
// in a fresh folder of its own inside `workFolder`, and gives, for each
// input in order, the new file's path or why there is none. The run works
// with a private, pre-seeded user profile (the one kept for this user when
// it is free, see office_profile.h) and never touches the user's own
// profile; while the desktop program keeps a LibreOffice running (see
// office_listener.h) the work is handed to it. The run may take
// `timeLimitMs` per document. The program's exit code says nothing, so
// success is each output file existing and not being empty. Missing when
// there is no LibreOffice or no such input.
std::vector<store::Result<QString>> convertAll(const QString& program, const QStringList& inputs,
                                               Format format, const QString& workFolder,
                                               int timeLimitMs = defaultTimeLimitMs);

// One document: `convertAll` of it alone.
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
