#include "document/xml_text.h"

namespace document {

namespace {

bool allowedBmp(char16_t c) {
    if (c == u'\t' || c == u'\n' || c == u'\r')
        return true;
    if (c < 0x20)
        return false;
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

QString xmlSafeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += c;
                out += text[++i];
            }
            continue;
        }
        if (c.isLowSurrogate() || !allowedBmp(c.unicode()))
            continue;
        out += c;
    }
    return out;
}

} // namespace document
