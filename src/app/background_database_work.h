#pragma once

#include "app/session.h"

#include <QDateTime>
#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

namespace app {

// What the desktop program does with its database once the window is up, in
// a thread of its own so that nothing waits for it: SQLite's full check when
// a week went by since it last passed, then the automatic copy when one is
// due. It tells its progress through `status` (for the status bar). A check
// that finds the file damaged switches the session's database to read-only
// and emits `damaged` (in the window's thread); what the user typed stays in
// the open screens. Destroying it (closing the program) stops it cleanly and
// waits for it: a copy under way is abandoned and leaves no file behind.
class BackgroundDatabaseWork : public QObject {
    Q_OBJECT
public:
    explicit BackgroundDatabaseWork(Session& session,
                                    QDateTime now = QDateTime::currentDateTime());
    ~BackgroundDatabaseWork() override;

    void start();
    // Stops the work and waits for its thread.
    void stop();
    bool isRunning() const { return running_.load(); }

    static const QString checkingMessage;

signals:
    void status(const QString& text); // an empty text clears it
    void damaged();
    void finished();

private:
    void run(QString path, QString password, std::shared_ptr<store::WriteGate> gate,
             bool copyAllowed);

    Session& session_;
    QDateTime now_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> running_{false};
    std::thread thread_;
};

} // namespace app
