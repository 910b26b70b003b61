#pragma once

#include <QObject>

class QSocketNotifier;

namespace app {

// SIGTERM (a logout, a shutdown, `kill`), SIGHUP and SIGINT turned into a Qt
// signal delivered by the event loop: the handler only writes a byte to a
// pipe (all a signal handler may safely do), and the loop reads it. One
// instance at a time; the default handlers come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace app
