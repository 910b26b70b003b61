/*
 * Stores a case's editing screens automatically and keeps their unstored values in an edit
 * journal. Each edit restarts a single-shot store timer for that screen and, if idle, one shared
 * journal timer. An application-wide event filter stores a screen when its window is deactivated
 * and writes the journal when it closes. The `storing_` flag marks a store in progress, including
 * the event loop of its failure message, so re-entrant stores and `stored` calls defer to the
 * running store. `failing_` and `told_` keep each failure reported once, and `storedSinceJournal_`
 * stops the journal from carrying back values older than those just stored.
 */
#include "app/autosave.h"

#include "app/edit_journal.h"
#include "forms/dialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace app {

Autosave::Autosave(std::function<std::vector<forms::CaseScreen*>()> screens,
                   store::Database* database, EditJournal* journal, QObject* parent)
    : QObject(parent)
    , screens_(std::move(screens))
    , database_(database)
    , journal_(journal)
    , journalTimer_(new QTimer(this)) {
    // The journal timer is started only when idle, so it fires 300 ms after the first edit of a
    // burst instead of being pushed back by each keystroke.
    journalTimer_->setSingleShot(true);
    journalTimer_->setInterval(journalDelayMs);
    connect(journalTimer_, &QTimer::timeout, this, &Autosave::writeJournal);
    // Windows losing the focus or closing, wherever they are.
    QCoreApplication::instance()->installEventFilter(this);
}

Autosave::~Autosave() = default;

forms::CaseScreen* Autosave::find(const QString& name) const {
    for (forms::CaseScreen* s : screens_())
        if (s->name() == name)
            return s;
    return nullptr;
}

// Creates the screen's timer on first use, parented to this object, with the store delay current
// at that moment.
QTimer* Autosave::timerFor(const QString& name) {
    QTimer*& timer = timers_[name];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(storeDelay_);
        connect(timer, &QTimer::timeout, this, [this, name] { store(name); });
    }
    return timer;
}

// Timers already made take the new interval as well, not only those made later.
void Autosave::setStoreDelay(int ms) {
    storeDelay_ = ms;
    for (auto& [name, timer] : timers_)
        timer->setInterval(ms);
}

void Autosave::edited(const QString& name) {
    // On a read-only file no timer starts and onChanged is not called, so no unsaved marker
    // appears.
    if (database_ && database_->isReadOnly())
        return; // nothing can be stored; the start told so
    // Restarting on every edit stores 2 s after the last one: edits at 0 s and 1.5 s store at 3.5
    // s.
    timerFor(name)->start();
    if (journal_ && !journalTimer_->isActive())
        journalTimer_->start();
    if (onChanged)
        onChanged();
}

void Autosave::stored(const QString& name) {
    storedSinceJournal_.insert(name);
    // The store just done makes the pending timed store unneeded.
    if (auto it = timers_.find(name); it != timers_.end())
        it->second->stop();
    // Inside store() the failure sets and the journal are handled there after the screen's store
    // returns.
    if (storing_)
        return; // store() finishes the work
    failing_.remove(name);
    told_.remove(name);
    // A value the journal holds for this screen may be older than what was
    // just stored: it must not be offered back after a crash.
    if (journal_)
        for (const JournalEntry& e : journal_->entries())
            if (e.screen == name) {
                // One rewrite covers all of the screen's entries, hence the break.
                writeJournal();
                break;
            }
    if (onChanged)
        onChanged();
}

bool Autosave::store(const QString& name) {
    forms::CaseScreen* screen = find(name);
    // A screen gone or without edits counts as stored.
    if (!screen || !screen->isModified())
        return true;
    if (storing_) {
        // A store's message is up (its own event loop runs): try later.
        timerFor(name)->start();
        return true;
    }
    store::Status written = store::success();
    {
        // Set during the screen's store so a `stored` call it triggers returns early.
        QScopedValueRollback guard(storing_, true);
        written = screen->store();
    }
    if (written.ok()) {
        failing_.remove(name);
        told_.remove(name);
    } else {
        failing_.insert(name);
        if (!told_.contains(name)) {
            told_.insert(name);
            // The message runs its own event loop; timers firing meanwhile land in the deferral
            // above.
            QScopedValueRollback guard(storing_, true);
            forms::Dialogs::instance().message(screen->failureMessage(written.error().message));
        }
    }
    // Screens gone or stored by other means fail no more.
    for (auto it = failing_.begin(); it != failing_.end();) {
        forms::CaseScreen* s = find(*it);
        it = s && s->isModified() ? std::next(it) : failing_.erase(it);
    }
    if (journal_ && !journal_->entries().empty())
        writeJournal();
    if (onStored)
        onStored(failing_.isEmpty());
    if (onChanged)
        onChanged();
    return written.ok();
}

bool Autosave::storeAllQuietly() {
    // Written before the stores, so a crash or failure among them still finds every value in the
    // journal.
    writeJournal(); // first: whatever fails below is kept
    bool all = true;
    for (forms::CaseScreen* s : screens_()) {
        if (!s->isModified())
            continue;
        // Keeps `stored` calls from the screens' stores from clearing failure sets or rewriting
        // the journal.
        QScopedValueRollback guard(storing_, true);
        if (!s->store()) {
            all = false;
            failing_.insert(s->name());
        }
    }
    writeJournal();
    // A failure from an earlier timed store still counts, since successes here do not clear
    // `failing_`.
    if (onStored)
        onStored(all && failing_.isEmpty());
    return all;
}

bool Autosave::anyModified() const {
    for (const forms::CaseScreen* s : screens_())
        if (s->isModified())
            return true;
    return false;
}

void Autosave::writeJournal() {
    // Stopping the timer avoids a second, redundant write for the same edits.
    journalTimer_->stop();
    if (!journal_)
        return;
    std::vector<JournalEntry> entries;
    QSet<QString> held;
    for (forms::CaseScreen* s : screens_()) {
        if (!s->isModified())
            continue;
        held.insert(s->name());
        for (const forms::PendingRow& row : s->pendingRows())
            if (!row.key.isEmpty() && !row.values.isEmpty())
                entries.push_back({s->name(), s->caption(), row.key, row.table, row.values});
    }
    // Values a screen let go without storing them (its store failed as it
    // closed) stay until they are in the file.
    for (const JournalEntry& e : journal_->entries())
        if (!held.contains(e.screen) && !storedSinceJournal_.contains(e.screen) && database_ &&
            entryState(*database_, e) == EntryState::Pending)
            entries.push_back(e);
    // Cleared after each write: a screen's old entries are dropped only in the first write after
    // its store.
    storedSinceJournal_.clear();
    // Skips writing when there is nothing to write and nothing left in the journal to empty.
    if (entries.empty() && journal_->entries().empty())
        return;
    // A failed journal write is only warned about; edits and stores go on.
    if (store::Status s = journal_->write(entries); !s)
        qWarning("%s", qPrintable(s.error().message));
}

void Autosave::finish() {
    if (!journal_)
        return;
    writeJournal();
    if (journal_->entries().empty())
        journal_->remove();
}

bool Autosave::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowDeactivate || type == QEvent::Close) && watched->isWidgetType()) {
        const QString name = watched->objectName();
        if (forms::CaseScreen* screen = find(name); screen && screen->isModified()) {
            // Close writes synchronously while the screen still holds its values; deactivation
            // defers the store to a zero-delay timer so it runs after the event is handled.
            if (type == QEvent::Close)
                writeJournal(); // before the window stores and lets go of its values
            else
                QTimer::singleShot(0, this, [this, name] { store(name); });
        }
    }
    // The event always passes on unchanged; the filter only watches.
    return QObject::eventFilter(watched, event);
}

} // namespace app
