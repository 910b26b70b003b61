#pragma once

#include "store/result.h"

#include <QString>

namespace document {

// The plain text of a document the user picked: .txt (UTF-8, else
// Windows-1252), .pdf (through `pdftotext -layout`, pages separated by a
// form feed), .docx (read here: one line per paragraph), and .doc, .rtf,
// .odt (turned into .docx by LibreOffice, `officeProgram`, first).
// Refusals are one-line Portuguese messages: a missing, empty or unreadable
// file, a type not read, a PDF with no text (a scanned image).
store::Result<QString> documentText(const QString& path, const QString& officeProgram);

// The paragraphs of a .docx package's main document, one per line (tabs as
// "\t", line breaks inside a paragraph as "\n").
store::Result<QString> docxText(const QString& path);

} // namespace document
