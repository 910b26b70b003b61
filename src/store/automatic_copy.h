#pragma once

#include "store/write_gate.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>

namespace store {

// The desktop program's automatic copy into the backup folder, made in a
// background thread on a connection of its own through SQLite's backup
// facility, a few pages at a time (never in the middle of one of the
// program's writes: each step holds `gate`). Whether one is due is decided
// from what was noted at the last copy, without reading the file: the file
// changed since (size or change counter) and no copy was made today. The
// copy is written under a temporary name, synced, then renamed, so no half
// copy ever bears a copy's name; `cancel` stops it, leaving nothing behind.
// After a copy, the folder's copies are rotated by age (backup_rotation.h).
struct AutomaticCopy {
    enum class Outcome { Made, NotDue, LowDisk, Stopped, Failed };
    Outcome outcome = Outcome::NotDue;
    QString path;    // Made: the new copy
    QString message; // Failed: why, in the user's words
};

// Free space below this many times the database's size: no copy.
inline constexpr int spaceNeededPerDatabaseSize = 2;

AutomaticCopy makeAutomaticCopy(const QString& databasePath, const QString& password,
                                WriteGate& gate, const std::atomic<bool>& cancel,
                                const QDateTime& now = QDateTime::currentDateTime(),
                                const std::function<void(int percent)>& progress = {});

inline const QString lowDiskMessage =
    QStringLiteral("Pouco espaço em disco: a cópia de segurança automática não foi feita.");

} // namespace store
