#pragma once

#include "document/document_writer.h"

#include <QByteArray>
#include <QString>

namespace document {

// True when a word processor's lock file stands beside `path` (LibreOffice's
// ".~lock.<name>#", Word's "~$" owner file), i.e. the document is open there.
bool openInAnotherProgram(const QString& path);

// The OpenElsewhere outcome for `path`, with the message the user sees.
Outcome openElsewhereOutcome(const QString& path);

// Writes `bytes` under `path` through a temporary file renamed into place, so
// a failure never leaves a half-written file. OpenElsewhere when a word
// processor holds the file or the old file cannot be replaced.
Outcome saveFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace document
