#pragma once

// The case of exam_fixture.h seen through the lumbar-spine module, whose
// findings are kept in the case's cap8 and cap82 rows.
#include "exam_fixture.h"

#include "exams/lumbar_spine.h"

#include <functional>

namespace exams_tests {

inline constexpr int lumbarCheck = 2;

struct LumbarFixture : ExamFixture {
    forms::Form& lumbar() { return *forms.formFor(lumbarCheck); }

    // Stores columns of the case's cap82 row as a closed screen left them.
    void store82(const store::Row& row) { storeIn("cap82", row); }
    store::Row stored82() { return storedIn("cap82"); }

    // Writing passes `passes` into one document, as the generator writes
    // them, with the ticked boxes (only "Coluna lombar" when none given); when
    // `marked`, a paragraph "<passe N>" is typed before each pass so that a
    // test can tell which pass wrote what. Saved as `file` and read back.
    testing_support::DocxDocument
    lumbarReport(std::initializer_list<int> passes = {2, 3, 4},
                 std::function<bool(int)> ticked = {}, bool marked = false,
                 const QString& file = QStringLiteral("coluna.docx")) {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        if (!ticked)
            ticked = [](int c) { return c == lumbarCheck; };
        for (int pass : passes) {
            if (marked) {
                writer.typeParagraph();
                writer.typeText(QStringLiteral("<passe %1>").arg(pass));
            }
            exams::writePass(pass, context, forms, ticked);
        }
        return savedAndRead(writer, file);
    }
};

} // namespace exams_tests
