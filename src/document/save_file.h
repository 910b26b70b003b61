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
// The outcome for a target file the user may not write.
Outcome readOnlyOutcome(const QString& path);

// Writes `bytes` under `path` through a temporary file beside it that is
// written, flushed to the disk and only then renamed into place: a failed
// write (a full disk above all) leaves the old file byte-identical and is
// reported, never taken for success. The new file keeps the old one's
// permissions. OpenElsewhere when a word processor holds the file.
Outcome saveFileAtomically(const QString& path, const QByteArray& bytes);

// Creates `path` (which must not exist) owner-only and writes `bytes` to the
// disk, every write and the flush checked; a failure removes the file.
Outcome writeNewPrivateFile(const QString& path, const QByteArray& bytes);

} // namespace document
