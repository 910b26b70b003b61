/*
 * Runs the due weekly integrity check and then the automatic backup copy on a worker thread,
 * reporting progress through `status` and clearing it afterwards. `start` launches the thread
 * once; `stop`, also called by the destructor, sets `cancel_` and joins. Work touching the
 * session's connection, marking it damaged, and the `finished` signal are queued to this object's
 * thread. `finished` is emitted at once when nothing can run.
 */
#include "app/background_database_work.h"

#include "store/automatic_copy.h"
#include "store/database_notes.h"
#include "store/integrity_check.h"

#include <QPointer>

namespace app {

const QString BackgroundDatabaseWork::checkingMessage =
    QStringLiteral("Verificando o banco de dados…");

BackgroundDatabaseWork::BackgroundDatabaseWork(Session& session, QDateTime now)
    : session_(session)
    , now_(std::move(now)) {}

BackgroundDatabaseWork::~BackgroundDatabaseWork() {
    stop();
}

void BackgroundDatabaseWork::start() {
    // Called twice or without a database, `finished` is emitted synchronously before start
    // returns.
    if (thread_.joinable() || !session_.database) {
        emit finished();
        return;
    }
    store::Database& db = *session_.database;
    // Another program editing the file does its own check and copy.
    const bool owned = session_.databaseLock != nullptr;
    running_ = true;
    thread_ = std::thread(&BackgroundDatabaseWork::run, this, db.path(), session_.databasePassword,
                          db.writeGate(), owned && !db.isReadOnly());
}

void BackgroundDatabaseWork::stop() {
    cancel_ = true;
    if (thread_.joinable())
        thread_.join();
}

void BackgroundDatabaseWork::run(QString path, QString password,
                                 std::shared_ptr<store::WriteGate> gate, bool copyAllowed) {
    // A damaged file skips the copy, so a copy is not made from damaged data.
    bool sound = true;
    if (copyAllowed && store::weeklyCheckDue(path, now_)) {
        emit status(checkingMessage);
        switch (store::checkInBackground(path, password, *gate, cancel_)) {
        case store::CheckOutcome::Passed:
            store::DatabaseNotes(path).recordFullCheck(now_);
            break;
        case store::CheckOutcome::Damaged:
            sound = false;
            store::DatabaseNotes(path).forgetCleanClose();
            // The connection belongs to the window's thread: switch it there.
            QMetaObject::invokeMethod(
                this,
                [this, password] {
                    if (session_.database)
                        session_.database->markDamaged(password);
                    emit damaged();
                },
                Qt::QueuedConnection);
            break;
        case store::CheckOutcome::Stopped:
        case store::CheckOutcome::NotRun:
            break;
        }
        emit status(QString());
    }
    if (sound && copyAllowed && !cancel_.load()) {
        // Starting at -1 makes the first percentage always shown; repeats of the same percentage
        // emit nothing.
        int shown = -1;
        const auto copied = store::makeAutomaticCopy(
            path, password, *gate, cancel_, now_, [&](int percent) {
                if (percent == shown)
                    return;
                shown = percent;
                emit status(QStringLiteral("Fazendo a cópia de segurança… %1%").arg(percent));
            });
        switch (copied.outcome) {
        case store::AutomaticCopy::Outcome::LowDisk:
            emit status(store::lowDiskMessage);
            break;
        case store::AutomaticCopy::Outcome::Failed:
            emit status(
                QStringLiteral("Não foi possível fazer a cópia de segurança automática. %1")
                    .arg(copied.message));
            break;
        case store::AutomaticCopy::Outcome::Made:
        case store::AutomaticCopy::Outcome::NotDue:
        case store::AutomaticCopy::Outcome::Stopped:
            // Clears the status line only if a progress percentage was put there.
            if (shown >= 0)
                emit status(QString());
            break;
        }
    }
    // Cleared before `finished` is queued, so a handler of `finished` already sees the work as
    // ended.
    running_ = false;
    QMetaObject::invokeMethod(this, [this] { emit finished(); }, Qt::QueuedConnection);
}

} // namespace app
