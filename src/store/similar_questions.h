#pragma once

#include "store/case_questions.h"

#include <QStringList>

#include <vector>

namespace store {

// The words that tell one question from another: letters folded to lower
// case without accents, punctuation gone, and the usual opening words
// ("Queira o Sr. Perito informar se", "Pode o Ilmo. Perito esclarecer")
// and small words left out; plurals made singular. In order, no repeats.
QStringList questionWords(const QString& question);

// How alike two questions are, 0 to 1 (1 for the same words).
double questionSimilarity(const QStringList& a, const QStringList& b);

// The word index of the stored questions, `QuesitosPalavras`: one row per
// word of each question, under the case's name like the questions, kept up
// to date by every write of them.
ChildTable questionWordsTable();
// Writes the case's index rows again from its stored questions.
Status reindexQuestions(Database& db, const QString& key);

struct SimilarQuestion {
    QString reclamante;
    Question question;
    double score = 0;
};

// The questions of other cases most like `text`, best first: those of
// `sameParty` (when given) ahead of another party's equally alike. Reads
// the index, never every question.
Result<std::vector<SimilarQuestion>> similarQuestions(Database& db, const QString& text,
                                                      int limit, const QString& excludedCase = {},
                                                      int sameParty = 0);

} // namespace store
