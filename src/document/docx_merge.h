#pragma once

#include "document/document_writer.h"
#include "document/docx_package.h"
#include "document/zip_package.h"

namespace document {

// Copies the whole body of the word-processing package `source` into `host`,
// before the node `before` of the host's body: paragraphs and tables with
// their direct formatting; the pictures and other parts they refer to, with
// new names and relationship ids; the styles they use, mapped by name to the
// host's styles or copied (the source's default look is carried along so the
// text keeps its appearance); its lists, renumbered. The source's page setup,
// headers, footers, notes and comments stay behind.
// Unreadable when `source` is not a word-processing document.
Outcome mergeDocument(DocxPackage& host, const PackageParts& source, pugi::xml_node before);

} // namespace document
