#pragma once

#include "store/database.h"

#include <QString>

#include <memory>
#include <vector>

namespace app {

// One screen's values not yet stored: `values` for the row `caseKey` of `table`.
struct JournalEntry {
    QString screen;  // "PRINCIPAL", "OMBROS", "AGENDA1", ...
    QString caption; // the screen's name for the user
    QString caseKey;
    QString table;
    store::Row values;
};

// The edits of the open windows not yet stored, in a file beside the
// database (`revadiru.mdb.pending`): an SQLCipher file keyed with the
// database password, each write one transaction (atomic, on disk when it
// returns). It names the database it belongs to (its full path), so a
// journal copied beside another database is never applied there.
class EditJournal {
public:
    static QString pathFor(const QString& databasePath);

    EditJournal(QString databasePath, QString password);
    ~EditJournal();
    EditJournal(const EditJournal&) = delete;
    EditJournal& operator=(const EditJournal&) = delete;

    // Opens the file (creating it) now, so that no later write pays for the
    // key derivation. A damaged leftover is set aside first.
    store::Status prepare();
    // Replaces what the journal holds with `entries`; an empty list empties it.
    store::Status write(const std::vector<JournalEntry>& entries);
    // What the last write left in the file.
    const std::vector<JournalEntry>& entries() const { return written_; }
    // Closes and deletes the file.
    void remove();

    // A journal left by a run that ended without storing its edits.
    struct Found {
        enum class Kind { None, Entries, Foreign, Damaged } kind = Kind::None;
        std::vector<JournalEntry> entries;
    };
    static Found read(const QString& databasePath, const QString& password);
    // Renames the journal of `databasePath` out of the way
    // (`revadiru.mdb.pending-posto-de-lado-<data>`); the new path, or "" when
    // it could not be moved.
    static QString setAside(const QString& databasePath);
    // Deletes the journal of `databasePath` and its companion file.
    static bool discard(const QString& databasePath);

private:
    QString databasePath_;
    QString password_;
    std::unique_ptr<store::Database> file_;
    std::vector<JournalEntry> written_;
};

// Stored: every value of the entry is what the database holds. Gone: its
// case has no such row any more. Pending otherwise (and when the row cannot
// be read).
enum class EntryState { Pending, Stored, Gone };
EntryState entryState(store::Database& db, const JournalEntry& entry);

} // namespace app
