/*
 * Moves a form's values to and from a stored row, one control at a time. saveRecord walks the
 * screen's controls and collects savedValue for each bound, non-key, non-declared control that
 * passes its condition and its check. loadRecord hands each present, non-null column to loadValue.
 * Both use a control's own save or load function when it has one, and otherwise choose the
 * conversion by kind.
 */
#include "forms/record.h"

#include "forms/validation.h"

namespace forms {

std::optional<store::Value> savedValue(const Form& form, const Control& c) {
    if (c.save)
        return c.save(form);
    switch (c.kind) {
    case Kind::Check:
        // A check with a code stores that code or the unchecked code as text; a check without one
        // stores 1 or 0.
        if (!c.checkedCode.isEmpty())
            return store::Value(form.checked(c.name) ? c.checkedCode : c.uncheckedCode);
        return store::Value(form.checked(c.name) ? 1 : 0);
    case Kind::Options: {
        const QString option = form.chosen(c.name);
        // nullopt keeps the column out of the row, so the stored value stays; emptyWhenNone writes
        // an empty text instead, which clears it.
        if (option.isEmpty())
            return c.emptyWhenNone ? std::optional<store::Value>(store::Value(QString()))
                                   : std::nullopt;
        // The chosen option's code is stored, not its name.
        return store::Value(form.screen().at(option).code);
    }
    case Kind::Date: // as typed ("15031985") or as shown once left ("15/03/1985")
        // A date that tidiedText refuses reaches fromDisplay as an empty text.
        return store::Value::fromDisplay(store::Kind::Date,
                                         tidiedText(c, form.text(c.name)).value_or(QString()));
    case Kind::Stored:
        // A Stored control writes only through its own save function, which is handled above.
        return std::nullopt;
    default:
        return store::Value(form.text(c.name));
    }
}

store::Row saveRecord(const Form& form) {
    store::Row row;
    for (const Control& c : form.screen().controls()) {
        // The key column is loaded but never written here; declared columns are neither written
        // nor loaded.
        if (c.column.isEmpty() || c.key || c.declared)
            continue;
        if (c.saveWhen && !c.saveWhen(form))
            continue;
        // A typo not yet refused (a save while the field is still being
        // typed in) is not written: the stored value stays as it was. A
        // list's column holds free text, written as it stands.
        if (!c.isList() && validationMessage(c.validation, form.text(c.name)))
            continue;
        if (auto value = savedValue(form, c))
            row.insert(c.column, *value);
    }
    return row;
}

void loadValue(Form& form, const Control& c, const store::Value& value) {
    if (c.load) {
        c.load(form, value);
        return;
    }
    switch (c.kind) {
    case Kind::Check:
        // Without a checked code, any nonzero integer checks the box; with one, only that exact
        // text checks it.
        form.setChecked(c.name, c.checkedCode.isEmpty() ? value.integer() != 0
                                                        : value.text() == c.checkedCode);
        return;
    case Kind::Options:
        // The first option of the group whose code matches is chosen; when none matches, the group
        // is left as it was.
        for (const Control* option : form.screen().children(c.name))
            if (option->kind == Kind::Option && option->code == value.text()) {
                form.choose(option->name);
                return;
            }
        return;
    case Kind::Stored:
        return;
    default:
        form.setText(c.name, value.text());
    }
}

void loadRecord(Form& form, const store::Row& row) {
    // The Loading guard lasts for the whole walk, so every setter below runs inside it.
    Form::Loading loading(form);
    for (const Control& c : form.screen().controls()) {
        if (c.column.isEmpty() || c.declared)
            continue;
        auto it = row.constFind(c.column);
        if (it == row.constEnd() || it->isNull())
            continue;
        // loadWhen is tested after the earlier columns have been loaded, so it can depend on them.
        if (c.loadWhen && !c.loadWhen(form))
            continue;
        loadValue(form, c, *it);
    }
}

} // namespace forms
