#pragma once

// The case of exam_fixture.h seen through the hips module, whose row is cap83.
#include "exam_fixture.h"

#include "exams/hips.h"

#include <functional>

namespace exams_tests {

inline constexpr int hipsCheck = 5;

struct HipsFixture : ExamFixture {
    forms::Form& hips() { return *forms.formFor(hipsCheck); }

    void storeHips(const store::Row& row) { storeIn("cap83", row); }
    store::Row storedHips() { return storedIn("cap83"); }

    // Writing passes `passes` into one document with the ticked boxes (only
    // "Quadril" unless told), saved as `file` and read back.
    testing_support::DocxDocument hipsReport(
        std::vector<int> passes = {3, 4},
        const std::function<bool(int pass, int check)>& ticked =
            [](int, int c) { return c == hipsCheck; },
        const QString& file = QStringLiteral("quadril.docx")) {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        for (int pass : passes)
            exams::writePass(pass, context, forms, [&](int c) { return ticked(pass, c); });
        return savedAndRead(writer, file);
    }
};

} // namespace exams_tests
