#pragma once

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"

// The cervical-spine module COLUNAC: its screen and its report section.
namespace exams::cervical_spine {

const ExamScreen& examScreen();
const forms::Screen* screen();

// The section "COLUNA CERVICAL", in the third writing pass (after the rest of
// the lumbar spine, which the registry's order puts before it).
void writeSection(const forms::Form& form, int pass, ReportContext& context);

// The parts of the screen the section reads, as the screen declares them.
const FreeText& inspection();
const FreeText& palpation(); // its box shows for anything but the standard sentence
const FreeText& sensibility();
const MovementGroup& movementGroup(); // the boxes in the screen's order
// The movements in the report's order (Check1 … Check6).
const std::vector<const Movement*>& reportedMovements();
const std::vector<SpecialTest>& specialTests();
const OtherTests& otherTests();
const std::vector<Photo>& inspectionPhotos();
const std::vector<Photo>& palpationPhotos();

} // namespace exams::cervical_spine
