#include "document/office_profile.h"

#include "document/office_version.h"
#include "document/save_file.h"
#include "document/work_folder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace document::office {

namespace {

// Written beside LibreOffice's own files: the version the profile was
// seeded for, so that a new LibreOffice gets a fresh profile.
const QString seedMarker = QStringLiteral("zentravico-seed");

// The settings a profile holds after a first run; with them LibreOffice
// skips the first-start wizard and its graphics self-test (3 to 4 seconds).
QByteArray seededSettings(const QString& version) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                     "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                     "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
                     "oor:name=\"FirstRun\" oor:op=\"fuse\"><value>false</value></prop></item>\n";
    if (!version.isEmpty())
        xml += "<item oor:path=\"/org.openoffice.Setup/Product\"><prop "
               "oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>" +
               version.toLatin1() + "</value></prop></item>\n";
    xml += "</oor:items>\n";
    return xml;
}

bool makePrivateFolder(const QString& path) {
    return QDir().mkpath(path) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool seed(const QString& folder, const QString& version) {
    return makePrivateFolder(folder) && makePrivateFolder(folder + "/user") &&
           writeNewPrivateFile(folder + "/user/registrymodifications.xcu", seededSettings(version));
}

QString urlOf(const QString& folder) {
    return QUrl::fromLocalFile(folder).toString();
}

// LibreOffice processes of this user still working with `folder`: left by
// a run that was killed (the lock went with it, the office program did
// not). Whoever holds the lock may end them.
void endOrphansOf(const QString& folder) {
#ifdef Q_OS_LINUX
    const QByteArray marker = ("-env:UserInstallation=" + urlOf(folder)).toUtf8();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const pid_t pid = pid_t(entry.toInt(&numeric));
        if (!numeric || pid == ::getpid())
            continue;
        struct stat st {};
        if (::stat(QFile::encodeName("/proc/" + entry).constData(), &st) != 0 ||
            st.st_uid != ::getuid())
            continue;
        QFile cmdline("/proc/" + entry + "/cmdline");
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& argument : cmdline.readAll().split('\0'))
            if (argument == marker) {
                ::kill(pid, SIGKILL);
                break;
            }
    }
#else
    Q_UNUSED(folder);
#endif
}

// Makes the kept profile ready for a run: no leftovers of a killed run and
// seeded for this LibreOffice.
bool prepareKept(const QString& folder, const QString& program) {
    endOrphansOf(folder);
    const QString wanted = version(program);
    QFile marker(folder + "/" + seedMarker);
    const bool current = marker.open(QIODevice::ReadOnly) && marker.readAll() == wanted.toUtf8() &&
                         QFile::exists(folder + "/user/registrymodifications.xcu");
    marker.close();
    if (current) {
        // LibreOffice's own lock, left by a run that was stopped.
        QFile::remove(folder + "/user/.lock");
        return true;
    }
    QDir(folder).removeRecursively();
    return seed(folder, wanted) && writeNewPrivateFile(folder + "/" + seedMarker, wanted.toUtf8());
}

int openLockFile() {
    const QString folder = privateCacheFolder();
    if (folder.isEmpty())
        return -1;
    return ::open(QFile::encodeName(folder + "/libreoffice-profile.lock").constData(),
                  O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// The lock of the kept profile within `waitMs`, or -1.
int lockKept(int waitMs) {
    const int fd = openLockFile();
    if (fd < 0)
        return -1;
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (deadline.hasExpired())
            break;
        QThread::msleep(50);
    }
    ::close(fd);
    return -1;
}

} // namespace

QString keptProfileFolder() {
    const QString folder = privateCacheFolder();
    return folder.isEmpty() ? QString() : folder + "/libreoffice-profile";
}

Profile::Profile(Profile&& other) noexcept
    : lock_(std::exchange(other.lock_, -1))
    , path_(std::exchange(other.path_, QString())) {}

Profile& Profile::operator=(Profile&& other) noexcept {
    if (this != &other) {
        release();
        lock_ = std::exchange(other.lock_, -1);
        path_ = std::exchange(other.path_, QString());
    }
    return *this;
}

Profile::~Profile() {
    release();
}

void Profile::release() {
    if (lock_ >= 0) {
        ::close(lock_); // drops the lock
        lock_ = -1;
    } else if (!path_.isEmpty()) {
        QDir(path_).removeRecursively();
    }
    path_.clear();
}

QString Profile::argument() const {
    return "-env:UserInstallation=" + urlOf(path_);
}

void Profile::discard() {
    if (lock_ >= 0 && !path_.isEmpty()) {
        endOrphansOf(path_);
        QDir(path_).removeRecursively();
    }
}

Profile Profile::keptIfFree(const QString& program) {
    return keptWithin(program, 0);
}

Profile Profile::acquire(const QString& program, const QString& jobFolder, int waitMs) {
    if (Profile kept = keptWithin(program, waitMs); kept.isValid())
        return kept;
    Profile throwaway;
    const QString folder = jobFolder + "/profile";
    if (seed(folder, version(program)))
        throwaway.path_ = folder;
    else
        QDir(folder).removeRecursively();
    return throwaway;
}

Profile Profile::keptWithin(const QString& program, int waitMs) {
    Profile kept;
    const QString folder = keptProfileFolder();
    if (folder.isEmpty())
        return kept;
    const int fd = lockKept(waitMs);
    if (fd < 0)
        return kept;
    kept.lock_ = fd;
    if (!prepareKept(folder, program))
        return Profile(); // unlocks
    kept.path_ = folder;
    return kept;
}

} // namespace document::office
