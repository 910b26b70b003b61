#pragma once

#include <QChar>

namespace scheduling {

// What the date boxes let through while typing: digits, "/".
bool isDateBoxCharacter(QChar c);

} // namespace scheduling
