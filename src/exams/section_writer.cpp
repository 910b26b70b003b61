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
    w_.keepWithNext();
    blank();
    if (!firstSubheading.isEmpty()) {
        w_.typeText(firstSubheading);
        w_.keepWithNext();
        blank();
    }
}

void SectionWriter::subheading(const QString& text) {
    headingLine(text);
    blank();
}

void SectionWriter::headingLine(const QString& text) {
    line(text);
    w_.keepWithNext();
}

void SectionWriter::line(const QString& text) {
    blank();
    w_.setAlignment(Alignment::Justify);
    w_.typeText(text);
}

void SectionWriter::freeText(const FreeText& f) {
    const QString chosen = form_.text(f.list);
    if (chosen == freeTyping) {
        w_.typeText(form_.text(f.box));
        return;
    }
    const bool fixed = form_.screen().at(f.list).items.contains(chosen);
    w_.typeText((fixed ? agreeing(chosen) : chosen) + QLatin1Char('.'));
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
    if (w_.addPicture(file))
        w_.keepWithNext();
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
        headingLine(g.rightHeading);
        movementLines(g, true);
        headingLine(g.leftHeading);
        movementLines(g, false);
    } else {
        line(sentence == g.preserved ? agreeing(sentence) : sentence);
    }
    textIfPresent(g.description);
    photos(g.photos);
}

void SectionWriter::testBlock(const SpecialTest& t) {
    // Justified even after a centred photo of the test before.
    headingLine(t.reportText);
    centredFigure(t.figure);
    blank();
    w_.setAlignment(Alignment::Justify);
    w_.typeText(QStringLiteral("Resultado:"));
    w_.keepWithNext();
    w_.typeParagraph();
    w_.typeText(form_.text(t.result) + QLatin1Char('.'));
    for (const Photo& p : t.photos)
        photo(p);
}

void SectionWriter::specialTests(const std::vector<SpecialTest>& tests, const OtherTests& others) {
    headingLine(QStringLiteral("TESTES ESPECIAIS:"));
    for (const SpecialTest& t : tests)
        if (applyState(form_, t) == 1)
            testBlock(t);
    if (!form_.text(others.box).isEmpty()) {
        subheading(QStringLiteral("OUTROS TESTES:"));
        w_.typeText(form_.text(others.box));
    }
}

} // namespace exams
