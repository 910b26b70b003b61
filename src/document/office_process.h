#pragma once

#include <QProcess>
#include <QString>

namespace document::office {

// How this program starts LibreOffice: its scratch files go to `scratch`
// (inside a private job folder, so nothing of a document is left in the
// shared temporary folder), and it runs in a process group of its own, for
// the launcher starts the office program as a child of its own and ending
// the group ends both. With `dieWithThisProgram` the started process is
// also ended by the system should this program end without stopping it.
void prepareOfficeProcess(QProcess& process, const QString& scratch,
                          bool dieWithThisProgram = false);

// Ends the process and its group at once and waits for it.
void endOfficeProcess(QProcess& process);

} // namespace document::office
