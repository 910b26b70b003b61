#pragma once

#include "app/principal_screen.h"
#include "exams/exam_forms.h"
#include "forms/form.h"
#include "report/case_forms.h"
#include "report/report_generation.h"
#include "support/docx_reader.h"

#include <QDate>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace pipeline_tests {

// A case held in Forms, as the windows would hold it.
class CaseOnScreens : public report::CaseForms {
public:
    CaseOnScreens();
    forms::Form& main() { return principal_; }
    forms::Form& agenda() { return scheduling_; }
    QMap<QString, QString> freeTexts;

    const forms::Form& principal() override { return principal_; }
    const forms::Form& scheduling() override { return scheduling_; }
    QString freeText(const QString& name) override { return freeTexts.value(name); }
    exams::ExamForms& examinations() override { return exams_; }

private:
    forms::Form principal_;
    forms::Form scheduling_;
    exams::ExamForms exams_;
};

// Sets a field as the user would (the show/hide rules run).
void set(forms::Form& f, const QString& name, const QString& value);

// Fills every chapter of a case; pictures are written into `folder`.
void fillFullCase(CaseOnScreens& c, const QString& folder);

// A picture file of a few pixels.
QString writePicture(const QString& folder, const QString& name, Qt::GlobalColor color);

// Progress values in the order they were set.
struct RecordedProgress : report::Progress {
    std::vector<int> values;
    int starts = 0, finishes = 0;
    void start() override { ++starts; }
    void setValue(int v) override { values.push_back(v); }
    void finish() override { ++finishes; }
};

inline const QDate reportDay{2026, 3, 5};

// Writes the case's report without LibreOffice and reads it back.
struct Generated {
    testing_support::DocxDocument doc;
    report::GeneratedReport result;
    RecordedProgress progress;
};
Generated generate(report::CaseForms& c, const QString& path);

// The paragraph texts from the one that is exactly `first` up to, not
// including, the one that is exactly `next` ("" : to the end).
QStringList between(const testing_support::DocxDocument& doc, const QString& first,
                    const QString& next = {});

// A text's paragraphs, as the writer splits it at line feeds.
QStringList lines(const QString& text);

} // namespace pipeline_tests
