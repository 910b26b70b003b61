#pragma once

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"

// The lumbar-spine module COLUNA: its screen and its report section. Its
// columns are kept in the case's cap8 row, the Derrear-se and lateral
// inclination tests and the other tests in its cap82 row.
namespace exams::lumbar {

const ExamScreen& examScreen();
const forms::Screen* screen();

// The section "COLUNA LOMBAR": inspection and movements at the end of the
// second writing pass, palpation, sensibility and the tests at the start of
// the third.
void writeSection(const forms::Form& form, int pass, ReportContext& context);

// The parts of the screen the section reads, as the screen declares them.
const FreeText& inspection();
const FreeText& palpation();
const FreeText& sensibility();
const MovementGroup& movementGroup();
const std::vector<SpecialTest>& specialTests();
const OtherTests& otherTests();
const std::vector<Photo>& inspectionPhotos(); // before the description of lesions
const std::vector<Photo>& lesionPhotos();     // after it
const std::vector<Photo>& palpationPhotos();

// The picture the screen shows for both rotations.
inline const QString rotationPicture = QStringLiteral("colunarotacao.JPG");

} // namespace exams::lumbar
