#pragma once

#include "document/docx_writer.h"
#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "exams/shoulders.h"
#include "support/docx_reader.h"
#include "support/scripted_dialogs.h"
#include "support/temp_db.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "{";
    for (const QString& s : l)
        *os << "\n  \"" << s.toStdString() << '"';
    *os << " }";
}

namespace exams_tests {

inline const QString caseKey = QStringLiteral("Ana Souza");
inline constexpr int shouldersCheck = 1;

// A case "Ana Souza" with its five rows in a real encrypted file, its
// examination Forms, and a report writer saving into a temporary folder.
struct ExamFixture {
    testing_support::TempDatabase t;
    testing_support::ScriptedDialogs dialogs;
    exams::ExamForms forms{t.db.get(), [] { return caseKey; }};
    QTemporaryDir dir;

    ExamFixture() {
        for (const char* table : {"Trabalhadores", "cap8", "cap82", "cap83"})
            EXPECT_TRUE(t.db->insert(table, {{"Nome", caseKey}}).ok()) << table;
    }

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
    // The shoulders' row, cap8.
    void store(const store::Row& row) { storeIn("cap8", row); }
    store::Row stored() { return storedIn("cap8"); }
    forms::Form& shoulders() { return *forms.formFor(shouldersCheck); }

    // A photo file the report can embed.
    QString photo(const QString& name) const {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = dir.path() + "/" + name;
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }

    // Pass 2 of the report with only the shoulders ticked, read back.
    testing_support::DocxDocument report(int pass = 2) {
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        exams::writePass(pass, context, forms, [](int check) { return check == shouldersCheck; });
        return savedAndRead(writer, QStringLiteral("laudo.docx"));
    }

    // What `writer` holds, saved as `file` in the folder and read back; a
    // document Word would refuse fails the test.
    testing_support::DocxDocument savedAndRead(document::DocxWriter& writer, const QString& file) {
        const QString path = dir.path() + "/" + file;
        EXPECT_TRUE(writer.saveAs(path).ok());
        testing_support::DocxDocument doc = testing_support::readDocx(path);
        EXPECT_TRUE(doc.ok) << doc.error.toStdString();
        EXPECT_EQ(doc.problems(), QStringList());
        return doc;
    }
};

// The paragraphs with text, in order (blank lines left out).
inline QStringList lines(const testing_support::DocxDocument& doc) {
    QStringList out;
    for (const auto& p : doc.paragraphs)
        if (!p.text.isEmpty())
            out << p.text;
    return out;
}

// The lines from the one starting with `from` up to (not including) `to`.
inline QStringList between(const QStringList& all, const QString& from, const QString& to) {
    const qsizetype a = all.indexOf(from);
    const qsizetype b = to.isEmpty() ? all.size() : all.indexOf(to, a + 1);
    if (a < 0 || b < 0)
        return {QStringLiteral("<missing %1 or %2>").arg(from, to)};
    return all.mid(a + 1, b - a - 1);
}

// A value for every stored control that differs from its default.
inline store::Value sampleValue(const forms::Control& c, int i) {
    switch (c.kind) {
    case forms::Kind::Check:
        return store::Value(1);
    case forms::Kind::Options:
        return store::Value(i % 2); // apply states "Não" and "Sim" in turn
    case forms::Kind::FixedList:
        return store::Value(c.items.at(i % c.items.size()));
    default:
        return store::Value(QStringLiteral("%1 — ção %2").arg(c.column).arg(i));
    }
}

// A sample value in every column `screen` stores.
inline store::Row sampleRow(const forms::Screen& screen) {
    store::Row row;
    int i = 0;
    for (const forms::Control& c : screen.controls())
        if (!c.column.isEmpty())
            row.insert(c.column, sampleValue(c, i++));
    return row;
}

inline QStringList columnNames(const forms::Screen& screen) {
    QStringList columns;
    for (const auto& c : screen.columns())
        columns << c.name;
    return columns;
}

} // namespace exams_tests
