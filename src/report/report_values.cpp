#include "report/report_values.h"

#include "store/value.h"

#include <cmath>

namespace report {

QString monthInWords(int month) {
    static const char* const names[] = {"janeiro",  "fevereiro", "março",    "abril",
                                        "maio",     "junho",     "julho",    "agosto",
                                        "setembro", "outubro",   "novembro", "dezembro"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf8(names[month - 1]);
}

DateInWords dateInWords(QDate date) {
    if (!date.isValid())
        return {};
    return {QString::number(date.day()), monthInWords(date.month()), QString::number(date.year())};
}

DateInWords dateInWords(const QString& ddmmyyyy) {
    return dateInWords(store::parseBrazilianDate(ddmmyyyy.trimmed()));
}

QString ageInYears(const QString& birthDate, QDate today) {
    const QDate birth = store::parseBrazilianDate(birthDate.trimmed());
    if (!birth.isValid())
        return {};
    // Completed years, as a person states their age: rounding days / 365 to
    // the nearest year would make someone of 45 years and 7 months 46.
    int years = today.year() - birth.year();
    if (today.month() < birth.month() ||
        (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    return QString::number(std::max(years, 0));
}

QString coverDefendants(const QStringList& names) {
    QStringList shown;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (i == 0 || !names[i].isEmpty())
            shown << names[i].toUpper();
    return shown.join(QStringLiteral(" - "));
}

QString sentenceDefendants(const QStringList& names) {
    QStringList shown;
    for (const QString& n : names)
        if (!n.isEmpty())
            shown << n;
    return shown.join(QStringLiteral(", "));
}

QString periodInWords(const QString& code) {
    static const std::pair<const char*, const char*> periods[] = {
        {"Manhã", "Manhã"},
        {"Tarde", "Tarde"},
        {"Noite", "Noite"},
        {"M e T", "Manhã e tarde"},
        {"M e N", "Manhã e noite"},
        {"T e N", "Tarde e noite"},
        {"M, T e N", "Manhã, tarde e noite"}};
    for (const auto& [from, to] : periods)
        if (code == QString::fromUtf8(from))
            return QString::fromUtf8(to);
    return {};
}

} // namespace report
