#pragma once

#include "store/case_tables.h"
#include "store/database.h"

#include <QJsonObject>

namespace app {

// A case as JSON: {"Trabalhadores": {column: value}, "Agenda": {...}, "cap8": ...}
// with the stored table and column names. Texts are strings; integer columns
// numbers; dates "dd/mm/aaaa"; times "hh:mm" or "hh:mm:ss". Absent or null
// means Null.

// Reads and checks a case file's object against the schema: the rows of each
// case table (keys filled in), or an error naming what is wrong.
store::Result<QMap<QString, store::Row>> caseFromJson(const QJsonObject& object,
                                                      const store::Schema& schema);

// The child-table arrays of a case file (see caseFromJson), checked against
// the schema; the case's name is set when the case is created.
store::Result<store::ChildRows> childRowsFromJson(const QJsonObject& object,
                                                  const store::Schema& schema);

// The stored case, non-null columns only; its child rows as arrays.
store::Result<QJsonObject> caseToJson(store::Database& db, const QString& key);

} // namespace app
