/*
 * Reads and writes a case's two chapter-6 free texts in the main case table, and falls back to
 * fixed opening lines when nothing is stored. loadFreeTexts starts from defaultFreeTexts and
 * replaces each text only when its column is not Null. saveFreeTexts writes the columns from
 * freeTextsRow, so both texts are always written together.
 */
#include "utilities/free_texts.h"

#include "store/case_tables.h"

namespace utilities {

namespace {
constexpr const char* activitiesColumn = "atividades6";
constexpr const char* complaintsColumn = "queixas";
} // namespace

FreeTexts defaultFreeTexts() {
    return {QStringLiteral("O Periciando relata que na função para que foi contratado exercia as "
                           "seguintes atividades:\n"),
            QStringLiteral("O(A) requerente nos referiu que ")};
}

FreeTexts loadFreeTexts(store::Database& db, const QString& key) {
    FreeTexts texts = defaultFreeTexts();
    auto found = db.seek(store::mainTable, key);
    // A failed seek and a missing row both return the defaults, so callers cannot tell either case
    // from a case with no stored texts.
    if (!found || !found->has_value())
        return texts;
    const store::Row& row = **found;
    if (const store::Value v = row.value(activitiesColumn); !v.isNull())
        texts.activities = v.text();
    if (const store::Value v = row.value(complaintsColumn); !v.isNull())
        texts.complaints = v.text();
    return texts;
}

store::Row freeTextsRow(const FreeTexts& texts) {
    return {{activitiesColumn, store::Value(texts.activities)},
            {complaintsColumn, store::Value(texts.complaints)}};
}

store::Status saveFreeTexts(store::Database& db, const QString& key, const FreeTexts& texts) {
    return db.update(store::mainTable, key, freeTextsRow(texts));
}

} // namespace utilities
