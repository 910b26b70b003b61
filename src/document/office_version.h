#pragma once

#include <QString>

namespace document::office {

// The "major.minor" version of the LibreOffice `program` ("7.4"); "" when it
// cannot be told. The program is asked (`--version`, which costs about as
// much as starting it) at most once per run, and the answer is kept in the
// private cache folder for later runs for as long as the program's files
// keep their modification times, so an update is asked again.
QString version(const QString& program);

// What identifies one installed state of `program`: its real path and the
// modification times of its launcher and of the office program beside it.
QString installationKey(const QString& program);

} // namespace document::office
