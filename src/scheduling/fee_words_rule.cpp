#include "scheduling/fee_words_rule.h"

#include "forms/dialogs.h"
#include "forms/form.h"
#include "scheduling/amount_in_words.h"

#include <memory>
#include <utility>

namespace scheduling {

void fillFeeInWords(forms::Form& form, const QString& amountField, const QString& wordsField) {
    struct Memory {
        QString words;     // the last readable amount in words: what the field holds untouched
        QString keptWords; // the expert's words after a "Não"
        bool answered = false;
    };
    auto memory = std::make_shared<Memory>();
    form.on(amountField, [memory, amountField, wordsField](forms::Form& f) {
        // Half-typed amounts ("4.2" on the way to "4.200") are no amount: they change nothing.
        const QString typed = f.text(amountField);
        const std::optional<QString> fresh =
            typed.trimmed().isEmpty() ? std::optional<QString>(QString()) : amountInWords(typed);
        if (!fresh)
            return;
        const QString before = std::exchange(memory->words, *fresh);
        const QString words = f.text(wordsField);
        if (f.isLoading() || *fresh == words)
            return;
        const bool typedByHand = !words.trimmed().isEmpty() && words != before;
        if (typedByHand && fresh->isEmpty())
            return; // an emptied amount leaves the expert's words alone
        if (typedByHand) {
            if (memory->answered && memory->keptWords == words)
                return;
            const auto answer = forms::Dialogs::instance().question(
                replaceFeeWordsQuestion.arg(*fresh),
                QStringLiteral("Valor por extenso"));
            if (answer != forms::Dialogs::Answer::Yes) {
                memory->answered = true;
                memory->keptWords = words;
                return;
            }
        }
        memory->answered = false;
        f.setText(wordsField, *fresh);
    });
}

} // namespace scheduling
