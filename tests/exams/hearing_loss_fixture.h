#pragma once

// The case of exam_fixture.h seen through the hearing-loss module PAIR,
// whose row is cap83.
#include "exam_fixture.h"

#include "exams/hearing_loss.h"

#include <functional>

namespace exams_tests {

inline constexpr int hearingCheck = 7;
inline const QString hearingHeading = QStringLiteral("PAIR (PERDA AUDITIVA INDUZIDA PELO RUÍDO)");

struct HearingFixture : ExamFixture {
    forms::Form& hearing() { return *forms.formFor(hearingCheck); }

    void storeHearing(const store::Row& row) { storeIn("cap83", row); }
    store::Row storedHearing() { return storedIn("cap83"); }

    // Writing passes `passes` into one document with the ticked boxes (only
    // "PAIR" unless told), saved as `file` and read back.
    testing_support::DocxDocument hearingReport(
        std::vector<int> passes = {4},
        const std::function<bool(int check)>& ticked = [](int c) { return c == hearingCheck; },
        const QString& file = QStringLiteral("pair.docx")) {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        for (int pass : passes)
            exams::writePass(pass, context, forms, ticked);
        return savedAndRead(writer, file);
    }
};

// The three labels written correctly, and what they must never read again.
struct Spelling {
    int question;
    const char* wrong;
    const char* right;
};
inline const std::vector<Spelling> correctedLabels{
    {1, "Fequenta(va) academia de ginástica?", "Frequenta(va) academia de ginástica?"},
    {15, "Dirige(ia) veículos equipados com motes à diesel?",
     "Dirige(ia) veículos equipados com motores a diesel?"},
    {48, "Relata ter hiper ou hipotireiodismo?", "Relata ter hiper ou hipotireoidismo?"}};

} // namespace exams_tests
