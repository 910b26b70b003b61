#include "exams/section_writer.h"

#include <QDir>
#include <QFileInfo>

namespace exams {

using document::Alignment;

SectionWriter::SectionWriter(const forms::Form& form, ReportContext& context)
    : form_(form)
    , context_(context)
    , w_(context.writer) {}

void SectionWriter::blank() {
    w_.typeParagraph();
    w_.typeParagraph();
}

void SectionWriter::figure(const QString& file) {
    // No existence test: a missing figure simply inserts nothing.
    w_.addPicture(QDir(context_.programFolder).filePath(file));
}

void SectionWriter::heading(const QString& text, const QString& firstSubheading) {
    w_.setFont(context_.fontName, context_.fontSize);
    blank();
    w_.setAlignment(Alignment::Justify);
    w_.setBold(true);
    w_.typeText(text);
    w_.setBold(false);
    blank();
    if (!firstSubheading.isEmpty()) {
        w_.typeText(firstSubheading);
        blank();
    }
}

void SectionWriter::subheading(const QString& text) {
    line(text);
    blank();
}

void SectionWriter::line(const QString& text) {
    blank();
    w_.setAlignment(Alignment::Justify);
    w_.typeText(text);
}

void SectionWriter::freeText(const FreeText& f) {
    const QString chosen = form_.text(f.list);
    w_.typeText(chosen == freeTyping ? form_.text(f.box) : chosen + QLatin1Char('.'));
}

void SectionWriter::textIfPresent(const QString& box) {
    const QString text = form_.text(box);
    if (text.isEmpty())
        return;
    line(text);
}

void SectionWriter::photo(const Photo& p) {
    const QString file =
        document::PhotoSource::fileFor(context_.photos, form_.text(p.path), form_.text(p.title));
    if (file.isEmpty())
        return;
    blank();
    w_.setAlignment(Alignment::Center);
    w_.addPicture(file);
    w_.typeParagraph();
    w_.typeText(form_.text(p.title));
}

void SectionWriter::photos(const std::vector<Photo>& rows) {
    for (const Photo& p : rows)
        photo(p);
}

void SectionWriter::centredFigure(const QString& file) {
    blank();
    w_.setAlignment(Alignment::Center);
    figure(file);
}

void SectionWriter::movementLines(const MovementGroup& g, bool right) {
    for (const Movement& m : g.movements) {
        if (!form_.checked(right ? m.right : m.left))
            continue;
        w_.typeParagraph();
        w_.typeText(QStringLiteral("- ") + m.reportText + QLatin1Char(' '));
        figure(m.figure);
    }
}

void SectionWriter::movements(const MovementGroup& g) {
    const QString sentence = form_.text(g.list);
    if (sentence == limitedMovements) {
        line(sentence);
        line(g.rightHeading);
        movementLines(g, true);
        line(g.leftHeading);
        movementLines(g, false);
    } else {
        line(sentence);
    }
    textIfPresent(g.description);
    photos(g.photos);
}

void SectionWriter::testBlock(const SpecialTest& t) {
    // Justified even after a centred photo of the test before.
    line(t.reportText);
    centredFigure(t.figure);
    blank();
    w_.setAlignment(Alignment::Justify);
    w_.typeText(QStringLiteral("Resultado:"));
    w_.typeParagraph();
    w_.typeText(form_.text(t.result) + QLatin1Char('.'));
    for (const Photo& p : t.photos)
        photo(p);
}

void SectionWriter::specialTests(const std::vector<SpecialTest>& tests, const OtherTests& others) {
    line(QStringLiteral("TESTES ESPECIAIS:"));
    for (const SpecialTest& t : tests)
        if (applyState(form_, t) == 1)
            testBlock(t);
    if (!form_.text(others.box).isEmpty()) {
        subheading(QStringLiteral("OUTROS TESTES:"));
        w_.typeText(form_.text(others.box));
    }
}

} // namespace exams
