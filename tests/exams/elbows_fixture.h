#pragma once

// The case of exam_fixture.h seen from the elbows screen: its cap82 row and
// the fourth writing pass with only "Cotovelos" ticked.
#include "exam_fixture.h"

#include "exams/elbows.h"

namespace exams_tests {

inline constexpr int elbowsCheck = 8;

struct ElbowsFixture : ExamFixture {
    void storeElbows(const store::Row& row) { storeIn("cap82", row); }
    // Drops the loaded Form (saving it) and stores `row` as the whole
    // elbows part of the case, every other column Null: one fixture serves
    // a table of cases.
    void replaceElbows(const store::Row& row) {
        (void)forms.unload(elbowsCheck);
        store::Row all;
        for (const store::ColumnDef& c : exams::elbows::screen()->columns())
            all.insert(c.name, store::Value());
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            all.insert(it.key(), it.value());
        storeElbows(all);
    }
    store::Row storedElbows() { return storedIn("cap82"); }
    forms::Form& elbows() { return *forms.formFor(elbowsCheck); }

    testing_support::DocxDocument elbowsReport(int pass = 4, const QString& name = "laudo.docx") {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        exams::writePass(pass, context, forms, [](int check) { return check == elbowsCheck; });
        return savedAndRead(writer, name);
    }
};

inline const QString elbowsNormalMovements = QStringLiteral(
    "Os movimentos de Flexão e Extensão são indolores e estão presevados bilateralmente.");

} // namespace exams_tests
