/*
 * Reads and writes the expert's profile, kept as columns of the last row of the settings table,
 * and derives the expert-name and CRM values that new cases start with. `field` and
 * `expertProfileColumns` list the same nine members in the same order, so loops pair each profile
 * field with its column by index.
 */
#include "store/expert_profile.h"

#include "store/case_tables.h"

namespace store {

namespace {

QString* field(ExpertProfile& p, int i) {
    QString* fields[] = {&p.name,    &p.crmNumber, &p.crmState, &p.specialty, &p.address,
                         &p.city,    &p.state,     &p.phone,    &p.email};
    // i must lie in 0..8, in the order of `expertProfileColumns`.
    return fields[i];
}

bool carriesCrm(const QString& text) {
    return text.trimmed().startsWith(QStringLiteral("CRM"), Qt::CaseInsensitive);
}

} // namespace

const QStringList& expertProfileColumns() {
    static const QStringList columns{"peritonome",    "peritocrm",      "peritocrmuf",
                                     "peritoespecialidade", "peritoendereco", "peritocidade",
                                     "peritouf",      "peritotelefone", "peritoemail"};
    return columns;
}

ExpertProfile readExpertProfile(Database& db) {
    ExpertProfile profile;
    auto rows = db.scan(settingsTable);
    // A table with fewer than two rows holds no profile; the first row never carries it.
    if (!rows || rows->size() < 2)
        return profile;
    const Row& settings = rows->back();
    for (int i = 0; i < expertProfileColumns().size(); ++i)
        *field(profile, i) = settings.value(expertProfileColumns()[i]).text();
    return profile;
}

Status saveExpertProfile(Database& db, const ExpertProfile& profile) {
    // The copy exists because `field` needs a non-const profile.
    ExpertProfile p = profile;
    Row settings;
    for (int i = 0; i < expertProfileColumns().size(); ++i)
        settings.insert(expertProfileColumns()[i], Value(field(p, i)->trimmed()));
    return db.transaction([&]() -> Status {
        auto count = db.count(settingsTable);
        if (!count)
            return count.error();
        // Traces by row count: with 0 rows, a first row is appended, and since the read count
        // stays 0 the profile becomes row two. With 1 row, the profile is appended as row two.
        // With 2 or more rows, the last row is overwritten.
        if (*count == 0)
            if (Status s = db.append(settingsTable, {{"roteiro", Value("aa")}}); !s)
                return s;
        if (*count < 2)
            return db.append(settingsTable, settings);
        return db.updateAt(settingsTable, -1, settings);
    });
}

QString crmText(const QString& number, const QString& state) {
    const QString n = number.trimmed(), uf = state.trimmed().toUpper();
    if (n.isEmpty() || carriesCrm(n))
        return n;
    // "12345" with state "sp" gives "CRM-SP 12345", with no state "CRM 12345", and "crm 12345" is
    // kept as it stands.
    return (uf.isEmpty() ? QStringLiteral("CRM ") : QStringLiteral("CRM-%1 ").arg(uf)) + n;
}

QString crmWithPrefix(const QString& prefix, const QString& crm) {
    // `prefix` is prepended unchanged, with no space added, unless `crm` already starts with
    // "CRM".
    return carriesCrm(crm) ? crm.trimmed() : prefix + crm;
}

QMap<QString, Row> newCaseRows(const ExpertProfile& profile) {
    const QString crm = crmText(profile.crmNumber, profile.crmState);
    Row main, agenda;
    if (!profile.name.trimmed().isEmpty()) {
        main.insert("perito", Value(profile.name.trimmed()));
        agenda.insert("perito", Value(profile.name.trimmed()));
    }
    if (!crm.isEmpty()) {
        main.insert("crm", Value(crm));
        agenda.insert("crm", Value(crm));
    }
    QMap<QString, Row> rows;
    // Neither a name nor a CRM gives an empty map. Otherwise the main table and "Agenda" get the
    // same values.
    if (!main.isEmpty()) {
        rows.insert(mainTable, main);
        rows.insert("Agenda", agenda);
    }
    return rows;
}

} // namespace store
