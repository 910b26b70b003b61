#include "app/sorted_case_names.h"

#include "store/case_tables.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <vector>

namespace app {

namespace {

struct Named {
    QCollatorSortKey key;
    qint64 stored; // rowid: the order among names that compare equal
    QString name;
};

} // namespace

store::Result<QStringList> sortedCaseNames(store::Database& db) {
    const QString table = QString::fromLatin1(store::mainTable);
    if (!db.storedColumns(table).contains(QStringLiteral("Nome")))
        return QStringList(); // a read-only older file without the table
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<Named> names;
    const store::Status read =
        db.select(QStringLiteral("SELECT \"Nome\", rowid FROM %1 ORDER BY \"Nome\"")
                      .arg(store::quoteIdentifier(table)),
                  {}, [&](const std::vector<store::Value>& row) {
                      const QString name = row[0].text();
                      names.push_back({collator.sortKey(name), row[1].integer(), name});
                  });
    if (!read)
        return read.error();
    std::sort(names.begin(), names.end(), [](const Named& a, const Named& b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.stored < b.stored;
    });
    QStringList sorted;
    sorted.reserve(qsizetype(names.size()));
    for (const Named& n : names)
        sorted << n.name;
    return sorted;
}

} // namespace app
