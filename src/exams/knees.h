#pragma once

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"

// The knees module JOELHO: its screen and its report section. Its findings
// live in the case's cap82 row, the last functional-tests photo in cap83.
namespace exams::knees {

const ExamScreen& examScreen();
const forms::Screen* screen();

// The section "JOELHOS" (third writing pass, after the cervical spine).
void writeSection(const forms::Form& form, int pass, ReportContext& context);

// A standard sentence and "Digitação livre" as two option buttons, stored as
// a code: 0 neither chosen, 1 the sentence, 2 free typing (the box shown).
struct ChoicePair {
    QString group;          // the option group holding both buttons
    QString standard, free; // the two buttons
    QString sentence;       // the standard sentence, as the report writes it
    QString column;         // the code
    QString box, boxColumn; // the free text
};

// Choice code of a pair: 1 the sentence, 2 free typing, 0 neither.
int choiceCode(const forms::Form& form, const ChoicePair& pair);

// A palpation point: its list, its stored column and the label the report types.
struct PalpationPoint {
    QString label; // "A - Vasto Medial"
    QString list, column;
};

// The parts of the screen the section reads, as the screen declares them.
const ChoicePair& inspection();
const ChoicePair& palpation();
const ChoicePair& movements();
const FreeText& trophism();
const std::vector<PalpationPoint>& frontPoints();
const std::vector<PalpationPoint>& sidePoints();
const std::vector<PalpationPoint>& effusionPoints(); // right knee, left knee
const std::vector<SpecialTest>& specialTests();
const OtherTests& otherTests();
const std::vector<Photo>& inspectionPhotos();
const std::vector<Photo>& palpationPhotos();
const std::vector<Photo>& movementPhotos();
const std::vector<Photo>& trophismPhotos();
const std::vector<Photo>& functionalPhotos(); // the second is kept in cap83

// Palpation point entries, effusion results and the test result lists.
const QStringList& pointEntries();
const QStringList& effusionResults();
const QStringList& normalAlteredResults();

// The palpation page's two views and the buttons between them.
inline const QString palpationChoiceFrame = QStringLiteral("Palpacao[Escolha]");
inline const QString palpationPointsFrame = QStringLiteral("Palpacao[Pontos]");
inline const QString continueButton = QStringLiteral("Command1");
inline const QString returnButton = QStringLiteral("Command2");

} // namespace exams::knees
