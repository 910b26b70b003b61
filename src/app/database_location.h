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

// Where an installed program creates the database of its first start: its own
// folder when the user may write there, otherwise the user's own folder (the
// last installation folder, which later starts search). Empty when the program
// runs from outside the installation folders (a build folder): there a missing
// database is reported, not created.
QString firstStartFolder(const SearchRoots& roots);

// Makes `folder` (owner-only when it is new) unless it exists; false when it
// cannot be made.
bool makeDatabaseFolder(const QString& folder);

// Said when the folder for a new database cannot be made.
inline QString folderNotMadeMessage(const QString& folder) {
    return QStringLiteral("Não foi possível criar a pasta \"%1\" para o banco de dados. "
                          "Verifique as permissões.")
        .arg(folder);
}

// Breadth-first search of `root` for a plain file named `fileName`: follows no
// symbolic links (so no loops) and skips hidden folders. Folder names are
// visited in sorted order so the result is the same every run.
QString findFileInTree(const QString& root, const QString& fileName);

} // namespace app
