#include "scheduling/suggestion_lists.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace scheduling {

QStringList columnValues(const std::vector<store::Row>& rows, const QString& column) {
    QStringList values;
    for (const store::Row& row : rows) {
        const QString text = row.value(column).text();
        if (!text.isEmpty())
            values << text;
    }
    return values;
}

void sortIgnoringCase(QStringList& list) {
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // One sort key per entry: a collator comparison per step of the sort is
    // slow on thousands of entries. Texts equal but for letter case are
    // ordered exactly among themselves, so identical entries always end up
    // next to each other.
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(size_t(list.size()));
    for (const QString& entry : list)
        keyed.emplace_back(collator.sortKey(entry), entry);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int byLetters = a.first.compare(b.first);
        return byLetters != 0 ? byLetters < 0 : a.second < b.second;
    });
    for (qsizetype i = 0; i < list.size(); ++i)
        list[i] = std::move(keyed[size_t(i)].second);
}

void removeAdjacentRepeats(QStringList& list) {
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

void removeAdjacentRepeatsJointly(std::vector<QStringList>& lists) {
    if (lists.empty())
        return;
    // An entry of the first list goes when it equals the one before it; the
    // entry at the same position goes from every list that reaches it.
    const QStringList first = lists.front();
    for (QStringList& list : lists) {
        qsizetype kept = 0;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const bool repeat = i > 0 && i < first.size() && first[i] == first[i - 1];
            if (!repeat && kept++ != i)
                list[kept - 1] = std::move(list[i]);
        }
        list.resize(kept);
    }
}

std::optional<DefendantDetails> findDefendant(const std::vector<store::Row>& rows,
                                              const QString& name) {
    for (const store::Row& row : rows)
        for (int k = 1; k <= 8; ++k) {
            const QString n = QString::number(k);
            if (row.value("reclamada" + n).isNull() || row.value("reclamada" + n).text() != name)
                continue;
            return DefendantDetails{row.value("endereco" + n), row.value("cnpj" + n),
                                    row.value("cnae" + n), row.value("telefone" + n),
                                    row.value("email" + n)};
        }
    return std::nullopt;
}

} // namespace scheduling
