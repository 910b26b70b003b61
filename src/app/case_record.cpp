/*
 * Reads and writes the main window's form as the open case's row in the main table, and keeps the
 * autocomplete boxes in step with the values stored across all cases. saveMainRecord takes the key
 * from `campo(1)`, and loadMainRecord fills the form only from a row that was actually found.
 * AutocompleteLists::fill remembers, for each list, the values it read last time and the items
 * built from them. A read that matches the last one skips both the sorting and the refilling of
 * the box.
 */
#include "app/case_record.h"

#include "app/principal_screen.h"
#include "forms/record.h"
#include "store/case_tables.h"

#include <algorithm>

namespace app {

store::Status saveMainRecord(store::Database& db, const forms::Form& form) {
    const QString key = form.text("campo(1)");
    // An empty key means no case is open, so a NotFound error is returned without touching the
    // database.
    if (key.isEmpty())
        return store::Error{store::Error::Code::NotFound,
                            QStringLiteral("Nenhuma perícia aberta.")};
    return db.update(store::mainTable, key, forms::saveRecord(form));
}

bool loadMainRecord(store::Database& db, forms::Form& form, const QString& key) {
    auto row = db.seek(store::mainTable, key);
    // Both a failed seek and a missing row return false and leave the form untouched.
    if (!row || !row->has_value())
        return false;
    forms::loadRecord(form, **row);
    return true;
}

QStringList autocompleteItems(QStringList values) {
    values.removeAll(QString());
    // Letter case is ignored first, and ties fall back to exact order, so exact repeats end up
    // adjacent: {"b","a","A","a"} sorts to "A","a","a","b".
    std::stable_sort(values.begin(), values.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    // std::unique only drops adjacent equals; the tie-break above makes that enough, so the
    // example becomes "A","a","b".
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

void AutocompleteLists::fill(store::Database& db, forms::Form& form) {
    forms::Form::Loading loading(form);
    for (size_t i = 0; i < std::size(autocompleteLists); ++i) {
        const AutocompleteList& l = autocompleteLists[i];
        // Each value once, read from the column's index when the file has it.
        QStringList values;
        // A column the file does not store counts as a successful read with no values; a failed
        // select skips the list and keeps its box and its last read.
        const bool stored =
            db.storedColumns(store::mainTable).contains(QString::fromLatin1(l.column));
        const store::Status read =
            !stored
                ? store::success()
                : db.select("SELECT DISTINCT " + store::quoteIdentifier(l.column) + " FROM " +
                                QString::fromLatin1(store::mainTable),
                            {},
                            [&](const std::vector<store::Value>& row) { values << row[0].text(); });
        if (!read)
            continue;
        Read& last = last_[i];
        // The empty check also rebuilds on the first call, when last_ starts empty.
        if (values != last.values || last.values.isEmpty()) {
            last.items = autocompleteItems(values);
            last.values = std::move(values);
        }
        // The box is refilled only when its items differ, which avoids reloading thousands of
        // entries.
        if (form.items(l.list) == last.items)
            continue;
        // The list's own text stays as typed; only its items change.
        const QString current = form.text(l.list);
        form.setItems(l.list, last.items);
        form.setText(l.list, current);
    }
}

void fillAutocompleteLists(store::Database& db, forms::Form& form) {
    // A fresh object has no earlier read, so every list is rebuilt; a box already holding the same
    // items is still left alone.
    AutocompleteLists().fill(db, form);
}

} // namespace app
