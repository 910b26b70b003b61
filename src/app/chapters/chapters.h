#pragma once

#include "forms/form.h"

// The chapter frames of the main window, one table per chapter or group of
// chapters, each with the show/hide rules that live inside it.
namespace app::chapters {

forms::Control preliminaries();    // Frame2, chapter 1
forms::Control identification();   // Frame3, chapter 2
forms::Control participants();     // Frame4, chapter 3
forms::Control professiographic(); // Frame5, chapter 4
forms::Control socialSecurity();   // Frame6, chapter 5
void preliminaryRules(forms::Form& form);

forms::Control presentIllness(); // Frame7, chapter 6
void presentIllnessRules(forms::Form& form);

forms::Control generalExamination(); // Frame12, chapter 7
forms::Control specialExamination(); // Frame44, chapter 8
void examinationRules(forms::Form& form);

forms::Control occupationalHistory(); // Frame20, chapter 9
void occupationalHistoryRules(forms::Form& form);

forms::Control workplace(); // Frame38, chapter 10
void workplaceRules(forms::Form& form);

forms::Control scientificBasis();  // Frame19, chapter 11
forms::Control conclusion();       // Frame42, chapter 12, first page
forms::Control conclusionSecond(); // Frame43, chapter 12, second page
void conclusionRules(forms::Form& form);

forms::Control claimantQuestions();   // Frame13, chapter 13
forms::Control respondentQuestions(); // Frame14, chapter 14
forms::Control judgeQuestions();      // Frame15, chapter 15
forms::Control bibliography();        // Frame16, chapter 16
forms::Control additionalDocuments(); // Frame17, chapter 17
forms::Control fees();                // Frame18, chapter 18
void closingRules(forms::Form& form);

// The ten regions of the special examination: check box, caption, button.
struct Region {
    const char* check;
    const char* caption;
    const char* button;
    const char* screen;
};
inline constexpr Region regions[] = {
    {"Check4(0)", "Mãos e punhos", "Command41", "MAO"},
    {"Check4(1)", "Ombros", "Command42", "OMBROS"},
    {"Check4(2)", "Coluna lombar", "Command43", "COLUNA"},
    {"Check4(3)", "Coluna cervical", "Command44", "COLUNAC"},
    {"Check4(4)", "Joelhos", "Command45", "JOELHO"},
    {"Check4(5)", "Quadril", "Command46", "QUADRIL"},
    {"Check4(6)", "Mentais", "Command47", "MENTAIS"},
    {"Check4(7)", "PAIR", "Command48", "PAIR"},
    {"Check4(8)", "Cotovelos", "Command49", "COTOVELOS"},
    {"Check4(9)", "Outras", "Command52", "OUTRAS"},
};

// Shows `shown` and hides the rest of `all`.
void showOnly(forms::Form& form, const QStringList& all, const QString& shown);

} // namespace app::chapters
