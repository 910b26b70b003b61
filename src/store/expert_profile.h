#pragma once

#include "store/database.h"

#include <QMap>

namespace store {

// "Perfil do perito": who the expert is, typed once in the settings and
// kept in the settings row of `Geral`; a new case starts with it.
struct ExpertProfile {
    QString name;
    QString crmNumber; // "123.456"
    QString crmState;  // "SP"
    QString specialty;
    QString address;
    QString city;
    QString state;
    QString phone;
    QString email;
    bool operator==(const ExpertProfile&) const = default;
};

// The columns of `Geral` that hold the profile, in the order above.
const QStringList& expertProfileColumns();

ExpertProfile readExpertProfile(Database& db);
// Stores it into the settings row, making the general and settings rows of a
// fresh file first, as the report font does.
Status saveExpertProfile(Database& db, const ExpertProfile& profile);

// The CRM as the report prints it: "CRM-SP 123.456"; "CRM 123.456" without a
// state; a number typed with its own "CRM" ("CRM-SP 123.456") as typed.
QString crmText(const QString& number, const QString& state);

// `prefix` + the CRM a case holds, unless it already carries its own "CRM":
// crmWithPrefix("CRM: ", "123.456") is "CRM: 123.456",
// crmWithPrefix("CRM: ", "CRM-SP 123.456") is "CRM-SP 123.456".
QString crmWithPrefix(const QString& prefix, const QString& crm);

// The rows a new case starts with: the expert's name and CRM in the main
// record and in the scheduling record.
QMap<QString, Row> newCaseRows(const ExpertProfile& profile);

} // namespace store
