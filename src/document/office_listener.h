#pragma once

#include "document/office_profile.h"

#include <QProcess>
#include <QString>

#include <memory>

namespace document {
class WorkFolder;
}

namespace document::office {

// A LibreOffice kept running through a session of the desktop program, so
// that a report's conversions and its page-count layout do not start one
// each time: while it runs, `convertAll` hands its work to it (LibreOffice
// passes a conversion asked of a second start to the instance that already
// runs on the same profile, and waits for it to be done).
//
// It works on the kept profile, taken only when free and held until it is
// stopped; it is stopped when this object goes, and the system ends it
// should this program be killed first. Nothing of it is left behind.
class Listener {
public:
    // How long a conversion waits for a listener still starting.
    static constexpr int readyWaitMs = 60000;

    explicit Listener(QString program);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Starts LibreOffice without waiting for it; false when there is none,
    // when the kept profile is in use, or when another listener runs.
    bool start();
    // Ends LibreOffice and gives the kept profile back.
    void stop();

    bool isRunning() const;
    // Waits up to `waitMs` until it takes requests; false when it will not.
    bool waitUntilReady(int waitMs);
    // The process started (the office program or its launcher); 0 when none.
    qint64 processId() const;
    // The profile argument that reaches this instance.
    QString profileArgument() const { return profile_.argument(); }

    // The running listener for `program`, if any.
    static Listener* active(const QString& program);

private:
    void launch();
    QString socketPath() const;

    QString program_;
    Profile profile_;
    std::unique_ptr<WorkFolder> session_; // its scratch files and the document it holds open
    QProcess process_;
    QStringList arguments_;
    qint64 group_ = 0;
    int restarts_ = 0;
    QString pipeName_;
};

} // namespace document::office
