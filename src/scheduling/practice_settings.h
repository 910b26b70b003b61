#pragma once

namespace scheduling {

// The user's choices for the practice's dates, kept with the program's other
// per-user settings; a missing or unreadable value gives the default.

// "Prazo padrão do laudo (dias)": what "+30 dias" adds to the exam date.
inline constexpr int defaultReportDeadlineDays = 30;
int reportDeadlineDays();
void setReportDeadlineDays(int days);

// "Duração da perícia (minutos)": how long an exam lasts in the calendar.
inline constexpr int defaultExamMinutes = 60;
int examMinutes();
void setExamMinutes(int minutes);

// "Mostrar o painel ao iniciar".
bool showPanelAtStart();
void setShowPanelAtStart(bool show);

} // namespace scheduling
