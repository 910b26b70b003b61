#pragma once

#include "store/case_children.h"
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

// The rows a case has many of, as arrays under their table's name
// ({"Quesitos": [{"parte": 1, "rodada": 0, "numero": 1, ...}, ...]}), without
// the key column: each row checked (kinds, order columns present, no order
// repeated, the table's own rules). Absent arrays give no rows.
store::Result<store::ChildRows> caseChildrenFromJson(const QJsonObject& object,
                                                     const store::Schema& schema);

// The stored case, non-null columns only; child tables as arrays, written
// only when the case has rows in them.
store::Result<QJsonObject> caseToJson(store::Database& db, const QString& key);

} // namespace app
