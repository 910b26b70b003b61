#include "report/report_passes.h"

#include "exams/exam_registry.h"
#include "report/report_chapters.h"

namespace report {

namespace {

// The chapters of a pass and the bar's value as each begins.
struct Step {
    int bar; // 0: the bar stays
    void (*write)(ReportRun&);
};

void writeSteps(ReportRun& run, std::initializer_list<Step> steps) {
    for (const Step& s : steps) {
        if (s.bar > 0)
            run.progress.setValue(s.bar);
        s.write(run);
    }
}

// The document "OUTRAS DOENÇAS" copies in is the report's seventh import,
// told after the six of chapter 11.
constexpr int otherDiseasesImport = 7;

QString otherDiseasesMessage(const QString& path, const document::Outcome& why) {
    const QString file =
        "O arquivo " + path + " presente no capítulo 8 dentro de ''OUTRAS DOENÇAS''";
    if (why.code() == document::Outcome::Code::Missing)
        return file + " não foi encontrado. Verifique o local do arquivo.";
    // The engine's own first line repeats that the file could not be read;
    // what follows it says why.
    const QString detail = why.code() == document::Outcome::Code::Unreadable
                               ? why.message().section('\n', 1)
                               : why.message();
    return file + " não pôde ser lido." + (detail.isEmpty() ? QString() : "\n" + detail);
}

} // namespace

void writeFirstPass(ReportRun& run) {
    run.imports.clear();
    run.progress.setValue(1);
    run.writer.resetParagraphFormat();
    run.writer.setAlignment(document::Alignment::Center);
    writeSteps(run, {{0, chapters::cover},
                     {0, chapters::preliminaries},
                     {2, chapters::identification},
                     {3, chapters::participants},
                     {4, chapters::professiographic},
                     {5, chapters::socialSecurity},
                     {6, chapters::presentIllness},
                     {7, chapters::generalExamination},
                     {8, chapters::specialExamination}});
}

void writeExaminationPass(ReportRun& run, int pass) {
    exams::ReportContext context{run.writer, run.programFolder, run.font.name, run.font.size};
    // Only "OUTRAS DOENÇAS" copies a document in.
    context.documentNotCopied = [&run](const QString& path, const document::Outcome& why) {
        run.imports.push_back({otherDiseasesImport, path, otherDiseasesMessage(path, why)});
    };
    context.photos = run.photos;
    const forms::Form& principal = run.forms.principal();
    exams::writePass(pass, context, run.forms.examinations(), [&](int check) {
        return principal.checked(QStringLiteral("Check4(%1)").arg(check));
    });
    run.progress.setValue(7 + pass);
}

void writeLastPass(ReportRun& run) {
    run.writer.setFont(run.font.name, run.font.size);
    run.writer.setBold(false);
    run.writer.setAlignment(document::Alignment::Justify);
    writeSteps(run, {{0, chapters::occupationalHistory},
                     {12, chapters::workplace},
                     {13, chapters::scientificBasis},
                     {14, chapters::conclusion},
                     {0, [](ReportRun& r) { chapters::questions(r, 13); }},
                     {15, [](ReportRun& r) { chapters::questions(r, 14); }},
                     {16, [](ReportRun& r) { chapters::questions(r, 15); }},
                     {17, chapters::bibliography},
                     {18, chapters::additionalDocuments},
                     {19, chapters::fees},
                     {0, chapters::closing}});
}

void writeReport(ReportRun& run) {
    writeFirstPass(run);
    for (int pass : {2, 3, 4})
        writeExaminationPass(run, pass);
    writeLastPass(run);
}

} // namespace report
