#include "forms/claimant_sex.h"

#include <QRegularExpression>

namespace forms {

namespace {

// Phrases written in the masculine when the sex is not known: default,
// feminine, masculine. Whole phrases, so that a word is changed only where
// it speaks of the claimant.
struct VariablePhrase {
    const char* unknown;
    const char* female;
    const char* male;
};
constexpr VariablePhrase phrases[] = {
    {"O paciente ao exame", "A paciente ao exame", "O paciente ao exame"},
    {"anos, nascido em", "anos, nascida em", "anos, nascido em"},
    {", portador do RG", ", portadora do RG", ", portador do RG"},
    {"residente e domiciliado", "residente e domiciliada", "residente e domiciliado"},
    {"foi admitido na empresa", "foi admitida na empresa", "foi admitido na empresa"},
    {"sendo demitido em", "sendo demitida em", "sendo demitido em"},
    {" depressivo, ", " depressiva, ", " depressivo, "},
    {" colaborativo nas respostas", " colaborativa nas respostas", " colaborativo nas respostas"},
    {"Está lúcido", "Está lúcida", "Está lúcido"},
    {"desorientado", "desorientada", "desorientado"},
    {"orientado", "orientada", "orientado"},
    {"O Reclamante deverá", "A Reclamante deverá", "O Reclamante deverá"},
    {"vir a ser a Reclamante sucumbente", "vir a ser a Reclamante sucumbente",
     "vir a ser o Reclamante sucumbente"},
};

// A word followed by "(a)" or "(A)": "o(a)", "do(a)", "Periciando(a)",
// "Autor(a)", "AUTOR(A)".
const QRegularExpression& variableWord() {
    static const QRegularExpression re(QStringLiteral("(\\w+)\\(([aA])\\)"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

QString wordFor(const QString& word, const QString& a, Sex sex) {
    if (sex == Sex::Male)
        return word;
    const QChar last = word.back();
    if (last == u'o' || last == u'O')
        return word.chopped(1) + (last == u'o' ? QStringLiteral("a") : a.toUpper());
    return word + a;
}

} // namespace

Sex sexOf(const QString& choiceOrStored) {
    if (choiceOrStored.startsWith(QStringLiteral("feminino")))
        return Sex::Female;
    if (choiceOrStored.startsWith(QStringLiteral("masculino")))
        return Sex::Male;
    return Sex::Unknown;
}

QString agreeing(const QString& fixedText, Sex sex) {
    if (sex == Sex::Unknown)
        return fixedText;
    QString out;
    qsizetype from = 0;
    for (auto it = variableWord().globalMatch(fixedText); it.hasNext();) {
        const auto m = it.next();
        out += fixedText.mid(from, m.capturedStart() - from);
        out += wordFor(m.captured(1), m.captured(2), sex);
        from = m.capturedEnd();
    }
    out += fixedText.mid(from);
    for (const VariablePhrase& p : phrases) {
        const QString unknown = QString::fromUtf8(p.unknown);
        if (out.contains(unknown))
            out.replace(unknown,
                        QString::fromUtf8(sex == Sex::Female ? p.female : p.male));
    }
    return out;
}

} // namespace forms
