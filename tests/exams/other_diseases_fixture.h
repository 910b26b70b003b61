#pragma once

// The case of exam_fixture.h seen from the other-diseases screen: its cap82
// row and the fourth writing pass with only "Outras" ticked.
#include "exam_fixture.h"

#include "document/office.h"
#include "exams/other_diseases.h"

#include <QFile>

#include <utility>
#include <vector>

namespace exams_tests {

inline constexpr int otherDiseasesCheck = 9;

// The documents of the document-engine tests (tests/document/fixtures).
inline QString documentFixture(const QString& name) {
    return QStringLiteral(ZV_TEST_FIXTURES "/document/fixtures/") + name;
}

// What doutrina.docx holds, paragraph by paragraph (its picture's paragraph
// has no text).
inline const QStringList doctrineTexts{"Fundamentação da doença ocupacional",
                                       "Texto da doutrina com termo em negrito no meio.",
                                       "Primeiro item da lista",
                                       "Segundo item da lista",
                                       "Célula A1",
                                       "Célula B1",
                                       "",
                                       "Citação final da doutrina."};

struct OtherDiseasesFixture : ExamFixture {
    void storeOther(const store::Row& row) { storeIn("cap82", row); }
    store::Row storedOther() { return storedIn("cap82"); }
    forms::Form& other() { return *forms.formFor(otherDiseasesCheck); }

    // A file of `bytes` in the fixture's folder.
    QString file(const QString& name, const QByteArray& bytes) const {
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The documents the section could not copy in, as it told them.
    std::vector<std::pair<QString, document::Outcome>> notCopied;

    // Passes 2 to 4 with only "Outras" ticked, read back; `office` is the
    // LibreOffice to convert documents with (none when empty).
    testing_support::DocxDocument otherReport(const QString& office = {},
                                              const QString& name = "laudo.docx") {
        document::DocxWriter writer{office};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        context.documentNotCopied = [this](const QString& path, const document::Outcome& why) {
            notCopied.push_back({path, why});
        };
        for (int pass : {2, 3, 4})
            exams::writePass(pass, context, forms,
                             [](int check) { return check == otherDiseasesCheck; });
        return savedAndRead(writer, name);
    }
};

} // namespace exams_tests
