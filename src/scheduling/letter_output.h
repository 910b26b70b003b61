#pragma once

#include "document/document_viewer.h"
#include "forms/dialogs.h"
#include "scheduling/letters.h"

namespace scheduling {

// Asks the letter's extra inputs: the delivery date (again until it is a
// date; Cancel gives up) or the claimant's RG and CPF (Cancel or an empty
// answer gives up without a word). Nothing when the user gave up.
std::optional<LetterExtras> askLetterExtras(const Letter& letter, forms::Dialogs& dialogs);

// A letter's "VISUALIZAR": refuses with the letter's warning when data is
// missing, asks its extra inputs, writes it as a new document in a private
// folder of its own and opens it in the user's word processor, where the
// user reads, corrects, prints and saves it ("Salvar como"). Returns the
// document's path, or "" when no letter was written.
QString showLetter(const Letter& letter, const LetterValues& values, forms::Dialogs& dialogs,
                   const document::DocumentOpener& open, QDate today);

} // namespace scheduling
