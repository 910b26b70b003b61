#include "store/integrity_check.h"

#include "store/database_notes.h"
#include "store/own_connection.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>

#include <chrono>

namespace store {

bool fullCheckNeededAtStart(const QString& databasePath, bool lastRunEndedCleanly) {
    if (!lastRunEndedCleanly)
        return true;
    const auto noted = DatabaseNotes(databasePath).cleanClose();
    return !noted || noted != FileStamp::of(databasePath);
}

bool weeklyCheckDue(const QString& databasePath, const QDateTime& now) {
    const auto last = DatabaseNotes(databasePath).lastFullCheck();
    // A clock set back makes the last check look to come later: check then too.
    return !last || *last > now || last->daysTo(now) >= daysBetweenFullChecks;
}

namespace {

struct Interruption {
    WriteGate& gate;
    const std::atomic<bool>& cancel;
};

int stepAside(void* context) {
    const auto* i = static_cast<Interruption*>(context);
    return i->cancel.load() || i->gate.writerWaiting() ? 1 : 0;
}

enum class Pass { Ok, Damaged, Interrupted, Busy, Failed };

Pass runOnce(sqlite3* db, Interruption& interruption) {
    const auto hold = interruption.gate.holdForRead();
    sqlite3_progress_handler(db, 1000, &stepAside, &interruption);
    sqlite3_stmt* st = nullptr;
    Pass pass = Pass::Failed;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const bool ok =
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
            rc = sqlite3_step(st);
            pass = ok && rc == SQLITE_DONE ? Pass::Ok : Pass::Damaged;
        }
    }
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
        pass = Pass::Damaged;
    else if ((rc & 0xff) == SQLITE_INTERRUPT)
        pass = Pass::Interrupted;
    else if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        pass = Pass::Busy;
    sqlite3_finalize(st); // ends the read before the gate opens
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    return pass;
}

} // namespace

CheckOutcome checkInBackground(const QString& databasePath, const QString& password,
                               WriteGate& gate, const std::atomic<bool>& cancel) {
    OwnConnection connection(databasePath, password, OwnConnection::Access::ReadOnly);
    if (!connection.isOpen()) {
        const int code = connection.errorCode() & 0xff;
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? CheckOutcome::Damaged
                                                               : CheckOutcome::NotRun;
    }
    Interruption interruption{gate, cancel};
    // A save interrupts the check, which then starts again from the beginning;
    // a run of saves that never lets it finish leaves it to the next start.
    for (int attempt = 0; attempt < 50; ++attempt) {
        switch (runOnce(connection.get(), interruption)) {
        case Pass::Ok:
            return CheckOutcome::Passed;
        case Pass::Damaged:
            return CheckOutcome::Damaged;
        case Pass::Failed:
            return CheckOutcome::NotRun;
        case Pass::Interrupted:
        case Pass::Busy:
            if (cancel.load())
                return CheckOutcome::Stopped;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            break;
        }
    }
    return CheckOutcome::NotRun;
}

} // namespace store
