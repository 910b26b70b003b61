#pragma once

#include "forms/dialogs.h"

#include <QString>

#include <functional>

namespace document {

// Shows a document in the user's word processor; false when nothing could
// open it.
using DocumentOpener = std::function<bool(const QString& path)>;

// The desktop's program for the file, or else LibreOffice.
bool openInWordProcessor(const QString& path);

inline const QString emptyViewerPathMessage =
    QStringLiteral("Antes de visualizar o arquivo, primeiro defina-o na caixa de texto ao lado.");

// The "VISUALIZAR" buttons: an empty `path` shows `emptyMessage`; a file that
// does not exist or cannot be read shows "O arquivo <path> não foi
// encontrado. Verifique o local do arquivo."; otherwise the document is
// opened for viewing. True when it was opened.
bool viewDocument(const QString& path, forms::Dialogs& dialogs,
                  const QString& emptyMessage = emptyViewerPathMessage,
                  const DocumentOpener& open = openInWordProcessor);

// The message for a document that cannot be opened.
QString documentNotFoundMessage(const QString& path);

} // namespace document
