#pragma once

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"

namespace exams {

// The report rules every examination section is written with. "Blank line"
// is two paragraph ends; alignments stay until changed.
class SectionWriter {
public:
    SectionWriter(const forms::Form& form, ReportContext& context);

    // Blank line, justified, the heading in bold, blank line (report font);
    // then the first sub-heading and a blank line when one is given.
    void heading(const QString& text, const QString& firstSubheading = {});
    // Blank line, justified, the text, blank line.
    void subheading(const QString& text);
    // Blank line, justified, the text (no blank line after it).
    void line(const QString& text);
    // "Digitação livre": the box's text; otherwise the list's text and ".".
    void freeText(const FreeText& f);
    // When the box holds text: blank line, justified, its text.
    void textIfPresent(const QString& box);
    // When the row has a picture (stored with the case, or a file at its
    // path): blank line, centred, the picture, a paragraph end, the title.
    // Otherwise nothing (a picture not found is noted by the photo source).
    void photo(const Photo& p);
    void photos(const std::vector<Photo>& rows);
    // Blank line, centred, the figure file from the program folder.
    void centredFigure(const QString& file);
    // The movements sentence, the side labels with the ticked movements (or
    // the preserved sentence), the description and the photo rows.
    void movements(const MovementGroup& g);
    // "TESTES ESPECIAIS:", the block of every test answered "Sim", the other tests.
    void specialTests(const std::vector<SpecialTest>& tests, const OtherTests& others);

    document::DocumentWriter& writer() { return w_; }

private:
    void blank();
    void figure(const QString& file);
    void movementLines(const MovementGroup& g, bool right);
    void testBlock(const SpecialTest& t);

    const forms::Form& form_;
    ReportContext& context_;
    document::DocumentWriter& w_;
};

} // namespace exams
