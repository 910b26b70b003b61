#pragma once

#include "store/case_children.h"

#include <QString>

#include <vector>

namespace store {

// The parties whose questions ("quesitos") the report answers, as stored in
// `Quesitos.parte`.
enum class Party { Claimant = 1, Defendant = 2, Judge = 3 };

// One question of a case: who asked it, in which round (0 in the report;
// 1, 2, … the supplementary rounds), its place in that party's round (from
// 1), its label as the petition wrote it ("1", "2.a", "III"), the question
// and the expert's answer.
struct Question {
    int parte = 1;
    int rodada = 0;
    int numero = 0;
    QString rotulo;
    QString pergunta;
    QString resposta;

    bool operator==(const Question&) const = default;
};

// The table `Quesitos`, one row per question, under the case's name in
// `reclamante`.
ChildTable questionsTable();

bool isParty(qint64 code);
// "do(a) autor(a)", "da reclamada", "do juiz".
QString partyOfWhom(Party party);

// Every question of the case, ordered by party, round and number.
Result<std::vector<Question>> loadQuestions(Database& db, const QString& key);
// The questions of one party in one round, in order.
std::vector<Question> questionsOf(const std::vector<Question>& all, Party party, int round);

// Replaces the questions of one party in one round with `questions`,
// numbered 1, 2, … in the order given, in one transaction.
Status saveQuestions(Database& db, const QString& key, Party party, int round,
                     const std::vector<Question>& questions);

Row questionRow(const Question& q);
Question questionFromRow(const Row& row);

} // namespace store
