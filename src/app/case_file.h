#pragma once

#include "store/result.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

namespace app {

// Reads a case file for `import-case`: it must be a regular file (a pipe or a
// device would block or never end), hold no NUL byte, be JSON whose top is an
// object, and repeat no key inside any one object (a JSON reader silently
// keeps only one of them). Refusals are one-line Portuguese messages.
store::Result<QJsonObject> readCaseFile(const QString& path);

// The first key written twice in one object of well-formed JSON text.
std::optional<QString> repeatedJsonKey(const QByteArray& json);

} // namespace app
