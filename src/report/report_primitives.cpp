#include "report/report_primitives.h"

#include <QFileInfo>

namespace report {

void ReportText::paragraph(int count) {
    for (int i = 0; i < count; ++i)
        w_.typeParagraph();
}

void ReportText::lines(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            paragraph();
        text(lines[i]);
    }
}

void ReportText::heading(const QString& t) {
    w_.setBold(true);
    w_.typeText(t);
    w_.setBold(false);
}

void ReportText::chapter(const QString& t) {
    blankLine();
    heading(t);
}

void ReportText::textAfterBlank(const QString& t) {
    if (t.isEmpty())
        return;
    blankLine();
    text(t);
}

void ReportText::justifiedAfterBlank(const QString& t) {
    if (t.isEmpty())
        return;
    blankLine();
    align(document::Alignment::Justify);
    text(t);
}

void ReportText::labelled(const QString& label, const QString& t) {
    if (t.isEmpty())
        return;
    blankLine();
    text(label);
    blankLine();
    text(t);
}

void ReportText::photoRow(const QString& path, const QString& title) {
    const QString file = document::PhotoSource::fileFor(photos_, path, title);
    if (file.isEmpty())
        return;
    blankLine();
    align(document::Alignment::Center);
    w_.addPicture(file);
    paragraph();
    text(title);
}

} // namespace report
