#pragma once

#include <QString>

namespace forms {
class Form;
}

namespace scheduling {

// Typing a fee amount fills its "Valor por extenso". Words the expert has
// written over (they no longer match the amount before the change) are
// replaced only after a question; a "Não" holds until the words change.
void fillFeeInWords(forms::Form& form, const QString& amountField, const QString& wordsField);

inline const QString replaceFeeWordsQuestion = QStringLiteral(
    "O valor por extenso foi alterado à mão. Deseja substituí-lo pelo novo valor (%1)?");

} // namespace scheduling
