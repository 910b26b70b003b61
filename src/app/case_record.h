#pragma once

#include "app/principal_screen.h"
#include "forms/form.h"
#include "store/database.h"

#include <array>

namespace app {

// The main window's record of a case in `Trabalhadores`.

// Stores the form into the row of its key (the text of `campo(1)`); the
// conditional writes of the chapter tables leave some columns as stored.
store::Status saveMainRecord(store::Database& db, const forms::Form& form);

// Fills the form from the row of `key`; false when there is no such row (the
// form keeps its defaults).
bool loadMainRecord(store::Database& db, forms::Form& form, const QString& key);

// An autocomplete list from stored values: empty values left out, sorted
// alphabetically ignoring letter case (equal texts next to each other), and
// exact repeats removed; texts that differ only in letter case are all kept.
QStringList autocompleteItems(QStringList values);

// The eight autocomplete lists, read from every case each time a case is
// shown. A list that reads as it did the last time keeps its sorted items and
// its box is not refilled: thousands of items, eight lists, every opening.
class AutocompleteLists {
public:
    void fill(store::Database& db, forms::Form& form);

private:
    struct Read {
        QStringList values; // as the file gave them
        QStringList items;  // the list made from them
    };
    std::array<Read, std::size(autocompleteLists)> last_;
};

// Fills the eight autocomplete lists from every case, once.
void fillAutocompleteLists(store::Database& db, forms::Form& form);

} // namespace app
