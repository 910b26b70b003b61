#include "app/edit_journal.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace app {

namespace {

const QString table = QStringLiteral("Pendentes");
const QString keyColumn = QStringLiteral("chave");
const QString contentColumn = QStringLiteral("conteudo");
const QString onlyRow = QStringLiteral("atual");

const store::Schema& journalSchema() {
    static const store::Schema schema = [] {
        store::Schema s;
        s.addTable({table, keyColumn, {{keyColumn, store::Kind::Text}, {contentColumn}}, {}});
        return s;
    }();
    return schema;
}

// The database a journal belongs to, as the journal names it.
QString identityOf(const QString& databasePath) {
    const QFileInfo info(databasePath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Values keep their kind: a date stays a date.
QJsonValue encode(const store::Value& v) {
    if (v.isNull())
        return QJsonValue::Null;
    switch (v.kind()) {
    case store::Kind::Integer:
        return QJsonObject{{"n", QString::number(v.integer())}};
    case store::Kind::Date:
        return QJsonObject{{"d", v.date().toString(Qt::ISODate)}};
    case store::Kind::Time:
        return QJsonObject{{"h", v.time().toString(Qt::ISODateWithMs)}};
    case store::Kind::Text:
        break;
    }
    return v.text();
}

std::optional<store::Value> decode(const QJsonValue& j) {
    if (j.isNull())
        return store::Value();
    if (j.isString())
        return store::Value(j.toString());
    if (!j.isObject())
        return std::nullopt;
    const QJsonObject o = j.toObject();
    bool ok = false;
    if (o.contains("n")) {
        const qint64 n = o["n"].toString().toLongLong(&ok);
        return ok ? std::optional(store::Value(n)) : std::nullopt;
    }
    if (o.contains("d")) {
        const QDate d = QDate::fromString(o["d"].toString(), Qt::ISODate);
        return d.isValid() ? std::optional(store::Value(d)) : std::nullopt;
    }
    if (o.contains("h")) {
        const QTime t = QTime::fromString(o["h"].toString(), Qt::ISODateWithMs);
        return t.isValid() ? std::optional(store::Value(t)) : std::nullopt;
    }
    return std::nullopt;
}

QByteArray content(const QString& identity, const std::vector<JournalEntry>& entries) {
    QJsonArray screens;
    for (const JournalEntry& e : entries) {
        QJsonObject values;
        for (auto it = e.values.cbegin(); it != e.values.cend(); ++it)
            values.insert(it.key(), encode(it.value()));
        screens.append(QJsonObject{{"tela", e.screen},
                                   {"titulo", e.caption},
                                   {"reclamante", e.caseKey},
                                   {"tabela", e.table},
                                   {"valores", values}});
    }
    return QJsonDocument(QJsonObject{{"banco", identity}, {"telas", screens}})
        .toJson(QJsonDocument::Compact);
}

std::optional<std::vector<JournalEntry>> entriesOf(const QJsonArray& screens) {
    std::vector<JournalEntry> entries;
    for (const QJsonValue& s : screens) {
        const QJsonObject o = s.toObject();
        JournalEntry e{o["tela"].toString(), o["titulo"].toString(), o["reclamante"].toString(),
                       o["tabela"].toString(), {}};
        if (e.screen.isEmpty() || e.caseKey.isEmpty() || e.table.isEmpty() ||
            !o["valores"].isObject())
            return std::nullopt;
        const QJsonObject values = o["valores"].toObject();
        for (auto it = values.begin(); it != values.end(); ++it) {
            const auto v = decode(it.value());
            if (!v)
                return std::nullopt;
            e.values.insert(it.key(), *v);
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

QStringList companions(const QString& path) {
    return {path, path + QStringLiteral("-journal")};
}

} // namespace

QString EditJournal::pathFor(const QString& databasePath) {
    return databasePath + QStringLiteral(".pending");
}

EditJournal::EditJournal(QString databasePath, QString password)
    : databasePath_(std::move(databasePath))
    , password_(std::move(password)) {}

EditJournal::~EditJournal() = default;

store::Status EditJournal::prepare() {
    if (file_)
        return store::success();
    const QString path = pathFor(databasePath_);
    // A journal this run did not write is never written over.
    if (QFile::exists(path) && setAside(databasePath_).isEmpty())
        return store::Error{store::Error::Code::Io,
                            QStringLiteral("Não foi possível pôr de lado o arquivo \"%1\".")
                                .arg(path)};
    auto opened = store::Database::open(path, password_, journalSchema(),
                                        store::Database::OpenMode::CreateNew);
    if (!opened)
        return opened.error();
    file_ = std::move(*opened);
    written_.clear();
    return store::success();
}

store::Status EditJournal::write(const std::vector<JournalEntry>& entries) {
    if (store::Status s = prepare(); !s)
        return s;
    const store::Value text(QString::fromUtf8(content(identityOf(databasePath_), entries)));
    store::Status s = file_->transaction([&]() -> store::Status {
        store::Status updated = file_->update(table, onlyRow, {{contentColumn, text}});
        if (!updated && updated.error().code == store::Error::Code::NotFound)
            return file_->insert(table, {{keyColumn, onlyRow}, {contentColumn, text}});
        return updated;
    });
    if (s)
        written_ = entries;
    return s;
}

void EditJournal::remove() {
    file_.reset();
    written_.clear();
    discard(databasePath_);
}

EditJournal::Found EditJournal::read(const QString& databasePath, const QString& password) {
    const QString path = pathFor(databasePath);
    if (!QFile::exists(path))
        return {};
    using Mode = store::Database::OpenMode;
    // Read-only, unless a write cut short left its rollback journal: then the
    // file opens for writing so that the last whole write is what it reads.
    auto opened = store::Database::open(path, password, journalSchema(), Mode::ReadOnly);
    if (!opened && opened.error().code == store::Error::Code::ReadOnly)
        opened = store::Database::open(path, password, journalSchema(), Mode::Existing);
    if (!opened || !(*opened)->storedColumns(table).contains(contentColumn))
        return {Found::Kind::Damaged, {}};
    auto row = (*opened)->seek(table, onlyRow);
    if (!row)
        return {Found::Kind::Damaged, {}};
    if (!row->has_value())
        return {Found::Kind::Entries, {}};
    QJsonParseError error;
    const QJsonDocument doc =
        QJsonDocument::fromJson((**row).value(contentColumn).text().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {Found::Kind::Damaged, {}};
    const QJsonObject o = doc.object();
    if (o["banco"].toString() != identityOf(databasePath))
        return {Found::Kind::Foreign, {}};
    auto entries = entriesOf(o["telas"].toArray());
    if (!entries)
        return {Found::Kind::Damaged, {}};
    return {Found::Kind::Entries, std::move(*entries)};
}

QString EditJournal::setAside(const QString& databasePath) {
    const QString path = pathFor(databasePath);
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd_HH-mm-ss");
    QString aside = path + QStringLiteral("-posto-de-lado-") + stamp;
    for (int n = 2; QFile::exists(aside); ++n)
        aside = path + QStringLiteral("-posto-de-lado-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(path, aside))
        return {};
    if (QFile::exists(path + QStringLiteral("-journal")))
        QFile::rename(path + QStringLiteral("-journal"), aside + QStringLiteral("-journal"));
    return aside;
}

bool EditJournal::discard(const QString& databasePath) {
    bool all = true;
    for (const QString& file : companions(pathFor(databasePath)))
        if (QFile::exists(file) && !QFile::remove(file))
            all = false;
    return all;
}

namespace {
// Null and "" differ; the kinds may (an integer column read back as text).
bool sameValue(const store::Value& a, const store::Value& b) {
    return a.isNull() == b.isNull() && a.text() == b.text();
}
} // namespace

EntryState entryState(store::Database& db, const JournalEntry& entry) {
    auto row = db.seek(entry.table, entry.caseKey);
    if (!row)
        return EntryState::Pending;
    if (!row->has_value())
        return EntryState::Gone;
    for (auto it = entry.values.cbegin(); it != entry.values.cend(); ++it)
        if (!sameValue((**row).value(it.key()), it.value()))
            return EntryState::Pending;
    return EntryState::Stored;
}

} // namespace app
