#pragma once

#include "forms/form.h"
#include "store/database.h"

namespace forms {

// The generic saver and loader: every control bound to a column is written
// and read by its kind (text, list choice, date, check, option code), unless
// it brings its own save/load functions. Conditions (`saveWhen`, `loadWhen`)
// are evaluated on the form as the walk reaches them, in table order.

// The columns to write for the form's current state. Columns whose
// condition fails, option groups with nothing chosen and the key are left
// out, so their stored values stay as they were; so is a checked field
// (date, time, number) whose text its check refuses.
store::Row saveRecord(const Form& form);

// Sets the fields from a stored row, as a user's choices would (rules run).
// A Null or missing column leaves its field as it is; a fixed list whose
// stored text is not one of its items is left without a selection. The form
// is not marked modified.
void loadRecord(Form& form, const store::Row& row);

// The value a control writes, or nothing (a group with no option chosen).
std::optional<store::Value> savedValue(const Form& form, const Control& control);
// Sets one control from a stored value.
void loadValue(Form& form, const Control& control, const store::Value& value);

} // namespace forms
