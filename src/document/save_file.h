#pragma once

#include "document/document_writer.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace document {

// True when a word processor's lock file stands beside `path` (LibreOffice's
// ".~lock.<name>#", Word's "~$" owner file), i.e. the document is open there.
bool openInAnotherProgram(const QString& path);

// The OpenElsewhere outcome for `path`, with the message the user sees.
Outcome openElsewhereOutcome(const QString& path);
// The outcome for a target file the user may not write.
Outcome readOnlyOutcome(const QString& path);

// Writes a file's content into `fd` (an empty file open for writing);
// returns 0 or the errno of the failure. Lets large content go to the disk
// as it is made.
using FileContent = std::function<int(int fd)>;

// Writes `bytes` under `path` through a temporary file beside it that is
// written, flushed to the disk and only then renamed into place: a failed
// write (a full disk above all) leaves the old file byte-identical and is
// reported, never taken for success. The new file keeps the old one's
// permissions. OpenElsewhere when a word processor holds the file.
Outcome saveFileAtomically(const QString& path, const QByteArray& bytes);
Outcome saveFileAtomically(const QString& path, const FileContent& content);

// Creates `path` (which must not exist) owner-only and writes `bytes` to the
// disk, every write and the flush checked; a failure removes the file.
Outcome writeNewPrivateFile(const QString& path, const QByteArray& bytes);
Outcome writeNewPrivateFile(const QString& path, const FileContent& content);

// The content of the file at `source`, copied in pieces.
FileContent copyOfFile(const QString& source);

} // namespace document
