#include "app/case_record.h"

#include "app/principal_screen.h"
#include "forms/record.h"
#include "store/case_tables.h"

#include <algorithm>

namespace app {

store::Status saveMainRecord(store::Database& db, const forms::Form& form) {
    const QString key = form.text("campo(1)");
    if (key.isEmpty())
        return store::Error{store::Error::Code::NotFound,
                            QStringLiteral("Nenhuma perícia aberta.")};
    return db.update(store::mainTable, key, forms::saveRecord(form));
}

bool loadMainRecord(store::Database& db, forms::Form& form, const QString& key) {
    auto row = db.seek(store::mainTable, key);
    if (!row || !row->has_value())
        return false;
    forms::loadRecord(form, **row);
    return true;
}

QStringList autocompleteItems(QStringList values) {
    values.removeAll(QString());
    std::stable_sort(values.begin(), values.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    for (qsizetype i = 0; i + 1 < values.size();) {
        if (values[i] == values[i + 1])
            values.removeAt(i + 1);
        else
            ++i;
    }
    return values;
}

void fillAutocompleteLists(store::Database& db, forms::Form& form) {
    QStringList columns;
    for (const AutocompleteList& l : autocompleteLists)
        columns << l.column;
    auto rows = db.scan(store::mainTable, columns);
    if (!rows)
        return;
    forms::Form::Loading loading(form);
    for (const AutocompleteList& l : autocompleteLists) {
        QStringList values;
        for (const store::Row& row : *rows)
            values << row.value(l.column).text();
        // The list's own text stays as typed; only its items change.
        const QString current = form.text(l.list);
        form.setItems(l.list, autocompleteItems(values));
        form.setText(l.list, current);
    }
}

} // namespace app
