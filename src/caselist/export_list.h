#pragma once

#include "document/document_viewer.h"
#include "document/document_writer.h"

#include <QStringList>

namespace caselist {

// The exported list: centred title "LISTA DE RECLAMANTES" (Times New Roman 24
// bold), the filter label (16), three empty paragraphs, then one name per
// paragraph (justified, 12, not bold).
void writeNameList(document::DocumentWriter& writer, const QString& filterLabel,
                   const QStringList& names);

// Asks where to save the list (the remembered folder, "Lista de reclamantes -
// <dd-mm-aaaa>.docx"), writes it there and opens it for the user. An empty
// list gives "Não há nenhum nome na lista.". Returns the document's path, or
// an empty text when nothing was written.
QString exportNameList(const QString& filterLabel, const QStringList& names,
                       forms::Dialogs& dialogs,
                       const document::DocumentOpener& open = document::openInWordProcessor);

} // namespace caselist
