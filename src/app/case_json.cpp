#include "app/case_json.h"

#include "app/program_texts.h"

#include "app/case_name.h"
#include "store/case_tables.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

namespace app {

using store::Error;
using store::Kind;
using store::Value;

namespace {

Error invalid(const QString& message) {
    return Error{Error::Code::Invalid, message};
}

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
    if (json.isNull() || json.isUndefined())
        return Value();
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
        if (n != std::floor(n) || std::fabs(n) > 9e15)
            return wrongKind;
        return Value(qint64(n));
    }
    case Kind::Date:
    case Kind::Time: {
        if (!json.isString())
            return wrongKind;
        const Value v = Value::fromDisplay(column.kind, json.toString());
        if (v.isNull())
            return wrongKind;
        return v;
    }
    case Kind::Bytes: {
        if (!json.isString())
            return wrongKind;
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
    if (value.kind() == Kind::Text)
        return QJsonValue(mendedCaseText(value.text()));
    return QJsonValue(value.text());
}

bool isChildTable(const QString& name) {
    for (const auto& t : store::childTables)
        if (name == t.name)
            return true;
    return false;
}

// One row of a table from its JSON object; the key column is left out.
store::Result<store::Row> rowFromJson(const QJsonObject& columns, const store::TableDef& table,
                                      const QString& where) {
    store::Row row;
    for (auto c = columns.begin(); c != columns.end(); ++c) {
        const store::ColumnDef* column = table.column(c.key());
        const QString at = where + '.' + c.key();
        if (!column)
            return invalid(QStringLiteral("Coluna desconhecida: %1.").arg(at));
        auto value = valueFromJson(c.value(), *column, at);
        if (!value)
            return value.error();
        row.insert(c.key(), *value);
    }
    return row;
}

QJsonObject rowToJson(const store::Row& row, const QString& skip = {}) {
    QJsonObject columns;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (!it.value().isNull() && it.key() != skip)
            columns.insert(it.key(), valueToJson(it.value()));
    return columns;
}

} // namespace

store::Result<store::ChildRows> childRowsFromJson(const QJsonObject& object,
                                                  const store::Schema& schema) {
    store::ChildRows children;
    for (const auto& t : store::childTables) {
        const QJsonValue array = object.value(t.name);
        const store::TableDef* table = schema.table(t.name);
        if (array.isUndefined() || array.isNull() || !table)
            continue;
        if (!array.isArray())
            return invalid(QStringLiteral("A tabela %1 deveria ser uma lista.").arg(t.name));
        const QJsonArray items = array.toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QString where = QStringLiteral("%1[%2]").arg(t.name).arg(i + 1);
            if (!items[i].isObject())
                return invalid(QStringLiteral("%1 deveria ser um objeto.").arg(where));
            auto row = rowFromJson(items[i].toObject(), *table, where);
            if (!row)
                return row.error();
            row->remove(t.key); // the case's own name is set when it is created
            children[t.name].push_back(*row);
        }
    }
    return children;
}

store::Result<QMap<QString, store::Row>> caseFromJson(const QJsonObject& object,
                                                      const store::Schema& schema) {
    const QJsonValue main = object.value(store::mainTable);
    if (!main.isObject() || !main.toObject().value("Nome").isString() ||
        main.toObject().value("Nome").toString().isEmpty())
        return invalid(
            QStringLiteral("O arquivo não traz o nome do periciando (Trabalhadores.Nome)."));
    const auto cleaned = cleanCaseName(main.toObject().value("Nome").toString());
    if (!cleaned)
        return cleaned.error().code == Error::Code::Missing
                   ? invalid(QStringLiteral(
                         "O nome do periciando (Trabalhadores.Nome) está em branco."))
                   : invalid(cleaned.error().message);
    const QString key = *cleaned;

    QMap<QString, store::Row> rows;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (isChildTable(it.key()))
            continue; // read by childRowsFromJson
        bool isCaseTable = false;
        for (const auto& t : store::caseTables)
            isCaseTable = isCaseTable || it.key() == t.name;
        const store::TableDef* table = schema.table(it.key());
        if (!isCaseTable || !table)
            return invalid(QStringLiteral("Tabela desconhecida: %1.").arg(it.key()));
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
            if (c.key() == table->key && !value->isNull() && !sameName(value->text(), key))
                return invalid(QStringLiteral("%1 difere do nome do periciando.").arg(where));
            row.insert(c.key(), *value);
        }
        row.insert(table->key, Value(key));
        rows.insert(it.key(), row);
    }
    return rows;
}

store::Result<QJsonObject> caseToJson(store::Database& db, const QString& key) {
    QJsonObject object;
    bool found = false;
    for (const auto& t : store::caseTables) {
        auto row = db.seek(t.name, key);
        if (!row)
            return row.error();
        if (!row->has_value())
            continue;
        found = true;
        object.insert(t.name, rowToJson(**row));
    }
    if (!found)
        return Error{Error::Code::NotFound,
                     QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(key)};
    auto children = store::caseChildRows(db, key);
    if (!children)
        return children.error();
    for (const auto& t : store::childTables) {
        if (!children->contains(t.name))
            continue;
        QJsonArray rows;
        for (const store::Row& row : children->value(t.name))
            rows.append(rowToJson(row, t.key));
        object.insert(t.name, rows);
    }
    return object;
}

} // namespace app
