#pragma once

#include "forms/form.h"
#include "store/database.h"

#include <functional>
#include <memory>

namespace scheduling {

// The scheduling record of one case while its screen is loaded (shown or
// not): the Form, the key it was loaded for, and the loaded flag the main
// window reads. Saving always goes to the key it was loaded for, even when
// the main window has moved on to another case.
class SchedulingRecord {
public:
    SchedulingRecord();
    ~SchedulingRecord();

    forms::Form& form() { return *form_; }
    const forms::Form& form() const { return *form_; }
    bool isLoaded() const { return loaded_; }
    QString loadedKey() const;

    // Loads the row of `key` (nothing when it has none) and, for a screen
    // that may be shown, fills the suggestion lists from every stored row.
    // Reading the values only (a report, a letter) needs no lists.
    enum class Lists { Fill, Skip };
    void load(store::Database* db, const QString& key, Lists lists = Lists::Fill);
    // Writes the fields into the row of the loaded key; false (with the
    // reason in `error`) when it could not be stored.
    bool save(store::Database* db, QString* error = nullptr);
    // Unloading: not loaded any more, then saved.
    bool unload(store::Database* db, QString* error = nullptr);

    // A defendant chosen from row n's list (1 … 8): its details come from the
    // first stored row naming it. Empty stored details leave the boxes alone.
    void completeDefendant(store::Database* db, int row);

    // Called after the fields were written into the row.
    std::function<void()> onSaved;

private:
    std::unique_ptr<forms::Form> form_;
    bool loaded_ = false;
};

// The suggestion lists, filled from every scheduling row in stored order.
void fillSuggestionLists(forms::Form& form, const std::vector<store::Row>& rows);

} // namespace scheduling
