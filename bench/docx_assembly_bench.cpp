// Assembling and saving a large report with the program's own .docx writer,
// against LibreOffice converting that same document to .docx, in one run.
//
//   cmake --build <build> --target benchmarks && <build>/bench/docx_assembly_bench

#include "document/docx_writer.h"
#include "document/office.h"
#include "document/zip_package.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int pages = 150;
constexpr int photos = 60;

// A photograph-like JPEG of 1 to 3 MB: smooth colour with grain, which
// compresses about as badly as a camera picture.
QString makePhoto(const QString& folder, int index) {
    const int width = 2000 + (index % 3) * 200;
    const int height = width * 3 / 4;
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(quint32(index + 1));
    const int grain = 20 + (index % 3) * 6;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(random.bounded(grain));
            line[x] = qRgb((x * 255 / width + n) & 255, (y * 255 / height + n) & 255,
                           (index * 40 + n) & 255);
        }
    }
    const QString path = QStringLiteral("%1/foto%2.jpg").arg(folder).arg(index + 1);
    image.save(path, "JPEG", 90);
    return path;
}

void writeReport(document::DocumentWriter& w, const QStringList& photoPaths) {
    const QString sentence = QStringLiteral(
        "O(A) Reclamante refere dores nos ombros e nas mãos durante a jornada de trabalho, "
        "com piora ao final do dia e melhora parcial com o repouso e a medicação prescrita. ");
    w.resetParagraphFormat();
    w.setFont("Times New Roman", 12);
    for (int page = 0; page < pages; ++page) {
        w.setAlignment(document::Alignment::Justify);
        w.setBold(true);
        w.typeText(QStringLiteral("%1 - CAPÍTULO DE TESTE").arg(page + 1));
        w.setBold(false);
        w.typeParagraph();
        w.typeParagraph();
        const bool withPhoto = page * photos / pages != (page + 1) * photos / pages;
        const int paragraphs = withPhoto ? 1 : 4;
        for (int p = 0; p < paragraphs; ++p) {
            w.typeText(sentence.repeated(3));
            w.typeParagraph();
            w.typeParagraph();
        }
        if (withPhoto) {
            w.setAlignment(document::Alignment::Center);
            w.addPicture(photoPaths[(page * photos / pages) % photos]);
            w.typeParagraph();
            w.typeText(QStringLiteral("Foto %1 - inspeção").arg(page * photos / pages + 1));
        }
        w.pageBreak();
    }
    w.typeText("O presente laudo contém ");
    w.addPageCount();
    w.typeText(" folhas.");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("Making %d photographs...\n", photos);
    QStringList photoPaths;
    qint64 photoBytes = 0, smallest = -1, largest = 0;
    for (int i = 0; i < photos; ++i) {
        photoPaths << makePhoto(dir.path(), i);
        const qint64 size = QFileInfo(photoPaths.last()).size();
        photoBytes += size;
        smallest = smallest < 0 ? size : std::min(smallest, size);
        largest = std::max(largest, size);
    }
    std::printf("photographs: %d, %.1f MB in all, %.2f to %.2f MB each\n", photos, photoBytes / 1e6,
                smallest / 1e6, largest / 1e6);

    // Assembly and saving alone: no office program involved.
    const QString docx = dir.path() + "/laudo.docx";
    QElapsedTimer timer;
    timer.start();
    {
        document::DocxWriter writer{QString()};
        writeReport(writer, photoPaths);
        const document::Outcome saved = writer.saveAs(docx);
        if (!saved) {
            std::printf("saving failed: %s\n", qPrintable(saved.message()));
            return 1;
        }
    }
    const qint64 assemblyMs = timer.elapsed();
    std::printf("assembly and save (.docx writer): %lld ms, %.1f MB\n",
                static_cast<long long>(assemblyMs), QFileInfo(docx).size() / 1e6);

    const QString office = document::office::program();
    if (office.isEmpty()) {
        std::printf("LibreOffice is not installed: no comparison.\n");
        return 0;
    }
    QDir().mkpath(dir.path() + "/lo");
    timer.restart();
    auto converted = document::office::convert(office, docx, document::office::Format::Docx,
                                               dir.path() + "/lo", 600000);
    const qint64 officeMs = timer.elapsed();
    if (!converted) {
        std::printf("LibreOffice conversion failed: %s\n", qPrintable(converted.error().message));
        return 1;
    }
    std::printf("LibreOffice conversion of the same document to .docx: %lld ms\n",
                static_cast<long long>(officeMs));
    std::printf("assembly / LibreOffice = %.3f (%.1f times faster)\n",
                double(assemblyMs) / double(officeMs), double(officeMs) / double(assemblyMs));

    // Saving as the program does with LibreOffice present: assembly, plus a
    // layout of the finished document for the number in its page count.
    const QString counted = dir.path() + "/laudo_paginado.docx";
    timer.restart();
    {
        document::DocxWriter writer{office};
        writeReport(writer, photoPaths);
        if (!writer.saveAs(counted))
            return 1;
    }
    const qint64 countedMs = timer.elapsed();
    auto parts = document::readPackage(counted);
    const auto pagesField =
        QRegularExpression(R"(NUMPAGES.*?<w:t>(\d+)</w:t>)")
            .match(QString::fromUtf8(parts ? parts->at("word/document.xml") : QByteArray()));
    std::printf("save with the page count (assembly + LibreOffice layout): %lld ms, %s pages\n",
                static_cast<long long>(countedMs), qPrintable(pagesField.captured(1)));
    return 0;
}
