#pragma once

#include <QStringList>

namespace app {

// "Perícias recentes": the last cases opened, newest first, kept in the
// user's settings; and whether the program opens the last one at start.
inline constexpr int recentCasesKept = 10;

// `list` with `name` first, no repeats, at most `recentCasesKept`.
QStringList withRecentCase(QStringList list, const QString& name);

QStringList recentCases();
void rememberRecentCase(const QString& name);

bool reopenLastCaseAtStart();
void setReopenLastCaseAtStart(bool reopen);

} // namespace app
