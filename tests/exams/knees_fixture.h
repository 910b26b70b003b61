#pragma once

// The case of exam_fixture.h seen through the knees module, whose row is
// spread over cap82 and cap83.
#include "exam_fixture.h"

#include "exams/knees.h"

#include <functional>

namespace exams_tests {

inline constexpr int kneesCheck = 4;

struct KneesFixture : ExamFixture {
    forms::Form& knees() { return *forms.formFor(kneesCheck); }

    // Writing pass `pass` with the ticked boxes (only "Joelhos" unless told),
    // saved as `file` and read back.
    testing_support::DocxDocument kneesReport(
        int pass = 3,
        const std::function<bool(int)>& ticked = [](int c) { return c == kneesCheck; },
        const QString& file = QStringLiteral("joelhos.docx")) {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        exams::writePass(pass, context, forms, ticked);
        return savedAndRead(writer, file);
    }
};

} // namespace exams_tests
