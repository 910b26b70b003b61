#include "app/edit_recovery.h"

#include "app/edit_journal.h"
#include "forms/dialogs.h"

#include <QDir>

namespace app {

namespace {

const QString title = QStringLiteral("Alterações recuperadas");
const QStringList buttons{QStringLiteral("Manter"), QStringLiteral("Descartar")};
// A box closed without an answer comes back; after this many, the journal
// is set aside untouched.
constexpr int timesAsked = 3;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void tellSetAside(forms::Dialogs& dialogs, const QString& why, const QString& aside) {
    dialogs.message(
        aside.isEmpty()
            ? QStringLiteral("%1 Ele não pôde ser posto de lado; nada dele foi aplicado.")
                  .arg(why)
            : QStringLiteral("%1 Nada dele foi aplicado; ele foi posto de lado como \"%2\".")
                  .arg(why, shown(aside)),
        QStringLiteral("Atenção"));
}

// The claimants in the order first met, each with the screens of its entries.
QString questionFor(const std::vector<JournalEntry>& entries) {
    QStringList claimants;
    QMap<QString, QStringList> screens;
    for (const JournalEntry& e : entries) {
        if (!claimants.contains(e.caseKey))
            claimants << e.caseKey;
        QStringList& list = screens[e.caseKey];
        if (!list.contains(e.caption))
            list << e.caption;
    }
    QStringList lines;
    for (const QString& c : claimants)
        lines << recoveredEditsMessage(c, screens[c]);
    return lines.join('\n') +
           QStringLiteral("\n\nDeseja manter essas alterações? \"Manter\" grava-as na perícia; "
                          "\"Descartar\" deixa a perícia como estava gravada.");
}

store::Status applyEntries(store::Database& db, const std::vector<JournalEntry>& entries) {
    return db.transaction([&]() -> store::Status {
        for (const JournalEntry& e : entries)
            if (store::Status s = db.update(e.table, e.caseKey, e.values); !s)
                return s;
        return store::success();
    });
}

} // namespace

QString recoveredEditsMessage(const QString& claimant, const QStringList& screens) {
    return QStringLiteral("Foram recuperadas alterações não salvas de %1: %2.")
        .arg(claimant, screens.join(QStringLiteral(", ")));
}

QString recoverEdits(store::Database& db, const QString& password, forms::Dialogs& dialogs) {
    if (db.isReadOnly())
        return {}; // another program's journal, or nothing may be written
    const QString journal = EditJournal::pathFor(db.path());
    const EditJournal::Found found = EditJournal::read(db.path(), password);
    switch (found.kind) {
    case EditJournal::Found::Kind::None:
        return {};
    case EditJournal::Found::Kind::Damaged:
        tellSetAside(dialogs,
                     QStringLiteral("O arquivo de alterações não salvas \"%1\" está danificado "
                                    "ou não pôde ser lido.")
                         .arg(shown(journal)),
                     EditJournal::setAside(db.path()));
        return {};
    case EditJournal::Found::Kind::Foreign:
        tellSetAside(dialogs,
                     QStringLiteral("O arquivo de alterações não salvas \"%1\" não pertence a "
                                    "este banco de dados.")
                         .arg(shown(journal)),
                     EditJournal::setAside(db.path()));
        return {};
    case EditJournal::Found::Kind::Entries:
        break;
    }
    // What reached the file before the end, or belongs to a case deleted
    // since, is not offered.
    std::vector<JournalEntry> pending;
    for (const JournalEntry& e : found.entries)
        if (entryState(db, e) == EntryState::Pending)
            pending.push_back(e);
    if (pending.empty()) {
        EditJournal::discard(db.path());
        return {};
    }
    const QString question = questionFor(pending);
    for (int asked = 0; asked < timesAsked; ++asked) {
        const std::optional<int> answer = dialogs.choose(question, title, buttons);
        if (!answer)
            continue;
        if (*answer == 1) {
            EditJournal::discard(db.path());
            return {};
        }
        if (store::Status s = applyEntries(db, pending); !s) {
            tellSetAside(dialogs,
                         QStringLiteral("Não foi possível gravar as alterações recuperadas: %1")
                             .arg(s.error().message),
                         EditJournal::setAside(db.path()));
            return {};
        }
        EditJournal::discard(db.path());
        return pending.front().caseKey;
    }
    tellSetAside(dialogs, QStringLiteral("As alterações recuperadas não foram aplicadas."),
                 EditJournal::setAside(db.path()));
    return {};
}

} // namespace app
