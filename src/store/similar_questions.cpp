#include "store/similar_questions.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace store {

namespace {

const QString wordsTable = QStringLiteral("QuesitosPalavras");

// Opening words of the parties' questions and the language's small words.
const QSet<QString>& ignoredWords() {
    static const QSet<QString> words = [] {
        const QStringList list = QStringLiteral(
            "queira queiram pode podera poderia digne digna dignese favor sr sra srs senhor "
            "senhora vossa senhoria ilmo ilma ilustre douto dr dra doutor doutora nobre "
            "perito perita expert jurisperito judicial informar informe esclarecer esclareca "
            "responder responda dizer diga indicar indique especificar especifique apontar "
            "aponte confirmar confirme mencionar mencione relatar "
            "o a os as um uma uns umas de da do das dos em na no nas nos num numa por pela pelo "
            "pelas pelos para pra com sem se que e ou ao aos sua seu suas seus este esta esse "
            "essa isso isto qual quais ha sobre entre como")
                                    .split(' ', Qt::SkipEmptyParts);
        return QSet<QString>(list.begin(), list.end());
    }();
    return words;
}

QString folded(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D).toLower();
    QString out;
    out.reserve(decomposed.size());
    for (const QChar ch : decomposed) {
        if (ch.category() == QChar::Mark_NonSpacing)
            continue;
        out += ch.isLetterOrNumber() ? ch : QChar(' ');
    }
    return out;
}

// A common kind of index scan costs more than the rest of a lookup: words
// found in more questions than this are read only when nothing rarer is.
constexpr qint64 postingsBudget = 40000;
constexpr int candidatesRead = 60;

} // namespace

QStringList questionWords(const QString& question) {
    QStringList words;
    QSet<QString> seen;
    for (QString w : folded(question).split(' ', Qt::SkipEmptyParts)) {
        if (ignoredWords().contains(w))
            continue;
        if (w.size() > 4 && w.endsWith('s'))
            w.chop(1);
        if (!seen.contains(w)) {
            seen.insert(w);
            words << w;
        }
    }
    return words;
}

double questionSimilarity(const QStringList& a, const QStringList& b) {
    if (a.isEmpty() || b.isEmpty())
        return 0;
    const QSet<QString> left(a.begin(), a.end());
    int shared = 0;
    for (const QString& w : b)
        shared += left.contains(w);
    return 2.0 * shared / double(a.size() + b.size());
}

ChildTable questionWordsTable() {
    TableDef def{wordsTable,
                 QStringLiteral("reclamante"),
                 {{"reclamante", Kind::Text},
                  {"parte", Kind::Integer},
                  {"rodada", Kind::Integer},
                  {"numero", Kind::Integer},
                  {"palavra", Kind::Text}},
                 {{QStringLiteral("QuesitosPalavras_palavra"),
                   {"palavra", "reclamante", "parte", "rodada", "numero"}}}};
    ChildTable table = childTableOf(def, {"parte", "rodada", "numero", "palavra"});
    table.rebuild = reindexQuestions;
    return table;
}

Status reindexQuestions(Database& db, const QString& key) {
    return db.transaction([&]() -> Status {
        if (Status s = db.remove(wordsTable, key); !s && s.error().code != Error::Code::NotFound)
            return s;
        auto questions = loadQuestions(db, key);
        if (!questions)
            return questions.error();
        for (const Question& q : *questions)
            for (const QString& word : questionWords(q.pergunta))
                if (Status s = db.append(wordsTable, {{"reclamante", Value(key)},
                                                      {"parte", Value(q.parte)},
                                                      {"rodada", Value(q.rodada)},
                                                      {"numero", Value(q.numero)},
                                                      {"palavra", Value(word)}});
                    !s)
                    return s;
        return success();
    });
}

Result<std::vector<SimilarQuestion>> similarQuestions(Database& db, const QString& text,
                                                      int limit, const QString& excludedCase,
                                                      int sameParty) {
    std::vector<SimilarQuestion> found;
    const QStringList words = questionWords(text);
    if (words.isEmpty() || limit <= 0 || db.storedColumns(wordsTable).isEmpty())
        return found;

    // The rarest words first, as many as the budget allows (at least one).
    std::vector<std::pair<qint64, QString>> byRarity;
    for (const QString& w : words) {
        qint64 n = 0;
        const Status counted = db.select(
            QStringLiteral("SELECT count(*) FROM \"QuesitosPalavras\" WHERE palavra = ?"),
            {Value(w)}, [&](const std::vector<Value>& v) { n = v[0].integer(); });
        if (!counted)
            return counted.error();
        if (n > 0)
            byRarity.emplace_back(n, w);
    }
    std::sort(byRarity.begin(), byRarity.end());
    QStringList read;
    qint64 postings = 0;
    for (const auto& [n, w] : byRarity) {
        if (!read.isEmpty() && postings + n > postingsBudget)
            break;
        read << w;
        postings += n;
    }
    if (read.isEmpty())
        return found;

    // The questions holding most of those words, then each scored whole.
    QStringList marks;
    std::vector<Value> params;
    for (const QString& w : read) {
        marks << QStringLiteral("?");
        params.push_back(Value(w));
    }
    params.push_back(Value(excludedCase));
    params.push_back(Value(candidatesRead));
    struct Candidate {
        QString key;
        int parte, rodada, numero;
    };
    std::vector<Candidate> candidates;
    const Status listed = db.select(
        "SELECT reclamante, parte, rodada, numero FROM \"QuesitosPalavras\" WHERE palavra IN (" +
            marks.join(", ") +
            ") AND reclamante <> ? GROUP BY reclamante, parte, rodada, numero "
            "ORDER BY count(*) DESC LIMIT ?",
        params, [&](const std::vector<Value>& v) {
            candidates.push_back({v[0].text(), int(v[1].integer()), int(v[2].integer()),
                                  int(v[3].integer())});
        });
    if (!listed)
        return listed.error();
    for (const Candidate& c : candidates) {
        const Status read = db.select(
            QStringLiteral("SELECT rotulo, pergunta, resposta FROM \"Quesitos\" WHERE "
                           "reclamante = ? AND parte = ? AND rodada = ? AND numero = ?"),
            {Value(c.key), Value(c.parte), Value(c.rodada), Value(c.numero)},
            [&](const std::vector<Value>& v) {
                Question q{c.parte, c.rodada, c.numero, v[0].text(), v[1].text(), v[2].text()};
                const double score = questionSimilarity(words, questionWords(q.pergunta));
                found.push_back({c.key, q, score});
            });
        if (!read)
            return read.error();
    }
    // Same party ahead of another party's question only as alike.
    const auto rank = [&](const SimilarQuestion& s) {
        return s.score + (sameParty != 0 && s.question.parte == sameParty ? 0.1 : 0.0);
    };
    std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        return rank(a) > rank(b);
    });
    if (int(found.size()) > limit)
        found.resize(size_t(limit));
    return found;
}

} // namespace store
