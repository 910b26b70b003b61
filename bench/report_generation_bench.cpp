// The `report` command of complete cases stored in a real encrypted database,
// each chapter-11 slot holding a document to copy in (three .docx, three
// .doc), against LibreOffice converting the same finished report to PDF with
// a warm profile, in one run:
//   - the first report of the run (nothing cached: no LibreOffice version
//     known, no kept profile), then warm reports (median), a case without
//     photographs and one with them;
//   - the reference: LibreOffice's own PDF conversion of the finished report
//     without photographs, its profile warmed by a first conversion (median).
//
//   cmake --build <build> --target benchmarks
//   <build>/bench/report_generation_bench [FOLDER]   (FOLDER keeps the reports)

#include "app/case_record.h"
#include "app/case_schema.h"
#include "app/command_line.h"
#include "app/database_password.h"
#include "app/principal_screen.h"
#include "document/docx_writer.h"
#include "document/office.h"
#include "document/office_listener.h"
#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "forms/form.h"
#include "scheduling/scheduling_record.h"
#include "store/case_tables.h"
#include "utilities/free_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int photoCount = 20;
constexpr int warmRuns = 3;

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

const QString paragraph = QStringLiteral(
    "O(A) Reclamante refere dores nos ombros durante a jornada de trabalho, com piora ao final "
    "do dia e melhora parcial com o repouso e a medicação prescrita pelo médico assistente.");

// A doctrine text of a few pages, as the expert keeps them for chapter 11.
QString makeDoctrine(const QString& folder, int index) {
    document::DocxWriter w{QString()};
    w.setFont("Arial", 11);
    w.setBold(true);
    w.typeText(QStringLiteral("Doutrina %1 - nexo causal e doença ocupacional").arg(index + 1));
    w.setBold(false);
    w.typeParagraph();
    w.setAlignment(document::Alignment::Justify);
    for (int p = 0; p < 24; ++p) {
        w.typeText(paragraph.repeated(2));
        w.typeParagraph();
    }
    const QString path = QStringLiteral("%1/doutrina%2.docx").arg(folder).arg(index + 1);
    return w.saveAs(path) ? path : QString();
}

// Every field a value: texts get a paragraph, lists their first item, the
// "Sim" options of each group are chosen, and the photo rows take the photos.
int fill(forms::Form& f, const QStringList& photos, int next, bool firstOptions = false) {
    for (const forms::Control& c : f.screen().controls()) {
        if (!c.picker.isEmpty()) {
            if (c.pickerFilter == forms::pictureFilter && next < photos.size())
                f.setText(c.name, photos[next++]);
            continue;
        }
        if (c.readOnly)
            continue;
        switch (c.kind) {
        case forms::Kind::Text:
        case forms::Kind::MultiText:
            if (f.text(c.name).isEmpty())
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

// Stores a complete case as the screens would: the five rows, the main
// record, the scheduling row, the free texts and every examination screen.
bool storeCase(store::Database& db, const QString& key, const QStringList& photos,
               const QStringList& documents) {
    if (!store::createCase(db, key))
        return false;
    exams::ExamForms exams(&db, [key] { return key; });
    int used = 0;
    QList<int> ticked;
    for (const exams::Module& m : exams::modules())
        if (forms::Form* form = exams.formFor(m.check)) {
            used = fill(*form, photos, used, true);
            ticked << m.check;
        }
    if (!exams.closeAll())
        return false;

    forms::Form main(app::principalScreen());
    main.setText("campo(1)", key);
    used = fill(main, photos, used);
    for (const char* date : {"campo(2)", "campo(12)"})
        main.setText(date, "05/03/1980");
    for (int i = 0; i < 6; ++i)
        main.setText(QStringLiteral("campo(%1)").arg(41 + i), documents.value(i));
    for (const exams::Module& m : exams::modules())
        main.setChecked(QStringLiteral("Check4(%1)").arg(m.check), ticked.contains(m.check));
    if (!app::saveMainRecord(db, main))
        return false;

    scheduling::SchedulingRecord agenda;
    agenda.load(&db, key);
    fill(agenda.form(), {}, 0);
    agenda.form().setText("Text155", "11/03/2024");
    agenda.form().setText("Text1(28)", "14:30");
    if (!agenda.save(&db))
        return false;
    utilities::FreeTexts texts = utilities::defaultFreeTexts();
    texts.activities = "O Periciando relata que exercia as seguintes atividades:\n"
                       "operação de prensa e embalagem de peças.";
    texts.complaints = "Dores nos ombros ao elevar os braços.";
    if (!utilities::saveFreeTexts(db, key, texts))
        return false;
    std::printf("  %s: %d photographs placed, %d examination screens\n", qPrintable(key), used,
                int(ticked.size()));
    return true;
}

double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Where the figures of the examination sections stand: the program's
// folder of the build this bench belongs to.
QString programFolder() {
    const QString bin = QCoreApplication::applicationDirPath() + "/../bin";
    return QFileInfo::exists(bin + "/zentravico") ? QDir(bin).absolutePath()
                                                  : QCoreApplication::applicationDirPath();
}

// The `report` command, in this process, as a script runs it.
double timeReport(const QString& dbFolder, const QString& key, const QString& output) {
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    QElapsedTimer t;
    t.start();
    const int code = app::runCommand({"--db-folder", dbFolder, "report", key, "--output", output},
                                     programFolder(), out, err);
    const double s = seconds(t);
    out.flush();
    err.flush();
    if (code != 0 || !errText.isEmpty())
        std::printf("  report %s: exit %d %s\n", qPrintable(key), code, qPrintable(errText));
    return code == 0 ? s : -1;
}

// LibreOffice converting `input` to PDF with the profile `profile`, as its
// own command line does it; the seconds taken, or -1.
double timeOfficePdf(const QString& office, const QString& profile, const QString& input,
                     const QString& outdir) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(office,
            {"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(), "--headless",
             "--norestore", "--convert-to", "pdf", "--outdir", outdir, input});
    const bool ok =
        p.waitForFinished(600000) &&
        QFileInfo(outdir + "/" + QFileInfo(input).completeBaseName() + ".pdf").size() > 0;
    return ok ? seconds(t) : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    // The program's caches start empty, so the first report is a cold one.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(work.path() + "/cache"));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : work.path() + "/out";
    QDir().mkpath(out);
    const QString office = document::office::program();
    if (office.isEmpty()) {
        std::printf("LibreOffice is not installed: nothing to compare with.\n");
        return 0;
    }

    std::printf("Making %d photographs and six documents to copy in...\n", photoCount);
    QStringList photos;
    for (int i = 0; i < photoCount; ++i)
        photos << makePhoto(work.path(), i);
    QStringList documents;
    for (int i = 0; i < 6; ++i) {
        const QString docx = makeDoctrine(work.path(), i);
        if (i % 2 == 0) {
            documents << docx;
            continue;
        }
        // Every other one as an old Word document.
        auto doc =
            document::office::convert(office, docx, document::office::Format::Doc, work.path());
        const QString named = QStringLiteral("%1/doutrina%2.doc").arg(work.path()).arg(i + 1);
        if (!doc || !QFile::rename(*doc, named)) {
            std::printf("Could not make a .doc\n");
            return 1;
        }
        documents << named;
    }

    const QString dbFolder = work.path() + "/db";
    QDir().mkpath(dbFolder);
    {
        QString sink;
        QTextStream s(&sink);
        if (app::runCommand({"--db-folder", dbFolder, "init"}, {}, s, s) != 0) {
            std::printf("init failed: %s\n", qPrintable(sink));
            return 1;
        }
        auto db = store::Database::open(dbFolder + "/revadiru.mdb", app::databasePassword(),
                                        app::caseSchema());
        if (!db || !storeCase(**db, "Maria Sem Fotos", {}, documents) ||
            !storeCase(**db, "Joana Com Fotos", photos, documents)) {
            std::printf("Could not store the cases\n");
            return 1;
        }
    }

    std::printf("\nThe report command (six documents copied in: 3 .docx, 3 .doc):\n");
    const QString plain = out + "/laudo-sem-fotos.docx";
    const double cold = timeReport(dbFolder, "Maria Sem Fotos", plain);
    std::printf("  first report of the run, nothing cached:  %.2f s\n", cold);
    std::vector<double> warm, withPhotos;
    for (int i = 0; i < warmRuns; ++i) {
        warm.push_back(timeReport(dbFolder, "Maria Sem Fotos", plain));
        withPhotos.push_back(
            timeReport(dbFolder, "Joana Com Fotos", out + "/laudo-com-fotos.docx"));
    }
    std::printf("  report without photographs (median of %d): %.2f s\n", warmRuns, median(warm));
    std::printf("  report with %d photographs (median of %d): %.2f s (%.1f MB)\n", photoCount,
                warmRuns, median(withPhotos),
                double(QFileInfo(out + "/laudo-com-fotos.docx").size()) / 1e6);

    // As the desktop program runs it: a LibreOffice kept warm for the session.
    std::vector<double> desktop;
    {
        document::office::Listener listener(office);
        if (listener.start() && listener.waitUntilReady(document::office::Listener::readyWaitMs))
            for (int i = 0; i < warmRuns; ++i)
                desktop.push_back(timeReport(dbFolder, "Maria Sem Fotos", plain));
    }
    std::printf("  report without photographs, LibreOffice kept warm (median of %d): %.2f s\n",
                warmRuns, median(desktop));

    // The reference: LibreOffice's own conversion of the finished report.
    const QString profile = work.path() + "/reference-profile";
    const QString pdfFolder = work.path() + "/pdf";
    QDir().mkpath(pdfFolder);
    timeOfficePdf(office, profile, plain, pdfFolder); // warms the profile
    std::vector<double> reference;
    for (int i = 0; i < warmRuns; ++i)
        reference.push_back(timeOfficePdf(office, profile, plain, pdfFolder));
    const double ref = median(reference);
    const QString pdf = pdfFolder + "/laudo-sem-fotos.pdf";
    std::printf("  reference, LibreOffice report.docx -> PDF, warm profile (median of %d): "
                "%.2f s (%d pages)\n",
                warmRuns, ref, document::office::pdfPageCount(pdf));
    if (ref <= 0)
        return 1;
    std::printf("\nRatios to the reference (target: a report without photographs <= 1.0x):\n");
    std::printf("  first report, nothing cached: %.2fx\n", cold / ref);
    std::printf("  report without photographs:   %.2fx\n", median(warm) / ref);
    std::printf("  report with photographs:      %.2fx\n", median(withPhotos) / ref);
    std::printf("  without photographs, LibreOffice kept warm (desktop): %.2fx\n",
                median(desktop) / ref);
    if (argc > 1)
        std::printf("Kept in %s\n", qPrintable(out));
    return 0;
}
