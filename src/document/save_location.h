#pragma once

#include "document/document_viewer.h"
#include "forms/dialogs.h"

#include <QString>

#include <functional>
#include <optional>

namespace document {

// The folder the user last saved a report or a list into, kept between runs;
// the first time, the user's Documents folder (or the home folder).
QString outputFolder();
// Remembers the folder holding `filePath` for the next save.
void rememberOutputFolder(const QString& filePath);

// `name` with the characters no file name may hold (\ / : * ? " < > | and
// control characters) replaced by "-", and no dots or blanks at its end.
QString fileNameSafe(const QString& name);

inline const QString replaceFileQuestion =
    QStringLiteral("Já existe um arquivo com este nome.\nDeseja substituí-lo?");

// Asks where to save a word-processor document: the save dialog starts in the
// remembered folder with `suggestedName`; a name typed without ".doc" or
// ".docx" gets ".docx"; an existing file is replaced only when the user says
// so (No asks again). The folder chosen is remembered. nullopt when cancelled.
std::optional<QString> chooseWordDocumentPath(forms::Dialogs& dialogs, const QString& title,
                                              const QString& filter, const QString& suggestedName);

// The folder holding a file, shown by the desktop's file manager; false when
// nothing could show it.
bool openContainingFolder(const QString& filePath);

// A further button of that message and what it does.
struct FurtherAction {
    QString label;
    std::function<void()> run;
};

// After a document was written: where it is, with "Abrir documento" and "Abrir
// pasta" (and `further`, when given). Each failure to open is told in plain
// words.
void tellDocumentSaved(forms::Dialogs& dialogs, const QString& text, const QString& path,
                       const DocumentOpener& openDocument,
                       const DocumentOpener& openFolder = openContainingFolder,
                       const std::optional<FurtherAction>& further = std::nullopt);

// The message for a document no program could open.
QString noProgramOpensMessage(const QString& path);

} // namespace document
