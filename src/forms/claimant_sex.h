#pragma once

#include <QString>

namespace forms {

// The claimant's sex as chapter 2 stores it (Combo19(0), column `sexo`,
// where the laterality follows it): the program's own sentences agree with
// it. Unknown keeps the wording that serves both ("o(a) Reclamante").
enum class Sex { Unknown, Female, Male };

// "feminino…" / "masculino…" (the list choice or the stored column).
Sex sexOf(const QString& choiceOrStored);

// A fixed text of the program in the claimant's form: every "(a)" word
// ("o(a) Reclamante", "do(a)", "Periciando(a)", "Autor(a)", "admitido(a)",
// "Brasileiro(a)", "DO(A) AUTOR(A)") and the few masculine defaults of the
// table ("O paciente", "nascido em", "colaborativo"). Only for the
// program's texts: never pass what the expert typed.
QString agreeing(const QString& fixedText, Sex sex);

} // namespace forms
