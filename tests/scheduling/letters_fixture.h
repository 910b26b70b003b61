/*
 * Provides shared pieces for the letter tests: a full scheduling record held in the screen's form,
 * the fixed day and claimant the letters use, default extra inputs, a lookup of letters by number,
 * and a helper that writes a letter as a .docx and reads it back. Tests change fields of a
 * FullRecord, take its values and pass them to writeAndRead, to the refusal check or to the
 * viewing flow.
 */
#pragma once

#include "document/docx_writer.h"
#include "scheduling/letters.h"
#include "scheduling/scheduling_screen.h"
#include "support/docx_reader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Failures show texts, not bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace letters_tests {

// The day the letters of these tests are written.
inline const QDate march7(2025, 3, 7);

// The claimant passed with every record's values, which file-name tests expect verbatim, accents
// included.
inline const QString claimant = QStringLiteral("José da Conceição");

// A scheduling record with every field a letter reads, as the screen holds it.
inline void fillRecord(forms::Form& f) {
    // Keys are the screen's field names: Combo8 and Combo10 give two defendants, and Text155,
    // Text1(28) and Combo2 give the exam's date, time and place.
    const std::pair<const char*, const char*> fields[] = {
        {"Combo3", "2ª Vara do Trabalho de Santo André"},
        {"Combo4", "Santo André"},
        {"Text1(0)", "1000123-45.2025.5.02.0432"},
        {"Combo6", "Dra. Lúcia Prado"},
        {"Combo7", "98.765"},
        {"Combo8", "Metalúrgica Ômega Ltda"},
        {"Combo10", "Transportes Beta S/A"},
        {"Text155", "05/03/2025"},
        {"Text1(28)", "09:00"},
        {"Combo2", "Rua das Acácias, 120, sala 4"},
        {"Text156", "19/03/2025"},
        {"Text1(29)", "14:30"},
        {"Combo5", "Av. dos Estados, 5000"},
        {"Text1(30)", "3.500,00"},
        {"Text1(24)", "três mil e quinhentos reais"},
    };
    for (const auto& [name, value] : fields)
        f.setText(QString::fromUtf8(name), QString::fromUtf8(value));
    // Option17 gives the consultório phrase for the exam place.
    f.choose("Option17");
}

// The screen's form holding the full record.
struct FullRecord {
    // Member initialisers run before the constructor body, so the form exists before fillRecord
    // writes into it.
    forms::Form form{scheduling::schedulingScreen()};
    FullRecord() { fillRecord(form); }
    scheduling::LetterValues values() const { return scheduling::letterValues(form, claimant); }
};

// A delivery date, an RG and a CPF, so letters 7 and 8 have their extra inputs.
inline const scheduling::LetterExtras fullExtras{"10/04/2025", "12.345.678-9", "123.456.789-00"};

// Writes a letter as a .docx and reads it back.
inline testing_support::DocxDocument
writeAndRead(const scheduling::Letter& letter, const scheduling::LetterValues& values,
             const scheduling::LetterExtras& extras = fullExtras, QDate today = march7) {
    QTemporaryDir dir;
    document::DocxWriter writer{QString()};
    scheduling::writeLetter(letter, values, extras, today, writer);
    const QString path = dir.filePath("carta.docx");
    // The file is saved inside a temporary folder that is removed when this function returns, so
    // the document is read back before that.
    const document::Outcome saved = writer.saveAs(path);
    EXPECT_TRUE(saved.ok()) << saved.message().toStdString();
    testing_support::DocxDocument doc = testing_support::readDocx(path);
    EXPECT_TRUE(doc.ok) << doc.error.toStdString();
    // Besides opening, the read-back document must report no problems, so every letter a test
    // writes is also checked as a file.
    EXPECT_EQ(doc.problems(), QStringList());
    return doc;
}

inline const scheduling::Letter& letter(int number) {
    // Looks the letter up by number and records a test failure when no letter has that number.
    const scheduling::Letter* l = scheduling::letterNumbered(number);
    EXPECT_TRUE(l) << number;
    return *l;
}

} // namespace letters_tests
