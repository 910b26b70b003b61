// The whole report of a full case with 40 photographs: the five writing
// passes and the save without the page-count layout, the save with it, and
// LibreOffice converting the finished report to PDF, in one run.
//
//   cmake --build <build> --target benchmarks
//   <build>/bench/report_generation_bench [FOLDER]   (FOLDER keeps the .docx and .pdf)

#include "app/principal_screen.h"
#include "document/office.h"
#include "document/zip_package.h"
#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "forms/form.h"
#include "report/case_forms.h"
#include "report/report_generation.h"
#include "scheduling/scheduling_screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int photoCount = 40;

// A photograph-like JPEG (about 1 MB): smooth colour with grain.
QString makePhoto(const QString& folder, int index) {
    const int width = 1800, height = 1350;
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(quint32(index + 1));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(random.bounded(24));
            line[x] = qRgb((x * 255 / width + n) & 255, (y * 255 / height + n) & 255,
                           (index * 40 + n) & 255);
        }
    }
    const QString path = QStringLiteral("%1/foto%2.jpg").arg(folder).arg(index + 1);
    image.save(path, "JPEG", 88);
    return path;
}

class BenchCase : public report::CaseForms {
public:
    BenchCase()
        : principal_(app::principalScreen())
        , scheduling_(scheduling::schedulingScreen())
        , exams_(nullptr, [this] { return principal_.text("campo(1)"); }) {}
    forms::Form& main() { return principal_; }
    forms::Form& agenda() { return scheduling_; }
    const forms::Form& principal() override { return principal_; }
    const forms::Form& scheduling() override { return scheduling_; }
    QString freeText(const QString& name) override {
        return name == "ATIVIDADES" ? "O Periciando relata que exercia as seguintes atividades:\n"
                                      "operação de prensa e embalagem de peças."
                                    : "Dores nos ombros ao elevar os braços.";
    }
    exams::ExamForms& examinations() override { return exams_; }

private:
    forms::Form principal_, scheduling_;
    exams::ExamForms exams_;
};

const QString paragraph = QStringLiteral(
    "O(A) Reclamante refere dores nos ombros durante a jornada de trabalho, com piora ao final "
    "do dia e melhora parcial com o repouso e a medicação prescrita pelo médico assistente.");

// Every field a value: texts get a paragraph, lists their last item, the
// "Sim" options of each group are chosen, and the photo rows take the photos.
int fill(forms::Form& f, const QStringList& photos, int next, bool firstOptions = false) {
    for (const forms::Control& c : f.screen().controls()) {
        if (!c.picker.isEmpty()) {
            if (c.pickerFilter == forms::pictureFilter && next < photos.size())
                f.setText(c.name, photos[next++]);
            continue;
        }
        switch (c.kind) {
        case forms::Kind::Text:
        case forms::Kind::MultiText:
            if (!c.readOnly && f.text(c.name).isEmpty())
                f.setText(c.name, c.kind == forms::Kind::Text ? "Texto do campo" : paragraph);
            break;
        case forms::Kind::FixedList:
        case forms::Kind::EditableList:
            if (!c.items.isEmpty())
                f.setText(c.name, c.items.first());
            break;
        case forms::Kind::Suggest:
            f.setText(c.name, "Valor sugerido");
            break;
        case forms::Kind::Check:
            f.setChecked(c.name, true);
            break;
        case forms::Kind::Options:
            if (firstOptions)
                for (const forms::Control* o : f.screen().children(c.name))
                    if (o->kind == forms::Kind::Option) {
                        f.choose(o->name);
                        break;
                    }
            break;
        default:
            break;
        }
    }
    for (const char* option :
         {"Option5", "Option13", "Option62", "Option70", "Option72", "Option74", "Option77",
          "Option42", "Option43", "Option46", "Option47"})
        if (f.screen().contains(option))
            f.choose(option);
    return next;
}

double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : work.path();
    QDir().mkpath(out);

    std::printf("Making %d photographs...\n", photoCount);
    QStringList photos;
    qint64 photoBytes = 0;
    for (int i = 0; i < photoCount; ++i) {
        photos << makePhoto(work.path(), i);
        photoBytes += QFileInfo(photos.last()).size();
    }

    BenchCase c;
    c.main().setText("campo(1)", "Maria da Silva Bench");
    c.main().setText("campo(2)", "05/03/1980");
    c.agenda().setText("Text155", "11/03/2024");
    c.agenda().setText("Text1(28)", "14:30");
    int used = fill(c.main(), photos, 0);
    fill(c.agenda(), {}, 0);
    for (const char* dates : {"campo(2)", "campo(12)"})
        c.main().setText(dates, "05/03/1980");
    c.agenda().setText("Text155", "11/03/2024");
    for (int i = 41; i <= 46; ++i) // no documents to copy in
        c.main().setText(QStringLiteral("campo(%1)").arg(i), QString());
    // The examination regions that have a screen take the rest of the photos.
    for (const exams::Module& m : exams::modules()) {
        forms::Form* form = c.examinations().formFor(m.check);
        c.main().setChecked(QStringLiteral("Check4(%1)").arg(m.check), form != nullptr);
        if (form)
            used = fill(*form, photos, used, true);
    }
    std::printf("Photographs placed: %d (%.0f MB in all)\n", used, double(photoBytes) / 1e6);

    report::NoProgress progress;
    const QString office = document::office::program();
    const QString plain = out + "/laudo-sem-paginas.docx";
    const QString counted = out + "/laudo.docx";

    QElapsedTimer t;
    t.start();
    report::ReportSources fast{c, {}, QCoreApplication::applicationDirPath(), QString()};
    const report::GeneratedReport first = report::generateReportFile(plain, fast, progress);
    const double generation = seconds(t);
    int embedded = 0;
    if (auto parts = document::readPackage(plain))
        for (const auto& part : *parts)
            embedded += part.first.startsWith("word/media/") ? 1 : 0;
    if (!first.saved) {
        std::printf("Saving failed: %s\n", qPrintable(first.saved.message()));
        return 1;
    }
    std::printf("Generation, five passes and save without page-count layout: %.3f s (%.1f MB, "
                "%d pictures)\n",
                generation, double(QFileInfo(plain).size()) / 1e6, embedded);
    if (office.isEmpty()) {
        std::printf("LibreOffice is not installed: no page count, no PDF.\n");
        return 0;
    }

    t.restart();
    report::ReportSources full{c, {}, QCoreApplication::applicationDirPath(), office};
    const report::GeneratedReport second = report::generateReportFile(counted, full, progress);
    const double withCount = seconds(t);
    std::printf("Generation with the page-count layout (LibreOffice):   %.3f s\n", withCount);

    t.restart();
    auto pdf = document::office::convert(office, counted, document::office::Format::Pdf, out);
    const double conversion = seconds(t);
    if (!pdf) {
        std::printf("PDF conversion failed: %s\n", qPrintable(pdf.error().message));
        return 1;
    }
    std::printf("LibreOffice converting the report to PDF:              %.3f s (%d pages)\n",
                conversion, document::office::pdfPageCount(*pdf));
    std::printf("Ratio conversion / generation without layout: %.0fx\n", conversion / generation);
    if (argc > 1)
        std::printf("Kept: %s and %s\n", qPrintable(counted), qPrintable(*pdf));
    return second.saved ? 0 : 1;
}
