/*
 * Reads a case file from disk and checks it, and scans raw JSON text for a key written twice
 * inside one object. readCaseFile works in a fixed order: it checks the file's status and size
 * before opening it, reads it, rejects NUL bytes, parses it with Qt, requires an object on top,
 * and only then calls repeatedJsonKey on the raw bytes, because the parsed object no longer shows
 * repeats. Every refusal is an Invalid error with a Portuguese message that quotes the path
 * through oneLine. repeatedJsonKey walks the text with a stack holding one level per open brace or
 * bracket, and each object level tracks the keys it has seen.
 */
#include "app/case_file.h"

#include "app/case_name.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <filesystem>
#include <vector>

namespace app {

namespace {

// Far above any case (long texts included); a bigger file is not a case.
constexpr std::uintmax_t largestCaseFile = 64 * 1024 * 1024;

// Every refusal in this file uses code Invalid, so callers can tell the cases apart only by their
// message.
store::Error refused(const QString& message) {
    return store::Error{store::Error::Code::Invalid, message};
}

// The text of a JSON string token, quotes included in `token`.
QString jsonString(const QByteArray& token) {
    // Without a backslash, the bytes between the quotes are the text as they stand. With escapes,
    // the token is wrapped as a one-element array and parsed by Qt, so escapes decode as JSON
    // defines them. For example, the token "a\"b" becomes ["a\"b"], whose first element is a"b.
    if (!token.contains('\\'))
        return QString::fromUtf8(token.mid(1, token.size() - 2));
    return QJsonDocument::fromJson('[' + token + ']').array().at(0).toString();
}

} // namespace

std::optional<QString> repeatedJsonKey(const QByteArray& json) {
    // Only object levels collect keys. expectingKey is true just after { or a comma in that
    // object, so the next string is a key and the string after the colon is its value.
    struct Level {
        bool object = false;
        bool expectingKey = false;
        QSet<QString> keys;
    };
    std::vector<Level> levels;
    for (qsizetype i = 0; i < json.size(); ++i) {
        switch (json[i]) {
        case '{':
            levels.push_back({true, true, {}});
            break;
        case '[':
            // An array level has object false, so strings inside it are never taken as keys.
            levels.push_back({});
            break;
        case '}':
        case ']':
            if (!levels.empty())
                levels.pop_back();
            break;
        case ',':
            if (!levels.empty() && levels.back().object)
                levels.back().expectingKey = true;
            break;
        case '"': {
            const qsizetype start = i;
            // A backslash skips the byte after it, so an escaped quote does not end the string: in
            // "a\"b" the inner quote is jumped over and i stops on the last quote. The whole
            // string is consumed before anything is decided, so braces or commas inside a value
            // never change the levels.
            for (++i; i < json.size() && json[i] != '"'; ++i)
                if (json[i] == '\\')
                    ++i; // an escaped character, quote included
            if (levels.empty() || !levels.back().object || !levels.back().expectingKey)
                break; // a value, not a key
            Level& level = levels.back();
            const QString key = jsonString(json.mid(start, i - start + 1));
            if (level.keys.contains(key))
                return key;
            level.keys.insert(key);
            // Stays false until the next comma, so the value string after the colon is not read as
            // a key.
            level.expectingKey = false;
            break;
        }
        default:
            break;
        }
    }
    return std::nullopt;
}

store::Result<QJsonObject> readCaseFile(const QString& path) {
    // Looked at before opening: opening a pipe waits for a writer forever.
    namespace fs = std::filesystem;
    // The path with control characters turned into spaces, so every message below stays on one
    // line.
    const QString named = oneLine(path);
    std::error_code failure;
    const fs::path native(QFile::encodeName(path).toStdString());
    // When status fails, the returned status is not known, so fs::exists is false and the file is
    // refused as not found.
    const fs::file_status status = fs::status(native, failure);
    if (!fs::exists(status))
        return refused(QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(named));
    if (!fs::is_regular_file(status))
        return refused(
            QStringLiteral("\"%1\" não é um arquivo comum; informe um arquivo JSON.").arg(named));
    // On failure, file_size returns the largest uintmax_t and sets failure, so an unreadable size
    // is also refused as too large.
    if (fs::file_size(native, failure) > largestCaseFile || failure)
        return refused(
            QStringLiteral("O arquivo \"%1\" é grande demais para ser uma perícia.").arg(named));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused((file.error() == QFileDevice::PermissionsError
                            ? QStringLiteral("Sem permissão para ler o arquivo \"%1\".")
                            : QStringLiteral("Não foi possível ler o arquivo \"%1\"."))
                           .arg(named));
    const QByteArray raw = file.readAll();
    // readAll returns whatever it got even when reading fails; this check keeps a partly read file
    // from being parsed.
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(named));
    if (raw.contains('\0'))
        return refused(
            QStringLiteral("O arquivo \"%1\" contém bytes nulos; não é um JSON de perícia.")
                .arg(named));

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(raw, &parseError);
    // offset is the position in raw where Qt's parser stopped.
    if (parseError.error != QJsonParseError::NoError)
        return refused(QStringLiteral("O arquivo \"%1\" não é um JSON válido (erro perto do "
                                      "caractere %2).")
                           .arg(named, QString::number(parseError.offset)));
    if (!doc.isObject())
        return refused(QStringLiteral("O arquivo \"%1\" não é um JSON de perícia: o conteúdo "
                                      "deveria ser um objeto {…}.")
                           .arg(named));
    // Runs only after parsing succeeded, because repeatedJsonKey expects well-formed text; by this
    // point doc has already kept just one of the repeated keys.
    if (auto key = repeatedJsonKey(raw))
        return refused(QStringLiteral("O arquivo \"%1\" repete a chave \"%2\" num mesmo objeto; "
                                      "deixe só uma e importe de novo.")
                           .arg(named, oneLine(*key)));
    return doc.object();
}

} // namespace app
