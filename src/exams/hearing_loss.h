#pragma once

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"

// The noise-induced hearing loss module PAIR: 58 yes/no questions of the
// interview, the instruments asked for by the second, two photo rows; its
// screen and its report section.
namespace exams::hearing_loss {

const ExamScreen& examScreen();
const forms::Screen* screen();

// The section "PAIR (PERDA AUDITIVA INDUZIDA PELO RUÍDO)" (fourth writing pass).
void writeSection(const forms::Form& form, int pass, ReportContext& context);

inline constexpr int questionCount = 58;
// The first of the examiner's impressions, which stand under their own label.
inline constexpr int firstImpression = 52;
// Question 2 asks which instruments; its answer "Sim" shows the box.
inline constexpr int instrumentsQuestion = 2;

// Question n (1 to 58): its label, as the screen shows it and the report
// writes it (trailing blanks included), its list and its column.
const QString& question(int n);
QString list(int n);   // "Combo1(n-1)"
QString column(int n); // "qn"

inline const QString instruments = QStringLiteral("Text1"); // column "quais"
inline const QString impressions = QStringLiteral("Impressões do examinador:");
inline const QStringList answers{QStringLiteral("Sim"), QStringLiteral("Não")};

const std::vector<Photo>& photos();

} // namespace exams::hearing_loss
