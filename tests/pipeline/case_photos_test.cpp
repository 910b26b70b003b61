// Photos belong to the case: once stored, the report, a case file, a backup,
// a rename and a recovery carry them, and the expert's own file is never
// needed again nor changed. A row that holds only a path is read from it;
// a path that cannot be read is told, never dropped in silence.
#include "support/command_runner.h"
#include "support/docx_reader.h"
#include "support/exif_jpeg.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::command;
using testing_support::CommandRun;

const QString title = QStringLiteral("Mão direita, face palmar");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A phone's photograph taken sideways: 3000 x 2000 stored pixels with a red
// corner at the stored top left, and EXIF orientation 6 (turn a quarter
// clockwise), so upright it is 2000 x 3000 with the red corner at top right.
QByteArray sidewaysPhoto() {
    QImage image(3000, 2000, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            image.setPixel(x, y, qRgb(220, 0, 0));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return testing_support::withExifOrientation(jpeg, 6);
}

class CasePhotos : public ::testing::Test {
protected:
    void SetUp() override {
        photo = pictures.filePath("mao.jpg");
        original = sidewaysPhoto();
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
        f.close();
        ASSERT_EQ(command(db.path(), {"init"}).code, 0);
        importCase(db.path(), caseFile(photo));
    }

    QString caseFile(const QString& path) {
        QJsonObject main{{"Nome", "José Lima"}, {"perito", "Dra. Rita"},
                         {"foto1", title},      {"local1", path}};
        return QString::fromUtf8(QJsonDocument(QJsonObject{{"Trabalhadores", main}}).toJson());
    }
    void importCase(const QString& folder, const QString& json) {
        const QString file = pictures.filePath("caso.json");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json.toUtf8());
        f.close();
        const CommandRun r = command(folder, {"import-case", file});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    // The original moved away, as the expert tidies his folders.
    void moveOriginalAway() {
        ASSERT_TRUE(QFile::rename(photo, pictures.filePath("arquivo-movido.jpg")));
    }
    void embed() {
        const CommandRun r = command(db.path(), {"embed-photos", "José Lima"});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), "1 foto foi incorporada à perícia.");
    }
    // The report's picture right before the photo's title; null image when absent.
    QImage reportedPhoto(const QString& folder, const QString& name, QString* err = nullptr) {
        const QString output = pictures.filePath("laudo.docx");
        QFile::remove(output);
        const CommandRun r = command(folder, {"report", name, "--output", output});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        if (err)
            *err = r.err.trimmed();
        const testing_support::DocxDocument doc = testing_support::readDocx(output);
        EXPECT_TRUE(doc.ok);
        const int at = doc.find(title);
        if (at < 1 || doc.paragraphs[size_t(at - 1)].pictures.empty())
            return {};
        return QImage::fromData(doc.paragraphs[size_t(at - 1)].pictures.front().data);
    }

    QTemporaryDir db, pictures;
    QString photo;
    QByteArray original;
};

// Upright (the red corner at top right) and no more than 300 dpi across
// the report's text column (15.0 cm: 1772 pixels).
void expectUprightAndBounded(const QImage& image) {
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(image.width(), 1772);
    EXPECT_GT(image.height(), image.width());
    EXPECT_EQ(qRed(image.pixel(image.width() - 20, 20)) > 180 &&
                  qGreen(image.pixel(image.width() - 20, 20)) < 80,
              true);
    EXPECT_GT(qGreen(image.pixel(20, 20)), 200); // white where the stored pixels began
}

TEST_F(CasePhotos, AStoredPhotoOutlivesItsFile) {
    embed();
    moveOriginalAway();
    QString err;
    expectUprightAndBounded(reportedPhoto(db.path(), "José Lima", &err));
    EXPECT_EQ(err, "");
    // The expert's file was only read.
    EXPECT_EQ(fileBytes(pictures.filePath("arquivo-movido.jpg")), original);
    // Storing again finds it stored already (from the same path).
    const CommandRun again = command(db.path(), {"embed-photos", "José Lima"});
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.out.trimmed(), "Nenhuma foto nova foi incorporada à perícia.\n"
                                   "1 foto já estava incorporada.");
}

TEST_F(CasePhotos, ACaseFileCarriesThePhotoAsBase64) {
    embed();
    const CommandRun exported = command(db.path(), {"export-case", "José Lima"});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(exported.out.toUtf8()).object();
    const QJsonArray photos = json.value("Fotos").toArray();
    ASSERT_EQ(photos.size(), 1);
    const QJsonObject stored = photos[0].toObject();
    EXPECT_EQ(stored.value("coluna").toString(), "local1");
    EXPECT_EQ(stored.value("caminho").toString(), photo);
    EXPECT_EQ(stored.value("nome").toString(), "mao.jpg");
    EXPECT_EQ(stored.value("sha256").toString().size(), 64);
    EXPECT_FALSE(stored.contains("reclamante")); // the case file names its case once
    expectUprightAndBounded(QImage::fromData(
        QByteArray::fromBase64(stored.value("imagem").toString().toLatin1())));

    // Another database takes the case whole; the original is gone by then.
    moveOriginalAway();
    QTemporaryDir other;
    ASSERT_EQ(command(other.path(), {"init"}).code, 0);
    importCase(other.path(), exported.out);
    expectUprightAndBounded(reportedPhoto(other.path(), "José Lima"));
    const QJsonObject again =
        QJsonDocument::fromJson(command(other.path(), {"export-case", "José Lima"}).out.toUtf8())
            .object();
    EXPECT_EQ(again.value("Fotos"), json.value("Fotos"));

    // A damaged picture in a case file is refused with its place named.
    QJsonObject bad = stored;
    bad.insert("imagem", "não é base64!");
    const QJsonObject broken{{"Trabalhadores", QJsonObject{{"Nome", "Outra Pessoa"}}},
                             {"Fotos", QJsonArray{bad}}};
    const QString file = pictures.filePath("quebrado.json");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(broken).toJson());
    f.close();
    const CommandRun refused = command(other.path(), {"import-case", file});
    EXPECT_NE(refused.code, 0);
    EXPECT_EQ(refused.err.trimmed(),
              "O valor de Fotos[1].imagem deveria ser um conteúdo em base64.");
}

TEST_F(CasePhotos, BackupRenameRestoreAndRecoveryCarryThePhoto) {
    embed();
    moveOriginalAway();
    const QString copy = pictures.filePath("copia.mdb");
    ASSERT_EQ(command(db.path(), {"backup", copy}).code, 0);

    ASSERT_EQ(command(db.path(), {"rename", "José Lima", "José da Silva Lima"}).code, 0);
    expectUprightAndBounded(reportedPhoto(db.path(), "José da Silva Lima"));

    const CommandRun restored = command(db.path(), {"restore", copy});
    ASSERT_EQ(restored.code, 0) << restored.err.toStdString();
    expectUprightAndBounded(reportedPhoto(db.path(), "José Lima"));

    QTemporaryDir rescued;
    const CommandRun recovered =
        command(db.path(), {"recover", rescued.filePath("revadiru.mdb")});
    ASSERT_EQ(recovered.code, 0) << recovered.err.toStdString();
    expectUprightAndBounded(reportedPhoto(rescued.path(), "José Lima"));
}

TEST_F(CasePhotos, APathOnlyRowIsReadFromItsPathAndAMissingOneIsTold) {
    // Never stored: the report reads the path, as older files did.
    QString err;
    expectUprightAndBounded(reportedPhoto(db.path(), "José Lima", &err));
    EXPECT_EQ(err, "");

    moveOriginalAway();
    const QImage none = reportedPhoto(db.path(), "José Lima", &err);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(err, QStringLiteral("Aviso: a foto '%1' não foi encontrada em %2; o laudo foi "
                                  "gerado sem ela.")
                       .arg(title, photo));
    // Nothing to store either: said so, the rest of the case untouched.
    const CommandRun r = command(db.path(), {"embed-photos", "José Lima"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.trimmed(), "Nenhuma foto nova foi incorporada à perícia.");
    EXPECT_EQ(r.err.trimmed(),
              QStringLiteral("Aviso: a foto '%1' não foi encontrada em %2; ela não foi incorporada.")
                  .arg(title, photo));
}

} // namespace
