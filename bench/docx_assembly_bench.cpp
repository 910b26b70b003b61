// Assembling and saving a large report with the program's own .docx writer,
// in one run: the first save of the run with the page count (nothing cached:
// LibreOffice's version not known yet, no kept profile), assembly alone, a
// later save with the page count; against LibreOffice converting the same
// document to .docx, and, as the reference the ratios are given against,
// LibreOffice's own PDF conversion of it with a warm profile.
//
//   cmake --build <build> --target benchmarks && <build>/bench/docx_assembly_bench

#include "document/docx_writer.h"
#include "document/office.h"
#include "document/zip_package.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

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

// The number the closing sentence's page count holds in a saved report.
QString storedPageCount(const QString& docx) {
    auto parts = document::readPackage(docx);
    return QRegularExpression(R"(NUMPAGES.*?<w:t>(\d+)</w:t>)")
        .match(QString::fromUtf8(parts ? parts->at("word/document.xml") : QByteArray()))
        .captured(1);
}

// A save as the program does it with LibreOffice present: assembly, plus a
// layout of the finished document for the number in its page count.
qint64 timeCountedSave(const QString& office, const QStringList& photoPaths,
                       const QString& target) {
    QElapsedTimer timer;
    timer.start();
    document::DocxWriter writer{office};
    writeReport(writer, photoPaths);
    return writer.saveAs(target) ? timer.elapsed() : -1;
}

// LibreOffice converting `input` to PDF with the profile `profile`, as its
// own command line does it; milliseconds, or -1.
qint64 timeOfficePdf(const QString& office, const QString& profile, const QString& input,
                     const QString& outdir) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(office,
            {"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(), "--headless",
             "--norestore", "--convert-to", "pdf", "--outdir", outdir, input});
    const bool ok =
        p.waitForFinished(900000) &&
        QFileInfo(outdir + "/" + QFileInfo(input).completeBaseName() + ".pdf").size() > 0;
    return ok ? t.elapsed() : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The program's caches start empty, so the first save is a cold one.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path() + "/cache"));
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
    const QString office = document::office::program();

    // The first call of the run: nothing known of LibreOffice yet.
    const QString first = dir.path() + "/laudo_primeiro.docx";
    const qint64 coldMs = office.isEmpty() ? -1 : timeCountedSave(office, photoPaths, first);
    if (!office.isEmpty())
        std::printf("first save of the run with the page count (cold): %lld ms, %s pages\n",
                    static_cast<long long>(coldMs), qPrintable(storedPageCount(first)));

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

    if (office.isEmpty()) {
        std::printf("LibreOffice is not installed: no comparison.\n");
        return 0;
    }
    const QString counted = dir.path() + "/laudo_paginado.docx";
    const qint64 countedMs = timeCountedSave(office, photoPaths, counted);
    std::printf("later save with the page count (assembly + LibreOffice layout): %lld ms, %s "
                "pages\n",
                static_cast<long long>(countedMs), qPrintable(storedPageCount(counted)));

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

    // The reference: LibreOffice's own PDF conversion of the finished
    // document, its profile warmed by a first conversion.
    const QString profile = dir.path() + "/reference-profile";
    QDir().mkpath(dir.path() + "/pdf");
    timeOfficePdf(office, profile, counted, dir.path() + "/pdf");
    const qint64 referenceMs = timeOfficePdf(office, profile, counted, dir.path() + "/pdf");
    std::printf("reference, LibreOffice report.docx -> PDF, warm profile: %lld ms\n",
                static_cast<long long>(referenceMs));
    if (referenceMs <= 0)
        return 1;
    const auto ratio = [&](qint64 ms) { return double(ms) / double(referenceMs); };
    std::printf("\nRatios to the reference:\n");
    std::printf("  first save with the page count (cold): %.2fx\n", ratio(coldMs));
    std::printf("  later save with the page count:        %.2fx\n", ratio(countedMs));
    std::printf("  assembly and save alone:               %.2fx\n", ratio(assemblyMs));
    std::printf("  LibreOffice's own .docx conversion:    %.2fx\n", ratio(officeMs));
    return 0;
}
