/*
 * Builds the message boxes shown when an exam or inspection date is picked. Other rows whose exam
 * or inspection falls on that date each give a clash notice; if none is found, an availability
 * note follows, and a weekend date adds one more note.
 */
#include "scheduling/availability.h"

namespace scheduling {

namespace {
const QString attention = QStringLiteral("Atenção");

// For example "... do(a) reclamante X às 14:00."; the time part is added only when that column is
// not null.
QString conflict(const QString& what, const store::Row& row, const char* timeColumn) {
    QString text = QStringLiteral("Já existe uma %1 marcada para este dia do(a) reclamante %2")
                       .arg(what, row.value("reclamante").text());
    const store::Value time = row.value(timeColumn);
    if (!time.isNull())
        text += QStringLiteral(" às ") + time.text();
    return text + '.';
}
} // namespace

std::vector<Notice> availabilityNotices(const std::vector<store::Row>& agendaRows,
                                        const QString& ownKey, QDate date, DateBox box) {
    // An invalid date returns only the request to type one, with no clash or weekend checks.
    if (!date.isValid())
        return {{box == DateBox::Exam ? QStringLiteral("Favor inserir a data da perícia.")
                                      : QStringLiteral("Favor inserir a data da vistoria."),
                 attention}};
    std::vector<Notice> notices;
    for (const store::Row& row : agendaRows) {
        // The case's own row is recognised by its claimant value.
        if (row.value("reclamante").text() == ownKey)
            continue;
        // The wording "péricia" is the one users have always seen in this message.
        if (row.value("data").date() == date)
            notices.push_back({conflict(QStringLiteral("péricia"), row, "hora"), attention});
        if (row.value("datavistoria").date() == date)
            notices.push_back(
                {conflict(QStringLiteral("vistoria"), row, "horavistoria"), attention});
    }
    if (notices.empty())
        notices.push_back({QStringLiteral("Data disponível."), QStringLiteral("Informação")});
    // The weekend note follows the clash or availability notices.
    if (date.dayOfWeek() == Qt::Sunday)
        notices.push_back({QStringLiteral("A data escolhida é um domingo."), "INFORMAÇÃO"});
    else if (date.dayOfWeek() == Qt::Saturday)
        notices.push_back({QStringLiteral("A data escolhida é um sábado."), "INFORMAÇÃO"});
    return notices;
}

} // namespace scheduling
