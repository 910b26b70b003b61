#pragma once

// The case of exam_fixture.h seen from the elbows screen: its cap82 row and
// the fourth writing pass with only "Cotovelos" ticked.
#include "exam_fixture.h"

#include "exams/elbows.h"

namespace exams_tests {

inline constexpr int elbowsCheck = 8;

struct ElbowsFixture : ExamFixture {
    void storeElbows(const store::Row& row) {
        auto s = t.db->update("cap82", caseKey, row);
        ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
    }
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
    store::Row storedElbows() {
        auto row = t.db->seek("cap82", caseKey);
        EXPECT_TRUE(row.ok() && row->has_value());
        return row.ok() && row->has_value() ? **row : store::Row();
    }
    forms::Form& elbows() { return *forms.formFor(elbowsCheck); }

    testing_support::DocxDocument elbowsReport(int pass = 4, const QString& name = "laudo.docx") {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        exams::writePass(pass, context, forms, [](int check) { return check == elbowsCheck; });
        const QString path = dir.path() + "/" + name;
        EXPECT_TRUE(writer.saveAs(path).ok());
        testing_support::DocxDocument doc = testing_support::readDocx(path);
        EXPECT_TRUE(doc.ok) << doc.error.toStdString();
        EXPECT_EQ(doc.problems(), QStringList());
        return doc;
    }
};

inline const QString elbowsNormalMovements = QStringLiteral(
    "Os movimentos de Flexão e Extensão são indolores e estão presevados bilateralmente.");

} // namespace exams_tests
