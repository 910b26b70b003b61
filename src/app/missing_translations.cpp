/*
 * Answers Qt's translation lookups from a fixed table of Portuguese texts, matching both the
 * context and the source text exactly. Any other lookup gives an empty string, which Qt treats as
 * no translation.
 */
#include "app/missing_translations.h"

#include <cstring>

namespace app {

namespace {
struct Entry {
    const char* context;
    const char* source;
    const char* text;
};
const Entry entries[] = {
    {"QAbstractFileIconProvider", "Folder", "Pasta"},
    {"QAbstractFileIconProvider", "File Folder", "Pasta de arquivos"},
    {"QAbstractFileIconProvider", "Drive", "Unidade"},
    {"QAbstractFileIconProvider", "Shortcut", "Atalho"},
    {"QAbstractFileIconProvider", "Alias", "Atalho"},
    {"QAbstractFileIconProvider", "Unknown", "Desconhecido"},
};
} // namespace

QString MissingTranslations::translate(const char* context, const char* sourceText,
                                       const char*, int) const {
    // A null context or source matches no entry, so it is answered like an unknown text.
    if (!context || !sourceText)
        return {};
    for (const Entry& e : entries)
        if (std::strcmp(context, e.context) == 0 && std::strcmp(sourceText, e.source) == 0)
            return QString::fromUtf8(e.text);
    return {};
}

} // namespace app
