#pragma once

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"

// The shoulders module OMBROS: its screen and its report section.
namespace exams::shoulders {

const ExamScreen& examScreen();
const forms::Screen* screen();

// The section "OMBROS" (second writing pass).
void writeSection(const forms::Form& form, int pass, ReportContext& context);

// The parts of the screen the section reads, as the screen declares them.
const FreeText& inspection();
const FreeText& painfulArc();
const FreeText& palpation();
const MovementGroup& movementGroup();
const std::vector<SpecialTest>& specialTests();
const OtherTests& otherTests();
const std::vector<Photo>& inspectionPhotos();
const std::vector<Photo>& palpationPhotos();

} // namespace exams::shoulders
