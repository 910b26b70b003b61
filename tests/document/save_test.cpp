/*
 * Checks how the writer's saveAs reports and guards a save: each case types text, calls saveAs,
 * then inspects the returned Outcome's code and message and what is left on disk. The target stays
 * untouched when a word processor's lock file sits beside it, when its folder is missing or it is
 * itself a folder, or when a .doc is asked for; a second save replaces the whole file and leaves
 * no temporary file.
 */
#include "document_fixture.h"

#include <QDir>
#include <QFile>

using document::Outcome;
using document_tests::WriterTest;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    // An unreadable or missing file gives an empty array, which simply compares unequal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

TEST_F(WriterTest, AFileOpenInAWordProcessorIsNotReplaced) {
    // The lock files LibreOffice and Word leave beside an open document.
    const QStringList locks{".~lock.laudo_final.docx#", "~$laudo_final.docx", "~$udo_final.docx"};
    const QString target = path("laudo_final.docx");
    writeFile(target, "o laudo anterior");
    writer.typeText("novo");
    for (const QString& lock : locks) {
        writeFile(path(lock), "usuário");
        const Outcome saved = writer.saveAs(target);
        EXPECT_EQ(saved.code(), Outcome::Code::OpenElsewhere) << lock.toStdString();
        EXPECT_TRUE(saved.message().contains("encontra-se aberto"));
        EXPECT_EQ(contents(target), "o laudo anterior");
        // Each lock is removed after its round so the next name is tested alone, and the final
        // save shows nothing else blocked the target.
        QFile::remove(path(lock));
    }
    ASSERT_TRUE(writer.saveAs(target));
    EXPECT_EQ(saveAndRead(writer, "laudo_final.docx").texts(), QStringList{"novo"});
}

TEST_F(WriterTest, AFailedSaveReportsAndLeavesNoFile) {
    writer.typeText("x");
    const Outcome saved = writer.saveAs(path("pasta_que_nao_existe/laudo.docx"));
    EXPECT_EQ(saved.code(), Outcome::Code::Failed);
    EXPECT_FALSE(saved.message().isEmpty());
    EXPECT_FALSE(QFile::exists(path("pasta_que_nao_existe/laudo.docx")));
    // A folder named like a document is another target that cannot be written.
    ASSERT_TRUE(QDir(dir.path()).mkdir("pasta.docx"));
    EXPECT_EQ(writer.saveAs(path("pasta.docx")).code(), Outcome::Code::Failed);
}

TEST_F(WriterTest, SavingAgainReplacesTheWholeFile) {
    writer.typeText("primeira versão");
    ASSERT_TRUE(writer.saveAs(path("laudo.docx")));
    writer.typeParagraph();
    writer.typeText("segunda versão");
    EXPECT_EQ(saveAndRead().texts(), QStringList({"primeira versão", "segunda versão"}));
    const QStringList leftovers = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(leftovers, QStringList{"laudo.docx"}) << "no temporary file stays behind";
}

TEST_F(WriterTest, AWordNinetySevenNameWithoutOfficeIsAClearFailure) {
    writer.typeText("x");
    const Outcome saved = writer.saveAs(path("laudo.doc"));
    EXPECT_EQ(saved.code(), Outcome::Code::NeedsOffice);
    EXPECT_TRUE(saved.message().contains("LibreOffice"));
    EXPECT_FALSE(QFile::exists(path("laudo.doc")));
}

} // namespace
