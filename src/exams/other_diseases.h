#pragma once

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"

// The other-diseases module OUTRAS: a section for any condition the other
// modules leave out, either typed on the screen or copied in whole from a
// word-processor document prepared elsewhere.
namespace exams::other_diseases {

inline const QString choice = QStringLiteral("Escolha");    // the two options below
inline const QString typing = QStringLiteral("Option1");    // "DIGITAR"
inline const QString importing = QStringLiteral("Option2"); // "IMPORTAR ARQUIVO DO WORD"
inline const QString typedText = QStringLiteral("Text1(5)");
inline const QString importGroup = QStringLiteral("Importar");
inline const QString documentPath = QStringLiteral("Text1(25)");
inline const QString documentPicker = QStringLiteral("out1");
inline const QString viewButton = QStringLiteral("Command1"); // "VISUALIZAR"

const ExamScreen& examScreen();
const forms::Screen* screen();

// The section "OUTRAS DOENÇAS", the last of the fourth writing pass. A
// document to copy in that is missing or cannot be read is told to
// `context.documentNotCopied`; the rest of the report goes on.
void writeSection(const forms::Form& form, int pass, ReportContext& context);

} // namespace exams::other_diseases
