#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace app {

// True when the arguments name a command, so the program runs without a window.
bool isCommand(const QStringList& arguments);

// Runs a command (`init`, `import-case`, `export-case`, `list`, `settings`)
// and returns the process exit code. `arguments` excludes the program name.
int runCommand(const QStringList& arguments, const QString& programFolder, QTextStream& out,
               QTextStream& err);

} // namespace app
