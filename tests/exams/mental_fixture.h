#pragma once

// The case of exam_fixture.h seen through the mental-disorders module, whose row is cap82.
#include "exam_fixture.h"

#include "exams/mental_disorders.h"

#include <functional>

namespace exams_tests {

inline constexpr int mentalCheck = 6;

struct MentalFixture : ExamFixture {
    forms::Form& mental() { return *forms.formFor(mentalCheck); }

    void storeMental(const store::Row& row) { storeIn("cap82", row); }
    store::Row storedMental() { return storedIn("cap82"); }

    // Writing passes `passes` into one document with the ticked boxes (only
    // "Mentais" unless told), saved as `file` and read back.
    testing_support::DocxDocument mentalReport(
        std::vector<int> passes = {4},
        const std::function<bool(int check)>& ticked = [](int c) { return c == mentalCheck; },
        const QString& file = QStringLiteral("mentais.docx")) {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        for (int pass : passes)
            exams::writePass(pass, context, forms, ticked);
        return savedAndRead(writer, file);
    }
};

} // namespace exams_tests
