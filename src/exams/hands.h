#pragma once

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"

// The hands-and-wrists module MAO: its screen and its report section.
namespace exams::hands {

const ExamScreen& examScreen();
const forms::Screen* screen();

// The section "MÃOS E PUNHOS", the first of the second writing pass.
void writeSection(const forms::Form& form, int pass, ReportContext& context);

// The parts of the screen the section reads, as the screen declares them.
const FreeText& inspection();
const FreeText& palpation();
const FreeText& neurological();
const FreeText& fingerFlexion(); // its sentence is written without a full stop
const FreeText& sensibility();
const FreeText& temperature();
const MovementGroup& movementGroup();
const std::vector<SpecialTest>& specialTests();
const OtherTests& otherTests();
const std::vector<Photo>& inspectionPhotos(); // rows 1 and 2, before the lesions
const std::vector<Photo>& lesionPhotos();     // rows 3 and 4, after the lesions
const std::vector<Photo>& palpationPhotos();
const std::vector<Photo>& strengthPhotos();
const std::vector<Photo>& fingerFlexionPhotos();
const std::vector<Photo>& neurologicalPhotos(); // rows 3 and 4, after the first result
const std::vector<Photo>& sensibilityPhotos();
const std::vector<Photo>& temperaturePhotos();

// The muscle-strength grades and the second neurological result.
const QStringList& strengthGrades();
const QStringList& secondResults();

} // namespace exams::hands
