#pragma once

// The case of exam_fixture.h seen through the hands-and-wrists module.
#include "exam_fixture.h"

#include "exams/hands.h"

#include <functional>

namespace exams_tests {

inline constexpr int handsCheck = 0;

struct HandsFixture : ExamFixture {
    forms::Form& hands() { return *forms.formFor(handsCheck); }

    // Writing pass `pass` with the ticked boxes (only "Mãos e punhos" unless
    // told), saved as `file` and read back.
    testing_support::DocxDocument handsReport(
        int pass = 2,
        const std::function<bool(int)>& ticked = [](int c) { return c == handsCheck; },
        const QString& file = QStringLiteral("maos.docx")) {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        exams::writePass(pass, context, forms, ticked);
        return savedAndRead(writer, file);
    }
};

// Every paragraph's text, blank ones included, from the one holding `from`
// (exclusive) for `count` paragraphs.
inline QStringList paragraphsAfter(const testing_support::DocxDocument& doc, const QString& from,
                                   int count, int start = 0) {
    QStringList out;
    const int i = doc.find(from, start);
    for (int k = i + 1; i >= 0 && k <= i + count && k < int(doc.paragraphs.size()); ++k)
        out << doc.paragraphs[size_t(k)].text;
    return out;
}

} // namespace exams_tests
