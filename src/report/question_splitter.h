#pragma once

#include <QString>

#include <vector>

namespace report {

// One question as a petition numbered it.
struct SplitQuestion {
    QString rotulo;   // "1", "2.a", "III"
    QString pergunta; // one paragraph per paragraph of the petition ("\n" between)

    bool operator==(const SplitQuestion&) const = default;
};

// Splits the text of a petition ("quesitos") into its numbered questions, in
// order. Items start at a line's beginning: "1)", "1.", "1 -", "1 –", "01)",
// "1º)", "Quesito 1:", "Quesito nº 1 –", roman numerals ("I -", "II)",
// "IV.") and letters ("a)"), letters right after a numbered item being its
// sub-items ("2.a"). What comes before the first item and from a closing
// formula on ("Termos em que", "Nestes termos", a place and date, "OAB/SP")
// is left out, and so are the e-filing system's page stamps. Wrapped lines
// are joined (a word hyphenated at a line's end is made whole again); a
// blank line inside a question stays as one paragraph break. A number inside
// a sentence ("art. 2. da NR 17", "há 3) meses") starts nothing.
std::vector<SplitQuestion> splitQuestions(const QString& text);

} // namespace report
