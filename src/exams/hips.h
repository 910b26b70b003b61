#pragma once

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"

// The hips module QUADRIL: its screen and its report section.
namespace exams::hips {

const ExamScreen& examScreen();
const forms::Screen* screen();

// The section "QUADRIL": inspection, palpation and movements close the third
// writing pass, the rest opens the fourth.
void writeSection(const forms::Form& form, int pass, ReportContext& context);

// The parts of the screen the section reads, as the screen declares them.
const FreeText& inspection();
const FreeText& palpation();
const MovementGroup& movementGroup();
const std::vector<SpecialTest>& specialTests();
const OtherTests& otherTests();
const SpecialTest& motorTests();
const SpecialTest& sensitiveTests();
const FreeText& sensitiveResult(); // the sensitive tests' result and its free text
const std::vector<Photo>& inspectionPhotos();
const std::vector<Photo>& palpationPhotos();
const std::vector<Photo>& functionalPhotos();

// The functional tests: the list, and the limitation boxes in column order.
struct FunctionalBox {
    QString box, column, caption;
};
const std::vector<FunctionalBox>& functionalBoxes();
const QStringList& functionalSentences(); // none, then "Observou-se as seguintes limitações:"

// The introductions of the special tests (Combo8) and of the neurological
// examination (Combo7): the same entries, the not-performed ones last.
const QStringList& introductionEntries();
bool isNotPerformed(const QString& entry);

// What the report writes for the motor tests after their description.
const QString& asiaSentence();
const QStringList& gradeLines();

} // namespace exams::hips
