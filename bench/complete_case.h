#pragma once

// The stored rows of one complete case: every field of every screen holds a
// value, as in a finished case (long texts a few paragraphs, lists an item,
// every box ticked, the first option of each group chosen).
#include "app/principal_screen.h"
#include "exams/exam_conventions.h"
#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "forms/form.h"
#include "forms/record.h"
#include "scheduling/scheduling_screen.h"
#include "store/case_tables.h"

namespace bench {

inline const QString paragraph = QStringLiteral(
    "O(A) Reclamante refere dores nos ombros durante a jornada de trabalho, com piora ao final "
    "do dia e melhora parcial com o repouso e a medicação prescrita pelo médico assistente. ");

inline void fillCompletely(forms::Form& f) {
    for (const forms::Control& c : f.screen().controls()) {
        if (c.readOnly)
            continue;
        switch (c.kind) {
        case forms::Kind::Text:
            f.setText(c.name, c.maxLength > 0 && c.maxLength < 20
                                  ? QStringLiteral("1234567890").left(c.maxLength)
                                  : QStringLiteral("Texto do campo preenchido"));
            break;
        case forms::Kind::MultiText:
            f.setText(c.name, paragraph.repeated(2));
            break;
        case forms::Kind::FixedList:
        case forms::Kind::EditableList:
            if (!c.items.isEmpty())
                f.setText(c.name, c.items.last());
            break;
        case forms::Kind::Suggest:
            f.setText(c.name, QStringLiteral("Valor sugerido"));
            break;
        case forms::Kind::Check:
            f.setChecked(c.name, true);
            break;
        case forms::Kind::Options:
            for (const forms::Control* o : f.screen().children(c.name))
                if (o->kind == forms::Kind::Option) {
                    f.choose(o->name);
                    break;
                }
            break;
        default:
            break;
        }
    }
}

// Per table, without the key columns.
inline QMap<QString, store::Row> completeCaseRows() {
    QMap<QString, store::Row> rows;
    forms::Form principal(app::principalScreen());
    fillCompletely(principal);
    for (const char* date : {"campo(2)", "campo(12)"})
        principal.setText(date, "05/03/1980");
    rows[store::mainTable] = forms::saveRecord(principal);
    forms::Form agenda(scheduling::schedulingScreen());
    fillCompletely(agenda);
    rows["Agenda"] = forms::saveRecord(agenda);
    exams::ExamForms exams(nullptr, [] { return QStringLiteral("x"); });
    for (const exams::Module& m : exams::modules()) {
        forms::Form* form = exams.formFor(m.check);
        if (!form)
            continue;
        fillCompletely(*form);
        const store::Row saved = forms::saveRecord(*form);
        const exams::ExamScreen& screen = *m.examScreen();
        for (auto it = saved.begin(); it != saved.end(); ++it)
            rows[screen.tableOf(it.key(), m.table)].insert(it.key(), it.value());
    }
    for (auto& row : rows) {
        row.remove("Nome");
        row.remove("reclamante");
    }
    return rows;
}

} // namespace bench
