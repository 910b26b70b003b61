/*
 * Decides which dated copies in the backup folder to keep, and removes the rest. `copyMadeAt`
 * reads a copy's time from its name, and `periodsOf` lists the day, week and month slots a copy
 * could fill. `copiesKept` walks the copies newest first, keeping one only when it fills a slot
 * still empty and opens. `rotateCopies` gathers the folder's dated names, tests each through a
 * read-only OwnConnection with the password, and deletes the ones not kept, oldest first.
 */
#include "store/backup_rotation.h"

#include "store/own_connection.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <vector>

namespace store {

std::optional<QDateTime> copyMadeAt(const QString& fileName) {
    // The optional "_N" number and the "_antes-de-restaurar" tail do not change the time read.
    static const QRegularExpression pattern(QStringLiteral(
        "^revadiru-(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2})(_\\d+)?(_antes-de-restaurar)?\\.mdb$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    const QDateTime t =
        QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    // A name that fits the pattern but is no real time, such as month 13, gives nothing.
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

namespace {

struct Dated {
    QString name;
    QDateTime made;
};

// The periods a copy made on `day` can be the newest of, seen from `today`.
std::vector<QString> periodsOf(QDate day, QDate today) {
    std::vector<QString> periods;
    // Counts whole calendar days and ignores the time of day.
    const qint64 daysAgo = day.daysTo(today);
    if (daysAgo < keptDays)
        periods.push_back(QStringLiteral("d%1").arg(daysAgo));
    // Weeks are blocks of 7 days counted back from today, not calendar weeks: a copy from 10 days
    // ago falls in w1.
    if (daysAgo < 7 * keptWeeks)
        periods.push_back(QStringLiteral("w%1").arg(daysAgo / 7));
    // Months are calendar months: a copy from 31 January, seen on 1 February, is m1 although it is
    // one day old.
    const int monthsAgo = (today.year() * 12 + today.month()) - (day.year() * 12 + day.month());
    if (monthsAgo < keptMonths)
        periods.push_back(QStringLiteral("m%1").arg(monthsAgo));
    return periods;
}

} // namespace

QStringList copiesKept(const QStringList& fileNames, const QDateTime& now, const QString& newest,
                       const std::function<bool(const QString&)>& opens) {
    std::vector<Dated> copies;
    for (const QString& name : fileNames)
        if (const auto made = copyMadeAt(name))
            copies.push_back({name, *made});
    // Newest first; within one second the numbered names come after the plain one.
    std::sort(copies.begin(), copies.end(), [](const Dated& a, const Dated& b) {
        return a.made != b.made ? a.made > b.made : a.name > b.name;
    });
    QStringList kept;
    // `newest` is kept before the loop even when older copies would fill its slots. It fills no
    // slot at this point; when the loop reaches it, it still takes any slot left open.
    if (fileNames.contains(newest) && opens(newest))
        kept << newest;
    std::set<QString> filled;
    for (const Dated& copy : copies) {
        // Dated after now: the clock was set back since, and its age cannot
        // be told; it stays until the clock passes it.
        if (copy.made > now) {
            if (!kept.contains(copy.name))
                kept << copy.name;
            continue;
        }
        std::vector<QString> open;
        for (const QString& period : periodsOf(copy.made.date(), now.date()))
            if (!filled.count(period))
                open.push_back(period);
        // A copy that would fill no empty slot is dropped without being opened. One that fails to
        // open fills nothing, so the next older copy can take its slots.
        if (open.empty() || (!kept.contains(copy.name) && !opens(copy.name)))
            continue;
        // Every open slot is taken at once. A copy from today fills d0, w0 and m0, so another copy
        // from this month is kept only for a day or week slot.
        filled.insert(open.begin(), open.end());
        if (!kept.contains(copy.name))
            kept << copy.name;
    }
    return kept;
}

QStringList rotateCopies(const QString& folder, const QString& password, const QDateTime& now,
                         const QString& newest) {
    const QDir dir(folder);
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files))
        if (copyMadeAt(name))
            names << name;
    // Each test opens the file read-only with the password. A copy that does not open is never
    // kept, except one dated after `now`.
    const auto opens = [&](const QString& name) {
        return OwnConnection(dir.filePath(name), password, OwnConnection::Access::ReadOnly)
            .isOpen();
    };
    const QStringList kept = copiesKept(names, now, newest, opens);
    std::vector<Dated> gone;
    for (const QString& name : names)
        if (!kept.contains(name))
            gone.push_back({name, *copyMadeAt(name)});
    std::sort(gone.begin(), gone.end(), [](const Dated& a, const Dated& b) {
        return a.made != b.made ? a.made < b.made : a.name < b.name;
    });
    QStringList removed;
    for (const Dated& copy : gone)
        if (QFile::remove(dir.filePath(copy.name)))
            removed << copy.name;
    return removed;
}

} // namespace store
