#pragma once

#include "store/database.h"

#include <QString>

namespace utilities {

// The two long texts of chapter 6 that the free-text editor keeps in the main
// case table: the claimant's work activities and the complaints reported.
enum class FreeText { Activities, Complaints };

struct FreeTexts {
    QString activities; // `ATIVIDADES`, column `atividades6`
    QString complaints; // `REFERIU`, column `queixas`

    QString& operator[](FreeText which) {
        return which == FreeText::Activities ? activities : complaints;
    }
    const QString& operator[](FreeText which) const {
        return which == FreeText::Activities ? activities : complaints;
    }
};

// The texts a case starts with: each a first line and a line break.
FreeTexts defaultFreeTexts();

// The stored texts of the case `key`; a Null column, a missing row or a
// failed read leaves that text at its default.
FreeTexts loadFreeTexts(store::Database& db, const QString& key);

// The columns storing the texts writes.
store::Row freeTextsRow(const FreeTexts& texts);

// Stores both texts into the case `key` (NotFound when there is no such case).
store::Status saveFreeTexts(store::Database& db, const QString& key, const FreeTexts& texts);

} // namespace utilities
