#include "document/save_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// A save killed before its rename leaves its hidden temporary beside the
// report; the next save into that folder removes it, but not the temporary
// of a save still being written (which keeps its temporary locked), nor a
// file of the user's that only looks alike.
TEST(LeftoverTemporaries, TheNextSaveIntoTheFolderRemovesAKilledSavesTemporaries) {
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return QDir(dir.path()).filePath(name); };
    writeFile(at(".laudo.docx.k3j9a.tmp"), QByteArray(8192, 'x'));
    writeFile(at(".carta 3.docx.1zz.tmp"), "");
    writeFile(at("notas.tmp"), "do usuário");
    writeFile(at(".config"), "do usuário");
    writeFile(at(".outro.docx.abc12.tmp"), "em gravação");
    const int writing =
        ::open(QFile::encodeName(at(".outro.docx.abc12.tmp")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writing, 0);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);

    ASSERT_TRUE(document::saveFileAtomically(at("laudo.docx"), QByteArray("novo laudo")));
    ::close(writing);
    EXPECT_EQ(filesIn(dir.path()),
              (QStringList{".config", ".outro.docx.abc12.tmp", "laudo.docx", "notas.tmp"}));
}
