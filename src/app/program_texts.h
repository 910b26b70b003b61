#pragma once

#include "forms/screen.h"

#include <QSet>
#include <QString>

#include <vector>

namespace app {

// Every screen of a case: the main window, the scheduling screen and the
// examination screens that have a table.
std::vector<const forms::Screen*> caseScreens();

// The texts the program itself puts into a case: the list items and the
// template defaults of every case screen.
const QSet<QString>& programFixedTexts();

// A stored text as it is exported and shown (see forms::mendedStoredText).
QString mendedCaseText(const QString& stored);

} // namespace app
