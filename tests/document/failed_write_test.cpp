// A save that cannot get its bytes onto the disk fails, says so in Portuguese
// and leaves the old file exactly as it was.
#include "document_fixture.h"
#include "support/tiny_disk.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>

using document::Outcome;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A report of about `kilobytes` of text.
void writeReport(document::DocumentWriter& w, const QString& first, int kilobytes) {
    w.typeText(first);
    for (int i = 0; i < kilobytes; ++i) {
        w.typeParagraph();
        w.typeText(QString("Parágrafo %1 do laudo. ").arg(i).repeated(40));
    }
}

void expectDiskFullRefusal(const Outcome& saved) {
    EXPECT_FALSE(saved.ok());
    EXPECT_TRUE(saved.message().startsWith("Não há espaço em disco para salvar o arquivo"))
        << saved.message().toStdString();
    EXPECT_FALSE(saved.message().contains("Writing")) << "no system text appended";
}

struct SaveCase {
    const char* name;
    int kilobytes; // of new text: one that fits a write buffer, one that does not
};

class FullDiskSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(FullDiskSave, KeepsTheOldReportByteIdenticalAndSaysTheDiskIsFull) {
    testing_support::TinyDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "this machine does not allow mounting a small file system";
    const QString target = disk.path("laudo.docx");
    document::DocxWriter old{QString()};
    writeReport(old, "versão anterior", 2);
    ASSERT_TRUE(old.saveAs(target));
    const QByteArray before = contents(target);
    disk.fill();

    document::DocxWriter fresh{QString()};
    writeReport(fresh, "versão nova", GetParam().kilobytes);
    expectDiskFullRefusal(fresh.saveAs(target));
    EXPECT_EQ(contents(target), before);
    EXPECT_EQ(QDir(disk.path("")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".filler", "laudo.docx"}))
        << "no half-written temporary file stays behind";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullDiskSave,
                         ::testing::Values(SaveCase{"small", 0}, SaveCase{"large", 400}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same path where no file system can be mounted: the kernel refuses to
// let the file grow past a limit, exactly as a full disk refuses a write.
TEST(FailedWrite, AFileSizeLimitFailsTheSaveAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString target = dir.path() + "/laudo.docx";
    document::DocxWriter old{QString()};
    writeReport(old, "versão anterior", 0);
    ASSERT_TRUE(old.saveAs(target));
    const QByteArray before = contents(target);

    document::DocxWriter fresh{QString()};
    writeReport(fresh, "versão nova", 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024; // smaller than any report
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Outcome outcome = fresh.saveAs(target);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    expectDiskFullRefusal(outcome);
    EXPECT_EQ(contents(target), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"laudo.docx"});
}

TEST(FailedWrite, AReplacedFileKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString target = dir.path() + "/laudo.docx";
    document::DocxWriter writer{QString()};
    writer.typeText("x");
    ASSERT_TRUE(writer.saveAs(target));
    ASSERT_TRUE(
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions chosen = QFile::permissions(target);
    ASSERT_TRUE(writer.saveAs(target));
    EXPECT_EQ(QFile::permissions(target), chosen);
    EXPECT_FALSE(QFile::permissions(target) & QFile::ReadOther);
}

} // namespace
