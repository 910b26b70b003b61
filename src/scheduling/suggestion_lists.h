#pragma once

#include "store/database.h"

#include <QStringList>

#include <vector>

namespace scheduling {

// Suggestion lists of the scheduling screen, filled from every stored row.

// The non-empty values of `column` in stored order.
QStringList columnValues(const std::vector<store::Row>& rows, const QString& column);

// Sorted alphabetically, ignoring letter case.
void sortIgnoringCase(QStringList& list);

// One pass from the top: an entry exactly equal to the one before it goes.
// On a sorted list this leaves each value once; otherwise only neighbours go.
void removeAdjacentRepeats(QStringList& list);

// The eight defendant lists are cleaned together: a repeat found in the first
// list removes the entry at the same position from every list.
void removeAdjacentRepeatsJointly(std::vector<QStringList>& lists);

// A defendant's details taken from the first stored row naming it, from that
// row's lowest-numbered matching slot; Null where that row holds nothing.
struct DefendantDetails {
    store::Value endereco, cnpj, cnae, telefone, email;
};
std::optional<DefendantDetails> findDefendant(const std::vector<store::Row>& rows,
                                              const QString& name);

} // namespace scheduling
