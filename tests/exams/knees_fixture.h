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

    // Stores columns of the case's row in `table` as a closed screen left them.
    void storeIn(const QString& table, const store::Row& row) {
        auto s = t.db->update(table, caseKey, row);
        ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
    }
    store::Row storedIn(const QString& table) {
        auto row = t.db->seek(table, caseKey);
        EXPECT_TRUE(row.ok() && row->has_value());
        return row.ok() && row->has_value() ? **row : store::Row();
    }

    // Writing pass `pass` with the ticked boxes (only "Joelhos" unless told),
    // saved as `file` and read back.
    testing_support::DocxDocument kneesReport(
        int pass = 3,
        const std::function<bool(int)>& ticked = [](int c) { return c == kneesCheck; },
        const QString& file = QStringLiteral("joelhos.docx")) {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        exams::writePass(pass, context, forms, ticked);
        const QString path = dir.path() + "/" + file;
        EXPECT_TRUE(writer.saveAs(path).ok());
        testing_support::DocxDocument doc = testing_support::readDocx(path);
        EXPECT_TRUE(doc.ok) << doc.error.toStdString();
        EXPECT_EQ(doc.problems(), QStringList());
        return doc;
    }
};

} // namespace exams_tests
