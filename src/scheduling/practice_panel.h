#pragma once

#include "store/database.h"

#include <QDate>
#include <QTime>

#include <optional>
#include <vector>

namespace scheduling {

// The practice at a glance, read from every scheduling record: the exams and
// inspections of the coming days, the reports still to deliver and the fees
// still owed. One query per section, through the indexes panelIndexes() adds.

inline constexpr int upcomingDays = 14; // today and the next 14 days
inline constexpr int soonDays = 5;      // a report due within this many days is urgent

struct UpcomingEvent {
    QString key; // the case to open
    QDate date;
    QTime time; // invalid: no time given
    bool inspection = false;
    QString claimant, courtAndCity, place;
    QStringList missing; // "carta de aceite não marcada", "honorários prévios não pagos"
};

enum class Urgency { None, Soon, Late };

struct ReportDue {
    QString key;
    QDate due; // invalid: "sem prazo"
    int daysLeft = 0; // negative when late; meaningless without a due date
    QString claimant, process, court;
    Urgency urgency() const;
    QString mark() const; // "ATRASADO", "VENCE EM N DIAS", "VENCE HOJE" or ""
};

enum class FeeKind { Prior, Final };

struct FeeOwed {
    QString key;
    QString claimant, process;
    FeeKind kind = FeeKind::Prior;
    QString typed;                // the amount as stored
    std::optional<qint64> cents;  // nothing: unreadable or not given, left out of the totals
    QString amountNote() const;   // "valor ilegível" / "valor não informado"; "" when read
};

struct PracticePanel {
    std::vector<UpcomingEvent> upcoming;
    std::vector<ReportDue> reports;
    std::vector<FeeOwed> fees;
    qint64 totalCents(std::optional<FeeKind> kind = std::nullopt) const;
};

store::Result<PracticePanel> readPracticePanel(store::Database& db, QDate today);

// The indexes of `Agenda` the three queries walk: name and columns.
std::vector<std::pair<QString, QStringList>> panelIndexes();

// An amount as the user typed it, the Brazilian way ("4.200,00", "4200",
// "4200,5", with or without "R$"), in cents; nothing when it cannot be read.
std::optional<qint64> parseAmount(const QString& typed);
// "R$ 12.345,67" and, for scripts, "12345.67".
QString brazilianAmount(qint64 cents);
QString plainAmount(qint64 cents);

QString feeKindName(FeeKind kind); // "prévios", "definitivos"

} // namespace scheduling
