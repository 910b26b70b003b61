#pragma once

#include <QString>

namespace document {

// The text without the characters an XML document cannot hold (control
// characters other than tab and line ends, lone surrogates, U+FFFE/U+FFFF).
QString xmlSafeText(const QString& text);

} // namespace document
