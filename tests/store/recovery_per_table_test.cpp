#include "app/case_schema.h"
#include "app/recovery_report.h"
#include "store/case_tables.h"
#include "store/recovery.h"
#include "support/file_faults.h"
#include "support/temp_db.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace store;
using testing_support::TempDatabase;
using testing_support::testPassword;

namespace {

// A text column of `table` other than its key.
QString textColumn(const char* table) {
    const Schema schema = app::caseSchema();
    const TableDef* def = schema.table(table);
    for (const ColumnDef& c : def->columns)
        if (c.kind == Kind::Text && c.name != def->key)
            return c.name;
    return {};
}

} // namespace

// The examination table's long texts are written last, so that they fill the
// file's last pages; those pages are then damaged. Every case's other tables
// read whole: each case is recovered, and the ones whose examination row was
// on a damaged page are named with that part.
TEST(RecoveryPerTable, ADamagedPageOfOneTableCostsOnlyThatTablesRows) {
    TempDatabase t;
    const QStringList names = testing_support::fillCases(*t.db, 20);
    ASSERT_EQ(names.size(), 20);
    for (const QString& name : names)
        ASSERT_TRUE(t.db->update("Agenda", name, {{"processo", "0001-" + name}}));
    const QString examColumn = textColumn("cap8");
    ASSERT_FALSE(examColumn.isEmpty());
    for (const QString& name : names)
        ASSERT_TRUE(t.db->update("cap8", name, {{examColumn, QString(4000, QChar('e')) + name}}));
    t.db.reset();
    const qint64 pages = QFileInfo(t.path()).size() / 1024;
    ASSERT_TRUE(testing_support::damagePages(t.path(), pages - 12, 6));

    auto source = Database::open(t.path(), testPassword, app::caseSchema(),
                                 Database::OpenMode::ReadOnly);
    ASSERT_TRUE(source) << source.error().message.toStdString();
    const QString target = QDir(t.folder()).filePath("recuperado.mdb");
    auto destination = Database::open(target, testPassword, app::caseSchema(),
                                      Database::OpenMode::CreateNew);
    ASSERT_TRUE(destination);
    auto recovery = recoverCases(**source, **destination);
    ASSERT_TRUE(recovery) << recovery.error().message.toStdString();

    EXPECT_TRUE(recovery->lost.isEmpty()) << recovery->lost.join(", ").toStdString();
    EXPECT_EQ(recovery->saved.size(), names.size());
    ASSERT_FALSE(recovery->partsLost.isEmpty()); // the damage did reach examination rows
    EXPECT_LT(recovery->partsLost.size(), names.size());
    for (auto it = recovery->partsLost.begin(); it != recovery->partsLost.end(); ++it)
        EXPECT_EQ(it.value(), QStringList{"cap8"}) << it.key().toStdString();

    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        auto main = (*destination)->seek("Trabalhadores", name);
        ASSERT_TRUE(main && main->has_value());
        EXPECT_EQ((**main)["rg"].text(), QString::number(name.mid(5).toInt()));
        auto agenda = (*destination)->seek("Agenda", name);
        ASSERT_TRUE(agenda && agenda->has_value());
        EXPECT_EQ((**agenda)["processo"].text(), "0001-" + name);
        auto exam = (*destination)->seek("cap8", name);
        ASSERT_TRUE(exam && exam->has_value()); // the case is whole in shape
        if (recovery->partsLost.contains(name))
            EXPECT_TRUE((**exam)[examColumn].isNull());
        else
            EXPECT_EQ((**exam)[examColumn].text(), QString(4000, QChar('e')) + name);
    }

    // The list names each such case with the examinations it lost.
    const QStringList lines = app::partsLostLines(*recovery);
    ASSERT_EQ(lines.size(), recovery->partsLost.size());
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(": sem os exames de mãos e punhos, ombros, coluna lombar "
                                  "(tabela cap8)"))
            << line.toStdString();
}
