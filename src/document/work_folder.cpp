#include "document/work_folder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace document {

namespace {

// Job folders are named after the process that made them, so that the next
// start can tell a killed run's leftovers from a running program's work.
const QString jobPrefix = QStringLiteral("job-");
const QString viewingPrefix = QStringLiteral("view-");
constexpr int viewingDays = 7;

bool processAlive(qint64 pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The folder must be ours and closed to others; a folder someone else made
// under the shared temporary folder is not used.
bool isPrivateFolder(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

// A viewing folder goes when no word processor holds one of its documents
// (its lock file stands beside it) and nothing in it changed for a week.
bool viewingFolderDone(const QDir& folder) {
    const QDateTime weekAgo = QDateTime::currentDateTime().addDays(-viewingDays);
    for (const QFileInfo& file :
         folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString name = file.fileName();
        if (name.startsWith(".~lock.") || name.startsWith("~$") || file.lastModified() > weekAgo)
            return false;
    }
    return true;
}

} // namespace

QString privateTemporaryRoot() {
    const QString root = QDir::tempPath() + "/zentravico-" + QString::number(::getuid());
    const QByteArray native = QFile::encodeName(root);
    if (::mkdir(native.constData(), 0700) != 0 && errno == EEXIST) {
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
            ::chmod(native.constData(), 0700);
    }
    if (isPrivateFolder(native))
        return root;
    // Taken by somebody else: a fresh private folder of our own.
    QByteArray fallback = QFile::encodeName(QDir::tempPath() + "/zentravico-XXXXXX");
    if (::mkdtemp(fallback.data()))
        return QFile::decodeName(fallback);
    return QDir::tempPath();
}

QString privateCacheFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty() || !QDir().mkpath(base))
        return {};
    const QString folder = base + "/zentravico";
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno == EEXIST) {
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
            ::chmod(native.constData(), 0700);
    }
    return isPrivateFolder(native) ? folder : QString();
}

WorkFolder::WorkFolder()
    : dir_(privateTemporaryRoot() + "/" + jobPrefix +
           QString::number(QCoreApplication::applicationPid()) + "-XXXXXX") {}

QString newViewingFolder() {
    QTemporaryDir dir(privateTemporaryRoot() + "/" + viewingPrefix +
                      QString::number(QCoreApplication::applicationPid()) + "-XXXXXX");
    if (!dir.isValid())
        return {};
    dir.setAutoRemove(false);
    return dir.path();
}

void removeLeftoverWorkFolders() {
    static const QRegularExpression name(
        QStringLiteral("^(%1|%2)(\\d+)-").arg(jobPrefix, viewingPrefix));
    QDir root(privateTemporaryRoot());
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const auto m = name.match(entry);
        if (!m.hasMatch() || processAlive(m.captured(2).toLongLong()))
            continue;
        QDir folder(root.filePath(entry));
        if (m.captured(1) == jobPrefix || viewingFolderDone(folder))
            folder.removeRecursively();
    }
}

} // namespace document
