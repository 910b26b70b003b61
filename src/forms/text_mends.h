#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace forms {

// The program's fixed texts were once written with slips ("Observa-se
// retrações", "não apresentou-se", "dispnéico"). Cases stored before the
// texts were mended still hold the old wording wherever a list choice or a
// template default was kept as it stood. This is the one table of those
// mends, old phrase -> new phrase.
const std::vector<std::pair<QString, QString>>& textMends();

// A stored text as the program shows, reports and exports it: when mending
// its old phrases gives one of the program's own texts (`isFixedText`), the
// mended text; otherwise the stored text unchanged, so that what the expert
// typed is never altered. The stored value itself is not rewritten.
QString mendedStoredText(const QString& stored,
                         const std::function<bool(const QString&)>& isFixedText);

} // namespace forms
