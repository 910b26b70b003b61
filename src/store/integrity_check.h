#pragma once

#include "store/write_gate.h"

#include <QDateTime>
#include <QString>

#include <atomic>

namespace store {

inline constexpr int daysBetweenFullChecks = 7;

// Whether the desktop program's start must run SQLite's full check: when
// its last run did not end cleanly, or when the file is not as the program
// left it at its last clean close (changed outside it, or never noted). The
// open itself (header, schema, key) is the check otherwise.
bool fullCheckNeededAtStart(const QString& databasePath, bool lastRunEndedCleanly);

// Whether a week went by since the full check last passed (or it never did).
bool weeklyCheckDue(const QString& databasePath, const QDateTime& now);

// SQLite's full check on a connection of its own, for a background thread:
// it steps aside (and starts again) whenever the program's connection wants
// to write, and ends early when `cancel` is set.
enum class CheckOutcome { Passed, Damaged, Stopped, NotRun };
CheckOutcome checkInBackground(const QString& databasePath, const QString& password,
                               WriteGate& gate, const std::atomic<bool>& cancel);

} // namespace store
