#pragma once

#include <QString>
#include <QTemporaryDir>

namespace document {

// The program's own scratch space: one owner-only folder per user under the
// system's temporary folder, and in it one folder per job (the page-count
// copy of a report, LibreOffice's profile, input copy, output and scratch
// files). A job folder is removed when its WorkFolder goes; one left by a
// killed run is removed at the next start (removeLeftoverWorkFolders).
QString privateTemporaryRoot();

// What the program keeps between runs on this machine (LibreOffice's
// version, its kept profile): an owner-only folder in the user's cache
// folder. "" when no such folder can be had (nothing is then kept).
QString privateCacheFolder();

class WorkFolder {
public:
    WorkFolder();
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// A new private folder for a document handed over to the user's word
// processor (a letter): unlike a job folder it outlives the call and the run,
// for the word processor still shows the document. "" when none can be made.
QString newViewingFolder();

// Removes the job folders of runs that are no longer alive, and the viewing
// folders of runs that are over once their documents are closed in the word
// processor and a week old (so a letter saved in place by mistake is not lost
// at the next start).
void removeLeftoverWorkFolders();

} // namespace document
