#pragma once

#include <QString>

namespace app {

// The main window's title: the program's name, then the open case's claimant
// and, when filled, its process number (a long one cut short with "…"), so
// the user always sees which case is open:
//   "ZENTRAVICO — Joana D'Arc Conceição — 0001234-56.2019.5.02.0001"
QString mainWindowTitle(const QString& claimant = {}, const QString& processNumber = {});

// How many characters of the process number the title shows before cutting
// it: a whole number in the courts' unified format fits.
inline constexpr int titleProcessLength = 25;

} // namespace app
