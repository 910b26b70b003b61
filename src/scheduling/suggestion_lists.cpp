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
    // Texts equal but for letter case are ordered exactly among themselves,
    // so identical entries always end up next to each other.
    std::sort(list.begin(), list.end(), [&](const QString& a, const QString& b) {
        const int byLetters = collator.compare(a, b);
        return byLetters != 0 ? byLetters < 0 : a < b;
    });
}

void removeAdjacentRepeats(QStringList& list) {
    std::vector<QStringList> one{list};
    removeAdjacentRepeatsJointly(one);
    list = one.front();
}

void removeAdjacentRepeatsJointly(std::vector<QStringList>& lists) {
    if (lists.empty())
        return;
    QStringList& first = lists.front();
    for (qsizetype i = 0; i + 1 < first.size();) {
        if (first[i] == first[i + 1]) {
            for (QStringList& list : lists)
                if (i + 1 < list.size())
                    list.removeAt(i + 1);
        } else {
            ++i;
        }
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
