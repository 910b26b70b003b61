// A report holding 40 phone photographs (4000 x 3000 JPEGs of 6 to 8 MB,
// most of them stored sideways with an EXIF orientation tag): time, size of
// the .docx and the program's own peak memory, without and with the
// page-count layout. Each measurement runs in a fresh process of its own, so
// that its peak memory is the report's alone (LibreOffice not counted).
//
//   cmake --build <build> --target benchmarks
//   <build>/bench/report_photos_bench [FOLDER]   (FOLDER keeps the .docx files)
//
// The photographs are made once (about 280 MB, a minute or two) and kept in
// $ZV_BENCH_PHOTOS, by default ~/.cache/zentravico-bench/phone-photos.

#include "../tests/support/exif_jpeg.h"
#include "app/memory_reuse.h"
#include "app/principal_screen.h"
#include "document/office.h"
#include "document/zip_package.h"
#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "forms/form.h"
#include "report/case_forms.h"
#include "report/report_generation.h"
#include "scheduling/scheduling_screen.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int photoCount = 40;
const QSize photoSize(4000, 3000);

QString photoFolder() {
    const QByteArray chosen = qgetenv("ZV_BENCH_PHOTOS");
    return chosen.isEmpty() ? QDir::homePath() + "/.cache/zentravico-bench/phone-photos"
                            : QString::fromLocal8Bit(chosen);
}

QString photoPath(int index) {
    return QStringLiteral("%1/IMG_%2.jpg").arg(photoFolder()).arg(index + 1, 4, 10, QChar('0'));
}

// A phone-like photograph: smooth colour under strong grain, which a camera's
// JPEG keeps at 6 to 8 MB. Three in four are stored sideways (orientation 6
// or 8), one in eight upside down.
void makePhoto(int index) {
    QImage image(photoSize, QImage::Format_RGB32);
    quint32 state = quint32(index) * 2654435761u + 1;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int n = int(state % 44);
            line[x] = qRgb((x * 200 / image.width() + n) & 255,
                           (y * 200 / image.height() + n) & 255, (index * 40 + n) & 255);
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    static const int orientations[] = {6, 6, 8, 1, 6, 3, 6, 8};
    QFile file(photoPath(index));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(testing_support::withExifOrientation(jpeg, orientations[index % 8])) < 0)
        std::printf("Could not write %s\n", qPrintable(file.fileName()));
}

QStringList photos() {
    QDir().mkpath(photoFolder());
    QStringList paths;
    for (int i = 0; i < photoCount; ++i) {
        if (!QFileInfo::exists(photoPath(i))) {
            std::printf("Making photograph %d of %d in %s\n", i + 1, photoCount,
                        qPrintable(photoFolder()));
            std::fflush(stdout);
            makePhoto(i);
        }
        paths << photoPath(i);
    }
    return paths;
}

class PhotoCase : public report::CaseForms {
public:
    PhotoCase()
        : principal_(app::principalScreen())
        , scheduling_(scheduling::schedulingScreen())
        , exams_(nullptr, [this] { return principal_.text("campo(1)"); }) {}
    forms::Form& main() { return principal_; }
    const forms::Form& principal() override { return principal_; }
    const forms::Form& scheduling() override { return scheduling_; }
    QString freeText(const QString&) override { return {}; }
    exams::ExamForms& examinations() override { return exams_; }

private:
    forms::Form principal_, scheduling_;
    exams::ExamForms exams_;
};

// Every photo row takes the next photograph; every special test applies
// (its first option) so that its photo rows are written.
int placePhotos(forms::Form& f, const QStringList& photos, int next) {
    for (const forms::Control& c : f.screen().controls()) {
        if (c.pickerFilter == forms::pictureFilter && !c.picker.isEmpty() && next < photos.size())
            f.setText(c.name, photos[next++]);
        else if (c.kind == forms::Kind::Check)
            f.setChecked(c.name, true);
        else if (c.kind == forms::Kind::Options)
            for (const forms::Control* o : f.screen().children(c.name))
                if (o->kind == forms::Kind::Option) {
                    f.choose(o->name);
                    break;
                }
    }
    return next;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// One report in this process: prints time, size, pictures and peak memory.
int measure(bool pageCount, const QString& output) {
    const QStringList all = photos();
    PhotoCase c;
    c.main().setText("campo(1)", "Maria da Silva Fotos");
    int used = placePhotos(c.main(), all, 0);
    for (const exams::Module& m : exams::modules()) {
        forms::Form* form = c.examinations().formFor(m.check);
        c.main().setChecked(QStringLiteral("Check4(%1)").arg(m.check), form != nullptr);
        if (form)
            used = placePhotos(*form, all, used);
    }
    qint64 photoBytes = 0;
    for (int i = 0; i < used; ++i)
        photoBytes += QFileInfo(all[i]).size();
    const double before = peakMegabytes();

    const QString office = pageCount ? document::office::program() : QString();
    if (pageCount && office.isEmpty()) {
        std::printf("LibreOffice is not installed: no page-count layout.\n");
        return 0;
    }
    report::NoProgress progress;
    report::ReportSources sources{c, {}, QCoreApplication::applicationDirPath(), office};
    QElapsedTimer t;
    t.start();
    const report::GeneratedReport written = report::generateReportFile(output, sources, progress);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (!written.saved) {
        std::printf("Saving failed: %s\n", qPrintable(written.saved.message()));
        return 1;
    }
    int embedded = 0;
    if (auto parts = document::readPackage(output))
        for (const auto& part : *parts)
            embedded += part.first.startsWith("word/media/") ? 1 : 0;
    std::printf("%s: %.2f s, .docx %.1f MB (%d pictures), photographs placed %d (%.0f MB), "
                "peak memory %.0f MB (%.0f MB before the report)\n",
                pageCount ? "With the page-count layout   " : "Without the page-count layout",
                seconds, double(QFileInfo(output).size()) / 1e6, embedded, used,
                double(photoBytes) / 1e6, peakMegabytes(), before);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    app::reuseLargeAllocations(); // as the program does
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "--measure")
        return measure(args[2] == "layout", args[3]);

    QTemporaryDir work;
    const QString out = args.size() > 1 ? args[1] : work.path();
    QDir().mkpath(out);
    photos(); // made here once, so that no measurement carries their making
    int status = 0;
    for (const char* mode : {"plain", "layout"}) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(app.applicationFilePath(),
                  {"--measure", mode, QStringLiteral("%1/laudo-fotos-%2.docx").arg(out, mode)});
        run.waitForFinished(-1);
        status |= run.exitCode();
    }
    if (args.size() > 1)
        std::printf("Kept: %s/laudo-fotos-*.docx\n", qPrintable(out));
    return status;
}
