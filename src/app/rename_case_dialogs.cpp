#include "app/rename_case_dialogs.h"

#include "app/case_name.h"
#include "app/main_window.h"
#include "forms/dialogs.h"
#include "forms/form_view.h"
#include "store/case_tables.h"

namespace app {

namespace {

QString takenMessage(const QString& name) {
    return QStringLiteral("Já existe uma perícia para o(a) reclamante %1.\nFavor escolher um "
                          "nome diferente.")
        .arg(oneLine(name));
}

// The new name, asked until it is one no other case holds; nullopt when
// the user cancels or keeps the name.
std::optional<QString> askNewName(forms::Dialogs& dialogs, store::Database& db,
                                  const QString& current) {
    QString typed = current;
    for (;;) {
        const auto answer =
            dialogs.input(QStringLiteral("Digite o novo nome completo do(a) reclamante."),
                          QStringLiteral("NOME"), typed);
        if (!answer)
            return std::nullopt;
        typed = *answer;
        const auto name = cleanCaseName(typed);
        if (!name) {
            dialogs.message(name.error().message);
            continue;
        }
        if (*name == current)
            return std::nullopt;
        const auto names = store::caseNames(db);
        if (names && names->contains(*name)) {
            dialogs.message(takenMessage(*name));
            continue;
        }
        return *name;
    }
}

} // namespace

bool renameOpenCase(MainWindow& window) {
    forms::Dialogs& dialogs = forms::Dialogs::instance();
    if (!window.isCaseOpen()) {
        dialogs.message(QStringLiteral("Para renomear uma perícia, por favor, abra-a primeiro."));
        return false;
    }
    if (!window.session().database)
        return false;
    store::Database& db = *window.session().database;
    const QString from = window.caseKey();
    const auto to = askNewName(dialogs, db, from);
    if (!to)
        return false;

    // Every screen stores under the old name before the rows move.
    window.view().commitPendingEdits();
    MainWindow::Hooks& hooks = window.hooks();
    const QStringList shown = hooks.shownScreens ? hooks.shownScreens() : QStringList();
    window.caseScreens().closeAll();
    bool renamed = false;
    if (window.saveCase()) {
        const store::Status moved = store::renameCase(db, from, *to);
        renamed = bool(moved);
        if (!moved)
            dialogs.message(moved.error().code == store::Error::Code::DuplicateKey
                                ? takenMessage(*to)
                                : QStringLiteral("Não foi possível renomear a perícia de %1.\n%2")
                                      .arg(from, moved.error().message));
    }
    if (renamed) {
        forms::Form& form = window.form();
        forms::Form::Loading loading(form);
        form.setText(QStringLiteral("campo(1)"), *to);
        // Chapter 3's copy of the name follows it.
        if (!form.text(QStringLiteral("campo(10)")).isEmpty())
            form.setText(QStringLiteral("campo(10)"), *to);
    }
    // The screens that were up come back, under the name the case now has.
    for (const QString& screen : shown) {
        if (screen == QLatin1String("AGENDA1")) {
            if (hooks.scheduling)
                hooks.scheduling();
        } else if (hooks.examine) {
            hooks.examine(screen);
        }
    }
    if (renamed)
        window.caseRenamed();
    return renamed;
}

} // namespace app
