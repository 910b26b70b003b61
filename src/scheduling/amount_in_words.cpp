/*
 * Spells money amounts in Brazilian Portuguese words. The string overload strips "R$", validates
 * the text and splits it at the comma. It then passes a centavo total to the integer overload.
 * That overload spells reais and centavos separately with wholeInWords. wholeInWords cuts a number
 * into three-digit groups, spells each with groupInWords and joins them with scale words.
 */
#include "scheduling/amount_in_words.h"

#include "forms/validation.h"

#include <QStringList>

#include <vector>

namespace scheduling {

namespace {

const char* const units[] = {"zero",  "um",       "dois",      "três",      "quatro",
                             "cinco", "seis",     "sete",      "oito",      "nove",
                             "dez",   "onze",     "doze",      "treze",     "quatorze",
                             "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const tens[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta",
                            "setenta", "oitenta", "noventa"};
const char* const hundreds[] = {"",           "cento",      "duzentos",   "trezentos",
                                "quatrocentos", "quinhentos", "seiscentos", "setecentos",
                                "oitocentos", "novecentos"};

// 1..999: "cem", "cento e um", "duzentos e trinta e quatro".
QString groupInWords(int n) {
    // Exactly 100 is "cem"; 101 to 199 use "cento", for example 234 gives "duzentos", "trinta" and
    // "quatro" joined by " e ".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList parts;
    if (n >= 100)
        parts << QString::fromUtf8(hundreds[n / 100]);
    const int rest = n % 100;
    // From 20 up the tens table is used; 1 to 19 come whole from units.
    if (rest >= 20) {
        parts << QString::fromUtf8(tens[rest / 10]);
        if (rest % 10)
            parts << QString::fromUtf8(units[rest % 10]);
    } else if (rest > 0) {
        parts << QString::fromUtf8(units[rest]);
    }
    return parts.join(QStringLiteral(" e "));
}

// Singular and plural name of one power of a thousand.
struct Scale {
    const char* one;
    const char* many;
};
// Index 0 is the units group; "mil" takes no "um" before it.
const Scale scales[] = {{"", ""},
                        {"mil", "mil"},
                        {"milhão", "milhões"},
                        {"bilhão", "bilhões"},
                        {"trilhão", "trilhões"}};

// A whole number: groups of three digits, the last one joined with "e" when
// it is below a hundred or a round hundred ("mil e duzentos", "mil e cinco"),
// the others with a comma ("mil, duzentos e cinquenta").
QString wholeInWords(qint64 n) {
    if (n == 0)
        return QString::fromUtf8(units[0]);
    std::vector<std::pair<int, int>> groups; // (value, scale), highest first
    // Zero groups are skipped, so 1 000 005 gives only (1, 2) and (5, 0), read "um milhão e
    // cinco".
    for (int scale = 0; n > 0; ++scale, n /= 1000)
        if (const int g = int(n % 1000); g > 0)
            groups.insert(groups.begin(), {g, scale});
    QString words;
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto [g, scale] = groups[i];
        QString part;
        // A thousand is "mil", never "um mil", while 2000 gives "dois mil".
        if (scale == 1 && g == 1)
            part = QString::fromUtf8(scales[1].one);
        else if (scale == 0)
            part = groupInWords(g);
        else
            part = groupInWords(g) + ' ' +
                   QString::fromUtf8(g == 1 ? scales[scale].one : scales[scale].many);
        if (i > 0) {
            const bool last = i + 1 == groups.size();
            // For 1250 the groups are (1, 1) and (250, 0); 250 is neither below 100 nor round, so
            // ", " gives "mil, duzentos e cinquenta", while 1200 gives "mil e duzentos".
            words += last && (g < 100 || g % 100 == 0) ? QStringLiteral(" e ") : QStringLiteral(", ");
        }
        words += part;
    }
    return words;
}

} // namespace

QString amountInWords(qint64 centavos) {
    const qint64 reais = centavos / 100;
    const int cents = int(centavos % 100);
    QString words;
    // Zero gives "zero reais", and an amount of only cents, such as 50, gives "cinquenta centavos"
    // with no reais part.
    if (reais > 0 || cents == 0) {
        words = wholeInWords(reais);
        // "um milhão de reais", but "um milhão e duzentos mil reais".
        if (reais >= 1000000 && reais % 1000000 == 0)
            words += QStringLiteral(" de");
        words += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    if (cents > 0) {
        if (!words.isEmpty())
            words += QStringLiteral(" e ");
        words += wholeInWords(cents) + (cents == 1 ? QStringLiteral(" centavo")
                                                   : QStringLiteral(" centavos"));
    }
    return words;
}

std::optional<QString> amountInWords(const QString& typed) {
    QString text = typed.trimmed();
    if (text.startsWith(QStringLiteral("R$")))
        text = text.mid(2).trimmed();
    // Negative amounts and text that is not a Brazilian-format number give nothing.
    if (text.isEmpty() || text.startsWith('-') || !forms::isBrazilianNumber(text))
        return std::nullopt;
    const qsizetype comma = text.indexOf(',');
    QString whole = comma < 0 ? text : text.left(comma);
    QString cents = comma < 0 ? QString() : text.mid(comma + 1);
    whole.remove('.');
    // At most 15 whole digits keeps reais times 100 within qint64 and every group within the
    // trilhões scale.
    if (cents.size() > 2 || whole.size() > 15)
        return std::nullopt;
    // A single decimal digit counts as tens of centavos: "1,5" gives 50 centavos.
    cents = cents.leftJustified(2, '0');
    bool ok = false;
    // A whole part that does not parse as a number gives nothing.
    const qint64 reais = whole.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return amountInWords(reais * 100 + cents.toInt());
}

} // namespace scheduling
