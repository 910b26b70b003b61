#pragma once

#include <QChar>

namespace scheduling {

// What the date boxes let through while typing: digits and the separators "/", "-", ".".
bool isDateBoxCharacter(QChar c);

} // namespace scheduling
