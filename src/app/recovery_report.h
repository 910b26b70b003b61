#pragma once

#include "store/recovery.h"

#include <QStringList>

namespace app {

// One line per case that was copied without some of its parts, naming them
// as the expert knows them: "Caso 03: sem o agendamento; sem os exames de
// mãos e punhos, ombros, coluna lombar".
QStringList partsLostLines(const store::Recovery& recovery);

} // namespace app
