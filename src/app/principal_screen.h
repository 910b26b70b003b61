#pragma once

#include "forms/form.h"

namespace app {

// The main window PRINCIPAL as data: the chapter selector (Frame1), the
// scheduling frame (Frame55) and the nineteen chapter frames, with every
// show/hide rule. Built once.
const forms::Screen& principalScreen();

// The nineteen chapter frames, in the order they are hidden.
const QStringList& chapterFrames();

// The chapter selector: option, caption and the frame it shows.
struct Chapter {
    const char* option;
    const char* caption;
    const char* frame;
};
extern const Chapter chapterOptions[18];

// The eight lists filled from every case, and the column that feeds each.
struct AutocompleteList {
    const char* column;
    const char* list;
};
inline constexpr AutocompleteList autocompleteLists[] = {
    {"profissao", "Combo2(2)"}, {"naturalidade", "Combo2(3)"}, {"finalidade10", "Combo59(1)"},
    {"epi10", "Combo59(11)"},   {"epc10", "Combo59(12)"},      {"funcao9", "Combo46"},
    {"epi9", "Combo48"},        {"fun9", "Combo52"},
};

} // namespace app
