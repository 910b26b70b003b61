#include "store/backup_rotation.h"

#include <QSet>

#include <gtest/gtest.h>

using store::copiesKept;

namespace {

const QDateTime now(QDate(2026, 12, 14), QTime(12, 0));

QString copyAt(const QDateTime& t, const QString& tail = {}) {
    return QStringLiteral("revadiru-%1%2.mdb")
        .arg(t.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")), tail);
}

QDateTime at(int year, int month, int day, int hour = 10) {
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

} // namespace

// One folder of dated copies seen on 14/12/2026 at noon: which ones stay.
TEST(BackupRotation, KeepsTheNewestOfEachDayWeekAndMonth) {
    struct Copy {
        QString name;
        bool kept;
        bool opens = true;
    };
    const std::vector<Copy> copies = {
        {copyAt(at(2026, 12, 14, 9)), true},          // today's newest
        {copyAt(at(2026, 12, 14, 8)), false},         // an older one of today
        {copyAt(at(2026, 12, 13, 23)), false, false}, // yesterday's newest does not open...
        {copyAt(at(2026, 12, 13, 7)), true},          // ...so yesterday keeps this one
        {copyAt(at(2026, 12, 9), "_antes-de-restaurar"), true}, // rotated like the others
        {copyAt(at(2026, 12, 8)), true},                        // 6 days ago: the last day kept
        {copyAt(at(2026, 12, 7)), false}, // 7 days ago: week 1, whose newest is...
        {copyAt(at(2026, 12, 5)), false},
        {copyAt(at(2026, 12, 7, 20)), true},  // ...this one
        {copyAt(at(2026, 11, 20)), true},     // week 3 (24 days ago)
        {copyAt(at(2026, 11, 16)), false},    // 28 days ago: past the weeks, month 1 taken
        {copyAt(at(2026, 10, 30)), true},     // October's newest
        {copyAt(at(2026, 10, 2)), false},     // October's older one
        {copyAt(at(2026, 1, 5)), true},       // 11 months ago
        {copyAt(at(2025, 12, 31)), false},    // 12 months ago: too old
        {copyAt(at(2024, 3, 1)), false},
    };
    QStringList names;
    QSet<QString> unreadable;
    for (const Copy& c : copies) {
        names << c.name;
        if (!c.opens)
            unreadable.insert(c.name);
    }
    names << QStringLiteral("estado-do-banco.txt") << QStringLiteral("outro.mdb"); // not copies
    QStringList tried;
    const QStringList kept = copiesKept(names, now, copies[0].name, [&](const QString& name) {
        tried << name;
        return !unreadable.contains(name);
    });
    for (const Copy& c : copies)
        EXPECT_EQ(kept.contains(c.name), c.kept) << c.name.toStdString();
    EXPECT_FALSE(kept.contains("outro.mdb"));
    EXPECT_TRUE(tried.contains(copies[2].name)); // the unreadable one was tried, not counted
}

TEST(BackupRotation, AYearOfDailyCopiesKeepsAtMostTwentyThree) {
    QStringList names;
    for (int day = 0; day < 400; ++day)
        names << copyAt(now.addDays(-day).addSecs(-3600));
    const QStringList kept = copiesKept(names, now, names.first(), [](const QString&) {
        return true;
    });
    EXPECT_LE(kept.size(), 23);
    EXPECT_GE(kept.size(), 20);
    EXPECT_TRUE(kept.contains(names.first()));
    for (int day = 0; day < 7; ++day)
        EXPECT_TRUE(kept.contains(names[day])) << day;
}

// The clock was set back: the newest copy bears an older date than the others.
TEST(BackupRotation, TheNewestCopyStaysWhenTheClockWasSetBack) {
    const QDateTime setBack = now.addMonths(-14);
    const QString newest = copyAt(setBack);
    const QStringList names = {copyAt(now.addDays(-1)), copyAt(now.addDays(-2)), newest};
    const QStringList kept =
        copiesKept(names, setBack.addSecs(60), newest, [](const QString&) { return true; });
    EXPECT_TRUE(kept.contains(newest));
    // Those made before the clock went back are dated after "now": kept, age unknown.
    EXPECT_EQ(kept.size(), 3);
}

TEST(BackupRotation, ReadsTheTimeFromTheCopysName) {
    EXPECT_EQ(store::copyMadeAt("revadiru-2026-12-13_18-30-05.mdb"),
              QDateTime(QDate(2026, 12, 13), QTime(18, 30, 5)));
    EXPECT_EQ(store::copyMadeAt("revadiru-2026-12-13_18-30-05_002_antes-de-restaurar.mdb"),
              QDateTime(QDate(2026, 12, 13), QTime(18, 30, 5)));
    EXPECT_FALSE(store::copyMadeAt("revadiru-2026-12-13_18-30-05.mdb.parcial"));
    EXPECT_FALSE(store::copyMadeAt("revadiru.mdb"));
}
