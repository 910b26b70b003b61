/*
 * Maps a case's questions to the `Quesitos` child table and back, and rewrites one party's round.
 * `questionsTable` defines the table, ordered by party, round and number, with a refusal check for
 * rows read from case files. `loadQuestions` reads through childRows and converts with
 * `questionFromRow`. `saveQuestions` rewrites all the case's rows in one transaction and then
 * calls reindexQuestions for the derived table.
 */
#include "store/case_questions.h"

#include "store/similar_questions.h"

#include <algorithm>
#include <iterator>

namespace store {

namespace {

const QString table = QStringLiteral("Quesitos");
const QString key = QStringLiteral("reclamante");

} // namespace

ChildTable questionsTable() {
    TableDef def{table,
                 key,
                 {{key, Kind::Text},
                  {"parte", Kind::Integer},
                  {"rodada", Kind::Integer},
                  {"numero", Kind::Integer},
                  {"rotulo", Kind::Text},
                  {"pergunta", Kind::Text},
                  {"resposta", Kind::Text}},
                 {}};
    // The unique index and the read order both become reclamante, parte, rodada, numero.
    ChildTable child = childTableOf(def, {"parte", "rodada", "numero"});
    // Only ranges are checked. A row with parte 4, rodada -1 or numero 0 is refused with a message
    // quoting that value's text.
    child.refusal = [](const Row& row) {
                if (!isParty(row.value("parte").integer()))
                    return QStringLiteral("Quesitos: parte %1 desconhecida (use 1 para o(a) "
                                          "autor(a), 2 para a reclamada, 3 para o juiz).")
                        .arg(row.value("parte").text());
                if (row.value("rodada").integer() < 0)
                    return QStringLiteral("Quesitos: a rodada %1 deveria ser 0 ou maior.")
                        .arg(row.value("rodada").text());
                if (row.value("numero").integer() < 1)
                    return QStringLiteral("Quesitos: o número %1 deveria ser 1 ou maior.")
                        .arg(row.value("numero").text());
                return QString();
            };
    return child;
}

bool isParty(qint64 code) {
    return code >= 1 && code <= 3;
}

// Judge, and any value outside the enum, fall through to "do juiz".
QString partyOfWhom(Party party) {
    switch (party) {
    case Party::Claimant:
        return QStringLiteral("do(a) autor(a)");
    case Party::Defendant:
        return QStringLiteral("da reclamada");
    case Party::Judge:
        break;
    }
    return QStringLiteral("do juiz");
}

// The row does not contain the case key; the caller must insert it.
Row questionRow(const Question& q) {
    return Row{{"parte", Value(q.parte)},       {"rodada", Value(q.rodada)},
               {"numero", Value(q.numero)},     {"rotulo", Value(q.rotulo)},
               {"pergunta", Value(q.pergunta)}, {"resposta", Value(q.resposta)}};
}

Question questionFromRow(const Row& row) {
    // The stored integers are narrowed to int.
    return Question{int(row.value("parte").integer()), int(row.value("rodada").integer()),
                    int(row.value("numero").integer()), row.value("rotulo").text(),
                    row.value("pergunta").text(),      row.value("resposta").text()};
}

Result<std::vector<Question>> loadQuestions(Database& db, const QString& caseKey) {
    // The table is found by name, so Quesitos must be listed in childTables.
    auto rows = childRows(db, *childTable(table), caseKey);
    if (!rows)
        return rows.error();
    std::vector<Question> questions;
    for (const Row& row : *rows)
        questions.push_back(questionFromRow(row));
    return questions;
}

std::vector<Question> questionsOf(const std::vector<Question>& all, Party party, int round) {
    std::vector<Question> chosen;
    std::copy_if(all.begin(), all.end(), std::back_inserter(chosen), [&](const Question& q) {
        return q.parte == int(party) && q.rodada == round;
    });
    return chosen;
}

Status saveQuestions(Database& db, const QString& caseKey, Party party, int round,
                     const std::vector<Question>& questions) {
    return db.transaction([&]() -> Status {
        auto all = loadQuestions(db, caseKey);
        if (!all)
            return all.error();
        // The table has no statement for "this party's round" alone: the
        // case's rows are written again, the others as they were.
        if (Status s = db.remove(table, caseKey); !s && s.error().code != Error::Code::NotFound)
            return s;
        std::vector<Question> kept;
        for (const Question& q : *all)
            if (q.parte != int(party) || q.rodada != round)
                kept.push_back(q);
        // New questions are renumbered whatever numero they carried: three questions become 1, 2
        // and 3.
        int number = 0;
        for (Question q : questions) {
            q.parte = int(party);
            q.rodada = round;
            q.numero = ++number;
            kept.push_back(q);
        }
        // The other rounds are appended first, then the new round. Reads sort by the order
        // columns, so the insertion order does not matter.
        for (const Question& q : kept) {
            Row row = questionRow(q);
            row.insert(key, Value(caseKey));
            if (Status s = db.append(table, row); !s)
                return s;
        }
        // The derived table is rebuilt for the case inside the same transaction as the rewrite.
        return reindexQuestions(db, caseKey);
    });
}

} // namespace store
