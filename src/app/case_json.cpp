/*
 * Converts a case between JSON and stored rows, checking each value against the column kinds of
 * the schema. caseFromJson reads the one-row case tables, caseChildrenFromJson reads the child
 * tables given as arrays, and caseToJson writes a stored case back in that same shape; child
 * tables marked rebuild are skipped in both directions. valueFromJson and valueToJson convert
 * single values: integers travel as JSON numbers, bytes as base64, and the other kinds as strings.
 * Refusals are Invalid errors whose Portuguese message names the place, such as "Agenda.Data" or
 * "Quesitos[2].numero".
 */
#include "app/case_json.h"

#include "app/case_name.h"
#include "store/case_tables.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <set>
#include <vector>

namespace app {

using store::Error;
using store::Kind;
using store::Value;

namespace {

Error invalid(const QString& message) {
    return Error{Error::Code::Invalid, message};
}

// Names the expected kind inside the wrong-kind message; Text and anything not listed read as "um
// texto".
QString kindName(Kind kind) {
    switch (kind) {
    case Kind::Integer:
        return QStringLiteral("um número inteiro");
    case Kind::Date:
        return QStringLiteral("uma data dd/mm/aaaa");
    case Kind::Time:
        return QStringLiteral("uma hora hh:mm ou hh:mm:ss");
    case Kind::Bytes:
        return QStringLiteral("um conteúdo em base64");
    case Kind::Text:
        break;
    }
    return QStringLiteral("um texto");
}

store::Result<Value> valueFromJson(const QJsonValue& json, const store::ColumnDef& column,
                                   const QString& where) {
    // Null and an absent key both become a Null value for any column kind, so leaving a column out
    // and writing null mean the same thing.
    if (json.isNull() || json.isUndefined())
        return Value();
    // Built once before the switch; every kind mismatch below returns this same error.
    const Error wrongKind =
        invalid(QStringLiteral("O valor de %1 deveria ser %2.").arg(where, kindName(column.kind)));
    switch (column.kind) {
    case Kind::Text:
        if (!json.isString())
            return wrongKind;
        return Value(json.toString());
    case Kind::Integer: {
        if (!json.isDouble())
            return wrongKind;
        const double n = json.toDouble();
        // JSON numbers arrive as doubles. A fraction, or a magnitude above 9e15, is refused, which
        // keeps integers below 2^53 (about 9.007e15), where doubles hold them exactly. Example:
        // 3.0 gives 3, while 3.5 and 1e16 are refused.
        if (n != std::floor(n) || std::fabs(n) > 9e15)
            return wrongKind;
        return Value(qint64(n));
    }
    case Kind::Date:
    case Kind::Time: {
        if (!json.isString())
            return wrongKind;
        // A null result is taken to mean the text did not parse as a date or time.
        const Value v = Value::fromDisplay(column.kind, json.toString());
        if (v.isNull())
            return wrongKind;
        return v;
    }
    case Kind::Bytes: {
        if (!json.isString())
            return wrongKind;
        // AbortOnBase64DecodingErrors makes any stray character fail the decode instead of being
        // skipped. toLatin1 turns characters outside Latin-1 into '?', which then fails as well.
        auto decoded = QByteArray::fromBase64Encoding(json.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return wrongKind;
        return Value(*decoded);
    }
    }
    return wrongKind;
}

// A key column written with spaces around the name still names the case.
bool sameName(const QString& written, const QString& key) {
    // A written name that fails cleaning never matches the key.
    const auto cleaned = cleanCaseName(written);
    return cleaned && *cleaned == key;
}

QJsonValue valueToJson(const Value& value) {
    if (value.isNull())
        return QJsonValue::Null;
    if (value.kind() == Kind::Integer)
        return QJsonValue(double(value.integer()));
    if (value.kind() == Kind::Bytes)
        return QJsonValue(QString::fromLatin1(value.bytes().toBase64()));
    return QJsonValue(value.text());
}

// Null columns are left out, which agrees with the rule that an absent column means Null. skip
// drops the key column from child rows, because the case already implies their owner.
QJsonObject rowToJson(const store::Row& row, const QString& skip = {}) {
    QJsonObject columns;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (!it.value().isNull() && it.key() != skip)
            columns.insert(it.key(), valueToJson(it.value()));
    return columns;
}

} // namespace

store::Result<QMap<QString, store::Row>> caseFromJson(const QJsonObject& object,
                                                      const store::Schema& schema) {
    // The main table must be present and must hold a non-empty Nome string; this name becomes the
    // key of every row.
    const QJsonValue main = object.value(store::mainTable);
    if (!main.isObject() || !main.toObject().value("Nome").isString() ||
        main.toObject().value("Nome").toString().isEmpty())
        return invalid(
            QStringLiteral("O arquivo não traz o nome do periciando (Trabalhadores.Nome)."));
    // A name made only of spaces comes back as Missing and gets its own message; other cleaning
    // failures pass on cleanCaseName's message.
    const auto cleaned = cleanCaseName(main.toObject().value("Nome").toString());
    if (!cleaned)
        return cleaned.error().code == Error::Code::Missing
                   ? invalid(QStringLiteral(
                         "O nome do periciando (Trabalhadores.Nome) está em branco."))
                   : invalid(cleaned.error().message);
    const QString key = *cleaned;

    QMap<QString, store::Row> rows;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Child tables not marked rebuild are left to caseChildrenFromJson.
        if (const store::ChildTable* child = store::childTable(it.key()); child && !child->rebuild)
            continue; // read by caseChildrenFromJson
        bool isCaseTable = false;
        // The name must be both one of caseTables and a table of the schema; failing either check
        // gives the same unknown-table refusal.
        for (const auto& t : store::caseTables)
            isCaseTable = isCaseTable || it.key() == t.name;
        const store::TableDef* table = schema.table(it.key());
        if (!isCaseTable || !table)
            return invalid(QStringLiteral("Tabela desconhecida: %1.").arg(it.key()));
        // A table given as null is accepted: toObject gives an empty object, so the row holds only
        // the key.
        if (!it.value().isObject() && !it.value().isNull())
            return invalid(QStringLiteral("A tabela %1 deveria ser um objeto.").arg(it.key()));
        store::Row row;
        const QJsonObject columns = it.value().toObject();
        for (auto c = columns.begin(); c != columns.end(); ++c) {
            const store::ColumnDef* column = table->column(c.key());
            const QString where = it.key() + '.' + c.key();
            if (!column)
                return invalid(QStringLiteral("Coluna desconhecida: %1.").arg(where));
            auto value = valueFromJson(c.value(), *column, where);
            if (!value)
                return value.error();
            // The key column may be written, but a non-null value must equal the case name once
            // cleaned. Example: " Maria " matches the key "Maria".
            if (c.key() == table->key && !value->isNull() && !sameName(value->text(), key))
                return invalid(QStringLiteral("%1 difere do nome do periciando.").arg(where));
            row.insert(c.key(), *value);
        }
        // The key is always set to the cleaned name, replacing what was written, so every returned
        // row carries it even when the file left it out.
        row.insert(table->key, Value(key));
        rows.insert(it.key(), row);
    }
    return rows;
}

store::Result<store::ChildRows> caseChildrenFromJson(const QJsonObject& object,
                                                     const store::Schema& schema) {
    store::ChildRows children;
    for (const store::ChildTable& child : store::childTables()) {
        const QString name = child.table.name;
        if (child.rebuild)
            continue; // derived from the other rows, never in a case file
        const QJsonValue array = object.value(name);
        if (array.isUndefined() || array.isNull())
            continue;
        if (!array.isArray())
            return invalid(QStringLiteral("%1 deveria ser uma lista [{…}, …].").arg(name));
        // Dereferenced without a check, so every child table is expected to be in the schema.
        const store::TableDef& table = *schema.table(name);
        // Holds the texts of each item's order columns. With order parte, rodada, numero, an item
        // with 1, 0, 1 is stored as {"1","0","1"}, and a later item with the same three values is
        // refused.
        std::set<QStringList> seen;
        std::vector<store::Row> rows;
        int index = 0;
        for (const QJsonValue& item : array.toArray()) {
            ++index;
            if (!item.isObject())
                return invalid(QStringLiteral("O item %1 de %2 deveria ser um objeto {…}.")
                                   .arg(index)
                                   .arg(name));
            const QJsonObject columns = item.toObject();
            store::Row row;
            for (auto c = columns.begin(); c != columns.end(); ++c) {
                const store::ColumnDef* column = table.column(c.key());
                const QString where = QStringLiteral("%1[%2].%3").arg(name).arg(index).arg(c.key());
                // The key column is refused in child items because the owner is always the case
                // being imported.
                if (!column || c.key() == table.key)
                    return invalid(QStringLiteral("Coluna desconhecida: %1.").arg(where));
                auto value = valueFromJson(c.value(), *column, where);
                if (!value)
                    return value.error();
                row.insert(c.key(), *value);
            }
            QStringList order;
            // Each order column must be present; together their texts identify the item within the
            // table.
            for (const QString& column : child.order) {
                if (row.value(column).isNull())
                    return invalid(QStringLiteral("O item %1 de %2 não traz \"%3\".")
                                       .arg(index)
                                       .arg(name, column));
                order << row.value(column).text();
            }
            // The table's own rule, when it has one; an empty string means the row is accepted.
            // This rule is checked before the duplicate test.
            if (const QString refusal = child.refusal ? child.refusal(row) : QString();
                !refusal.isEmpty())
                return invalid(QStringLiteral("Item %1: %2").arg(index).arg(refusal));
            if (seen.count(order))
                return invalid(QStringLiteral("O item %1 de %2 repete %3 de outro item.")
                                   .arg(index)
                                   .arg(name, child.order.join(", ")));
            seen.insert(order);
            rows.push_back(row);
        }
        // An empty array still inserts an empty list under its name, while an absent or null array
        // inserts nothing.
        children.insert(name, rows);
    }
    return children;
}

store::Result<QJsonObject> caseToJson(store::Database& db, const QString& key) {
    QJsonObject object;
    bool found = false;
    for (const auto& t : store::caseTables) {
        // A failed seek ends the export with its error; a table with no row for this key is simply
        // left out.
        auto row = db.seek(t.name, key);
        if (!row)
            return row.error();
        if (!row->has_value())
            continue;
        found = true;
        object.insert(t.name, rowToJson(**row));
    }
    // The case exists only if at least one case table has a row for it.
    if (!found)
        return Error{Error::Code::NotFound,
                     QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(key)};
    for (const store::ChildTable& child : store::childTables()) {
        if (child.rebuild)
            continue;
        auto rows = store::childRows(db, child, key);
        if (!rows)
            return rows.error();
        QJsonArray array;
        for (const store::Row& row : *rows)
            array.append(rowToJson(row, child.table.key));
        if (!array.isEmpty())
            object.insert(child.table.name, array);
    }
    return object;
}

} // namespace app
