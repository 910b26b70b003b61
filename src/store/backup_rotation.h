#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace store {

// The copies in the backup folder are kept by age: the newest of each of the
// last 7 days, of each of the last 4 weeks and of each of the last 12 months
// (at most 23 files); the rest go, oldest first.
inline constexpr int keptDays = 7;
inline constexpr int keptWeeks = 4;
inline constexpr int keptMonths = 12;

// When a copy in the backup folder was made, read from its name
// ("revadiru-2026-12-13_18-30-05.mdb", "…_002.mdb", "…_antes-de-restaurar.mdb");
// nothing for a file that is not one of the program's copies.
std::optional<QDateTime> copyMadeAt(const QString& fileName);

// Which of the copies named `fileNames` are kept at `now`. `opens` tells
// whether a copy opens with the password: one that does not is never counted
// as kept. `newest` (the last automatic copy, as the program noted it) is
// always kept when it opens, even when a clock set back dated it before the
// others; a copy dated after `now` (made before the clock was set back) is
// kept, its age unknown. The files it does not keep are to be removed.
QStringList copiesKept(const QStringList& fileNames, const QDateTime& now, const QString& newest,
                       const std::function<bool(const QString&)>& opens);

// Removes from `folder` the copies `copiesKept` does not keep, oldest first;
// a copy is tried with `password`. The names removed.
QStringList rotateCopies(const QString& folder, const QString& password, const QDateTime& now,
                         const QString& newest);

} // namespace store
