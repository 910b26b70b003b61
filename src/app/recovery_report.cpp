#include "app/recovery_report.h"

#include "exams/exam_registry.h"

namespace app {

namespace {

QString partName(const QString& table) {
    if (table == QLatin1String("Agenda"))
        return QStringLiteral("sem o agendamento");
    QStringList exams;
    for (const exams::Module& m : exams::modules())
        if (m.table == table)
            exams << m.heading.toLower();
    if (exams.isEmpty())
        return QStringLiteral("sem os dados da tabela %1").arg(table);
    return QStringLiteral("sem os exames de %1 (tabela %2)").arg(exams.join(QStringLiteral(", ")),
                                                                  table);
}

} // namespace

QStringList partsLostLines(const store::Recovery& recovery) {
    QStringList lines;
    for (const QString& name : recovery.saved) {
        const QStringList tables = recovery.partsLost.value(name);
        if (tables.isEmpty())
            continue;
        QStringList parts;
        for (const QString& table : tables)
            parts << partName(table);
        lines << QStringLiteral("%1: %2").arg(name, parts.join(QStringLiteral("; ")));
    }
    return lines;
}

} // namespace app
