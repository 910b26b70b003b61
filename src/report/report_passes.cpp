#include "report/report_passes.h"

#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "report/report_chapters.h"

#include <QFileInfo>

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

constexpr int otherDiseases = 9; // the Check4 box of "Outras"

// The document "OUTRAS DOENÇAS" copies in; the section itself writes it
// when the file is there, so only a missing one is left to tell.
void checkOtherDiseasesImport(ReportRun& run) {
    const exams::Module* module = exams::moduleAt(otherDiseases);
    if (!module || !module->writeSection ||
        !run.forms.principal().checked(QStringLiteral("Check4(%1)").arg(otherDiseases)))
        return;
    const forms::Form* form = run.forms.examinations().formFor(otherDiseases);
    if (!form)
        return;
    const QString path = form->text(QStringLiteral("Text1(25)"));
    if (path.isEmpty() || QFileInfo::exists(path))
        return;
    run.imports.push_back({7, path,
                           "O arquivo " + path +
                               " presente no capítulo 8 dentro de ''OUTRAS DOENÇAS'' não foi "
                               "encontrado. Verifique o local do arquivo."});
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
    const forms::Form& principal = run.forms.principal();
    exams::writePass(pass, context, run.forms.examinations(), [&](int check) {
        return principal.checked(QStringLiteral("Check4(%1)").arg(check));
    });
    if (pass == 4)
        checkOtherDiseasesImport(run);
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
