#pragma once

#include "store/result.h"

#include <QStringList>

#include <optional>

namespace app {

// The rules a new or imported case name follows, the same in the window and
// on the command line. Stored names are never touched by them.

// The name as it will be stored: leading and trailing spaces of any kind
// (non-breaking ones too) removed. Refused (with a Portuguese message) when
// nothing is left (code Missing) or when it holds a control character such
// as a line feed or a tab anywhere (code Invalid).
store::Result<QString> cleanCaseName(const QString& typed);

// The name as names are compared for look-alikes: letter case, accents,
// punctuation (apostrophes, points; a dash counts as a space) and repeated or
// unusual spaces do not count.
QString caseNameLookalikeForm(const QString& name);

// The first of `existing` that looks like `name`; nothing when one is equal
// to it (that is the duplicate the store itself refuses).
std::optional<QString> lookalikeCaseName(const QString& name, const QStringList& existing);

// "Já existe uma perícia com nome parecido: <existing>. Criar assim mesmo?"
QString lookalikeQuestion(const QString& existing);
// The same notice on one line, for the command line.
QString lookalikeWarning(const QString& existing);

// A name (or any text a message quotes) with its line breaks, tabs and
// other control characters shown as spaces, so the message stays one line.
QString oneLine(QString text);

} // namespace app
