#pragma once

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"

// The elbows module COTOVELOS: its screen and its report section.
namespace exams::elbows {

const ExamScreen& examScreen();
const forms::Screen* screen();

// The section "COTOVELOS" (fourth writing pass).
void writeSection(const forms::Form& form, int pass, ReportContext& context);

// The parts of the screen the section reads, as the screen declares them.
const FreeText& inspection();
const FreeText& palpation();
const FreeText& movements(); // its box opens the movements panel
const std::vector<SpecialTest>& specialTests();
const OtherTests& otherTests();
const std::vector<Photo>& inspectionPhotos();
const std::vector<Photo>& palpationPhotos();
const std::vector<Photo>& movementPhotos();

} // namespace exams::elbows
