#pragma once

#include <QString>
#include <QStringList>

namespace app {

inline constexpr const char* databaseFileName = "revadiru.mdb";

// Where start-up looks for the database, in order: the program's folder, the
// fixed installation folders, then a search of a whole tree. Injectable so
// tests never touch the real system folders.
struct SearchRoots {
    QString programFolder;
    QStringList installFolders;
    QString treeRoot;

    // This machine's folders: the installation folders of this platform and
    // the user's home folder as the tree to search.
    static SearchRoots forThisMachine(const QString& programFolder);
};

// The folder holding the database, without a trailing separator, or an
// empty text when none was found.
QString locateDatabaseFolder(const SearchRoots& roots);

// Breadth-first search of `root` for a plain file named `fileName`: follows no
// symbolic links (so no loops) and skips hidden folders. Folder names are
// visited in sorted order so the result is the same every run.
QString findFileInTree(const QString& root, const QString& fileName);

} // namespace app
