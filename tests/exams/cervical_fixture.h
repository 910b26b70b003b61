#pragma once

// The case of exam_fixture.h seen through the cervical-spine module, whose
// findings live in the case's cap82 row.
#include "exam_fixture.h"

#include "exams/cervical_spine.h"

#include <functional>

namespace exams_tests {

inline constexpr int cervicalCheck = 3;

struct CervicalFixture : ExamFixture {
    forms::Form& cervical() { return *forms.formFor(cervicalCheck); }

    // Stores columns of the case's cap82 row as a closed screen left them.
    void store82(const store::Row& row) { storeIn("cap82", row); }
    store::Row stored82() { return storedIn("cap82"); }

    // Writing pass `pass` with the ticked boxes (only "Coluna cervical"
    // unless told), saved as `file` and read back.
    testing_support::DocxDocument cervicalReport(
        int pass = 3,
        const std::function<bool(int)>& ticked = [](int c) { return c == cervicalCheck; },
        const QString& file = QStringLiteral("cervical.docx")) {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        exams::writePass(pass, context, forms, ticked);
        return savedAndRead(writer, file);
    }
};

} // namespace exams_tests
