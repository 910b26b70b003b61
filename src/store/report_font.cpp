#include "store/report_font.h"

#include "store/case_tables.h"

namespace store {

ReportFont readReportFont(Database& db) {
    ReportFont font;
    auto rows = db.scan(settingsTable);
    if (!rows || rows->size() < 2)
        return font;
    const Row& settings = rows->back();
    if (!settings.value("roteiro").isNull())
        font.name = settings.value("roteiro").text();
    bool ok = false;
    const double size = settings.value("ad").text().trimmed().replace(',', '.').toDouble(&ok);
    if (ok && size > 0)
        font.size = int(size);
    return font;
}

Status saveReportFont(Database& db, const ReportFont& font) {
    return db.transaction([&]() -> Status {
        auto count = db.count(settingsTable);
        if (!count)
            return count.error();
        const Row settings{{"roteiro", Value(font.name)},
                           {"ad", Value(QString::number(font.size))}};
        if (*count == 0)
            if (Status s = db.append(settingsTable, {{"roteiro", Value("aa")}}); !s)
                return s;
        if (*count < 2)
            return db.append(settingsTable, settings);
        return db.updateAt(settingsTable, -1, settings);
    });
}

} // namespace store
