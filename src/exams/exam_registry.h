#pragma once

// The ten examination modules of chapter 8, in report order.
//
// How the report pipeline uses this:
//
//   exams::ExamForms& forms = ...;              // one per open case (exam_forms.h)
//   exams::ReportContext ctx{writer, programFolder, fontName, fontSize};
//   for (int pass : {2, 3, 4})
//       exams::writePass(pass, ctx, forms, [&](int check) {
//           return mainForm.checked(QStringLiteral("Check4(%1)").arg(check));
//       });
//
// or, module by module:
//
//   for (const exams::Module& m : exams::modules())
//       if (ticked(m.check) && m.writeSection)
//           m.writeSection(*forms.formFor(m.check), pass, ctx);
//
// `ExamForms::formFor(check)` gives the module's Form: the open screen's own
// Form when the screen is loaded (its current, unsaved values), otherwise a
// Form loaded from the stored row without showing anything, which then stays
// loaded until `ExamForms::closeAll()` (or the screen's window) saves it.
// Modules whose section is not written yet have no screen table and write
// nothing; `formFor` returns null for them.
//
// The windows (exam_window.h, GUI library): `exams::ExamWindows` shows a
// module's screen not modal over the same ExamForms (`open("OMBROS")`) and
// registers each module with the main window's dependent screens, so that
// leaving the case or closing the program saves them first.

#include "document/document_writer.h"
#include "document/photo_source.h"
#include "forms/screen.h"

#include <QString>

#include <functional>
#include <vector>

namespace exams {

struct ExamScreen;

// Where and how a section is written: the report document, the program
// folder holding the figure files, and the report font.
struct ReportContext {
    document::DocumentWriter& writer;
    QString programFolder;
    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 12;
    // Told of a document a section could not copy in: its path and why
    // (Outcome::Code::Missing when there is no such file).
    std::function<void(const QString& path, const document::Outcome& why)> documentNotCopied = {};
    document::PhotoSource* photos = nullptr; // the case's stored photos; null: paths only
};

// Writes the module's part of writing pass `pass` (2, 3 or 4) from its Form.
// A module that spans two passes writes its first part in one and the rest
// in the next; in any other pass it writes nothing.
using SectionFn = void (*)(const forms::Form& form, int pass, ReportContext& context);

struct Module {
    int check;             // index of its box in the main window's Check4 array
    QString screen;        // "MAO", "OMBROS", ...
    QString windowCaption; // "INSPEÇÃO - OMBROS"
    QString heading;       // "OMBROS"
    QString table;         // its case table (columns kept elsewhere: ExamScreen::otherTables)
    const ExamScreen* (*examScreen)(); // null while the module has no screen
    SectionFn writeSection;            // null while the module writes nothing
};

// In report order: hands and wrists, shoulders, lumbar spine, cervical spine,
// knees, hips, mental disorders, hearing loss, elbows, other diseases.
const std::vector<Module>& modules();
// By Check4 index or by screen name; null when unknown.
const Module* moduleAt(int check);
const Module* moduleNamed(const QString& screen);

// The columns the module screens store, per case table ("cap8", "cap82",
// "cap83"), for the stored format.
std::vector<std::pair<QString, std::vector<store::ColumnDef>>> examColumns();

class ExamForms;

// Writes pass `pass` of the special examination: every module whose box is
// ticked, in report order, from the Form `forms` gives for it.
void writePass(int pass, ReportContext& context, ExamForms& forms,
               const std::function<bool(int check)>& ticked);

} // namespace exams
