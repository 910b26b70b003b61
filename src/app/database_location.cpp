#include "app/database_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <deque>

#include <unistd.h>

namespace app {

namespace {
bool holdsDatabase(const QString& folder) {
    if (folder.isEmpty())
        return false;
    const QFileInfo file(QDir(folder).filePath(databaseFileName));
    return file.exists() && file.isFile();
}
QString withoutTrailingSeparator(const QString& folder) {
    QString clean = QDir::cleanPath(folder);
    return clean.length() > 1 && clean.endsWith('/') ? clean.chopped(1) : clean;
}
} // namespace

SearchRoots SearchRoots::forThisMachine(const QString& programFolder) {
    SearchRoots roots;
    roots.programFolder = programFolder;
#ifdef Q_OS_WIN
    roots.installFolders = {"C:/Arquivos de programas/ZENTRAVICO",
                            "C:/Arquivos de programas (x86)/ZENTRAVICO",
                            "C:/Program Files (x86)/ZENTRAVICO"};
#else
    roots.installFolders = {"/opt/ZENTRAVICO", "/usr/local/share/ZENTRAVICO",
                            QDir::homePath() + "/.local/share/ZENTRAVICO"};
#endif
    roots.treeRoot = QDir::homePath();
    return roots;
}

QString locateDatabaseFolder(const SearchRoots& roots) {
    QStringList fixed{roots.programFolder};
    fixed += roots.installFolders;
    for (const QString& folder : fixed)
        if (holdsDatabase(folder))
            return withoutTrailingSeparator(folder);
    if (roots.treeRoot.isEmpty())
        return {};
    const QString found = findFileInTree(roots.treeRoot, databaseFileName);
    return found.isEmpty() ? QString() : withoutTrailingSeparator(QFileInfo(found).absolutePath());
}

QString firstStartFolder(const SearchRoots& roots) {
    const QString program = withoutTrailingSeparator(roots.programFolder);
    const bool installed =
        std::any_of(roots.installFolders.begin(), roots.installFolders.end(),
                    [&](const QString& f) { return withoutTrailingSeparator(f) == program; });
    if (!installed || roots.installFolders.isEmpty())
        return {};
    if (::access(QFile::encodeName(program).constData(), W_OK | X_OK) == 0)
        return program;
    return withoutTrailingSeparator(roots.installFolders.last());
}

bool makeDatabaseFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
}

QString findFileInTree(const QString& root, const QString& fileName) {
    std::deque<QString> pending{root};
    QSet<QString> seen; // canonical paths; guards against bind mounts seen twice
    while (!pending.empty()) {
        const QDir dir(pending.front());
        pending.pop_front();
        const QString canonical = dir.canonicalPath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        const QFileInfo candidate(dir.filePath(fileName));
        if (candidate.isFile() && !candidate.isSymLink())
            return candidate.absoluteFilePath();
        const auto children =
            dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
        for (const QFileInfo& child : children)
            if (!child.isSymLink() && !child.isHidden())
                pending.push_back(child.absoluteFilePath());
    }
    return {};
}

} // namespace app
