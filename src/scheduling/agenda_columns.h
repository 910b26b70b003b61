#pragma once

#include "store/schema.h"

namespace scheduling {

// Every column of `Agenda`, the scheduling record of a case: the columns
// its screen stores.
std::vector<store::ColumnDef> agendaColumns();

// The option-group codes (0 none, 1 first button, 2 second) and letter marks.
inline const QStringList agendaCodeColumns{"noconsultorio", "honorarios", "honorariospagos",
                                           "honorariospagosdef", "realizada"};

} // namespace scheduling
