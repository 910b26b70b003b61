#pragma once

#include "forms/screen.h"

namespace scheduling {

// The scheduling screen AGENDA1 ("AGENDAMENTO") as data: eight pages (tabs)
// and every field of the `Agenda` row, with the fee and letter rules.
const forms::Screen& schedulingScreen();

// The pages in tab order, and the option button that selects each.
const QStringList& schedulingPages();

// The defendant rows: name combo and its five boxes, for row n = 1 … 8.
struct DefendantRow {
    QString name, endereco, cnpj, cnae, telefone, email;
};
const std::vector<DefendantRow>& defendantRows();

// Letter ticks and the button each shows (Check6 shows the "OUTRAS CARTAS" frame).
struct LetterTick {
    QString check, button;
};
const std::vector<LetterTick>& letterTicks();

} // namespace scheduling
