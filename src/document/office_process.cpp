#include "document/office_process.h"

#include <QProcessEnvironment>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace document::office {

void prepareOfficeProcess(QProcess& process, const QString& scratch, bool dieWithThisProgram) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), scratch);
    process.setProcessEnvironment(environment);
#ifdef Q_OS_UNIX
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([dieWithThisProgram, parent] {
        ::setpgid(0, 0);
#ifdef Q_OS_LINUX
        if (dieWithThisProgram) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) // this program ended before the line above
                ::_exit(1);
        }
#else
        Q_UNUSED(dieWithThisProgram);
        Q_UNUSED(parent);
#endif
    });
#else
    Q_UNUSED(dieWithThisProgram);
#endif
}

void endOfficeProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
#ifdef Q_OS_UNIX
    if (process.processId() > 0)
        ::kill(-pid_t(process.processId()), SIGKILL);
#endif
    process.kill();
    process.waitForFinished(5000);
}

} // namespace document::office
