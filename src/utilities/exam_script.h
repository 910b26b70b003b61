#pragma once

#include <QString>
#include <QStringList>

namespace utilities {

// Where the examination script the program ships is looked for when none is
// chosen, in order: the program's folder, the usual install folder (Windows)
// and the database folder; in each, "RoteiroPer.doc" and then the
// "RoteiroPer.docx" that comes with the program.
QStringList defaultScriptCandidates(const QString& programFolder, const QString& databaseFolder);

// The first candidate that exists, in the platform's separators; "" if none.
QString findDefaultScript(const QString& programFolder, const QString& databaseFolder);

// The file-open filter of the "..." button.
QString scriptFileFilter();

} // namespace utilities
