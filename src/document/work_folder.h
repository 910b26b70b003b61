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

class WorkFolder {
public:
    WorkFolder();
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// Removes the job folders of runs that are no longer alive.
void removeLeftoverWorkFolders();

} // namespace document
