#include "app/case_name.h"

namespace app {

namespace {

bool isLineBreak(QChar c) {
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph;
}

// Spaces at either end of a name: every Unicode space, and the invisible
// zero-width ones a copy from a web page or a PDF brings along.
bool isEdgeSpace(QChar c) {
    return c.isSpace() || c == QChar(0x200B) || c == QChar(0x2060) || c == QChar(0xFEFF);
}

} // namespace

QString oneLine(QString text) {
    for (QChar& c : text)
        if (isLineBreak(c))
            c = QLatin1Char(' ');
    return text;
}

store::Result<QString> cleanCaseName(const QString& typed) {
    for (QChar c : typed)
        if (isLineBreak(c))
            return store::Error{store::Error::Code::Invalid,
                                QStringLiteral("O nome do(a) reclamante não pode conter quebras de "
                                               "linha, tabulações nem outros caracteres de "
                                               "controle.")};
    qsizetype begin = 0, end = typed.size();
    while (begin < end && isEdgeSpace(typed.at(begin)))
        ++begin;
    while (end > begin && isEdgeSpace(typed.at(end - 1)))
        --end;
    if (begin == end)
        return store::Error{store::Error::Code::Missing,
                            QStringLiteral("Você não digitou o nome do(a) reclamante.")};
    return typed.mid(begin, end - begin);
}

QString caseNameLookalikeForm(const QString& name) {
    // Compatibility decomposition splits "é" into "e" and its accent and
    // turns look-alike letters ("ﬁ", full-width forms) into plain ones.
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString folded;
    bool pendingSpace = false;
    for (QChar c : decomposed) {
        const auto category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
            category == QChar::Other_Format)
            continue; // accents and invisible characters
        // "D'Arc" is "DArc", "J. Silva" is "J Silva"; a dash separates like a space.
        if (c.isPunct() && category != QChar::Punctuation_Dash)
            continue;
        if (c.isSpace() || isLineBreak(c) || category == QChar::Punctuation_Dash) {
            pendingSpace = !folded.isEmpty();
            continue;
        }
        if (pendingSpace)
            folded += QLatin1Char(' ');
        pendingSpace = false;
        folded += c;
    }
    return folded.toCaseFolded();
}

std::optional<QString> lookalikeCaseName(const QString& name, const QStringList& existing) {
    if (existing.contains(name))
        return std::nullopt; // the store refuses it as a duplicate anyway
    const QString wanted = caseNameLookalikeForm(name);
    for (const QString& other : existing)
        if (caseNameLookalikeForm(other) == wanted)
            return other;
    return std::nullopt;
}

QString lookalikeQuestion(const QString& existing) {
    return QStringLiteral("Já existe uma perícia com nome parecido: %1. Criar assim mesmo?")
        .arg(existing);
}

QString lookalikeWarning(const QString& existing) {
    return QStringLiteral("Aviso: já existe uma perícia com nome parecido: %1.")
        .arg(oneLine(existing));
}

} // namespace app
