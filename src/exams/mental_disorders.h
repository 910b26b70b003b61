#pragma once

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"

// The mental-disorders module MENTAIS: its screen and its report section
// "DOENÇAS MENTAIS / PSICOLÓGICAS" (the fourth writing pass, after the hips).
//
// Unlike the body regions it has no selector row and no special tests: the
// first page assesses the psychic state and the depressive symptoms, its
// "CONTINUAR ->" button shows the second page (the questions B to H, two
// photo rows and a free text), whose "<- RETORNAR" shows the first again.
namespace exams::mental_disorders {

const ExamScreen& examScreen();
const forms::Screen* screen();

void writeSection(const forms::Form& form, int pass, ReportContext& context);

// The psychic-state list: the normal finding and "Digitação livre".
inline const QString noAbnormalities = QStringLiteral("Não foram observadas anormalidades");
// The depressive-symptoms list: absent, or present (shows the symptom boxes).
inline const QString noSymptoms = QStringLiteral("Não há presença de sintomatologia depressiva");
inline const QString symptomsPresent = QStringLiteral("Há presença de sintomatologia depressiva:");

// The method the free text of the psychic state starts with.
const QString& methodTemplate();

// The 21 symptom boxes, in report order: Check1 … Check21, stored in cm1 … cm21.
struct Symptom {
    QString box, column, caption;
};
const std::vector<Symptom>& symptoms();

// The questions B to H of the second page: label, list, column, entries.
struct Question {
    QString label; // "B) Quão severa é a síndrome?"
    QString list, column;
    QStringList entries;
    bool editable; // also takes typed text
};
const std::vector<Question>& questions();

const std::vector<Photo>& photos();

// The buttons that turn the pages.
inline const QString continueButton = QStringLiteral("Command1");
inline const QString returnButton = QStringLiteral("Command2");

} // namespace exams::mental_disorders
