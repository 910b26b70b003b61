/*
 * Builds an ordered list of possible script paths, two file names in each folder, and returns the
 * first path that is an existing file. The Windows install folder is only added on Windows. The
 * same list drives both the proposal and the lookup, so their order always agrees.
 */
#include "utilities/exam_script.h"

#include <QDir>
#include <QFileInfo>

namespace utilities {

QStringList defaultScriptCandidates(const QString& programFolder, const QString& databaseFolder) {
    QStringList folders{programFolder};
#ifdef Q_OS_WIN
    folders << QStringLiteral("C:/Arquivos de programas/ZENTRAVICO");
#endif
    folders << databaseFolder;

    QStringList candidates;
    for (const QString& folder : folders) {
        // An empty folder name is skipped, so no bare file name enters the list.
        if (folder.isEmpty())
            continue;
        for (const char* name : {"RoteiroPer.doc", "RoteiroPer.docx"}) {
            const QString path = QDir::cleanPath(QDir(folder).filePath(QString::fromLatin1(name)));
            // cleanPath normalises each path first, so a program folder equal to the database
            // folder adds its two names only once.
            if (!candidates.contains(path))
                candidates << path;
        }
    }
    return candidates;
}

QString findDefaultScript(const QString& programFolder, const QString& databaseFolder) {
    for (const QString& path : defaultScriptCandidates(programFolder, databaseFolder))
        if (QFileInfo(path).isFile())
            return QDir::toNativeSeparators(path);
    return {};
}

QString scriptFileFilter() {
    return QStringLiteral("Microsoft Word (*.doc *.docx *.DOC *.DOCX)");
}

} // namespace utilities
