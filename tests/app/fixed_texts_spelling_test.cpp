// Every fixed Portuguese text of the program (screen captions and lists,
// report and letter sentences, messages) read by a spell checker, as a
// court's reader would. The texts are the string literals of the sources,
// each also in its feminine and masculine form where it agrees with the
// claimant's sex. A word the dictionary does not know fails the test until
// the text is corrected or the word, checked, is added to
// spelling/palavras_conhecidas.txt.
#include "forms/claimant_sex.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString testsFolder = QStringLiteral(ZV_TEST_FIXTURES);

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString unescaped(QString s) {
    s.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    s.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    s.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    s.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return s;
}

// The literals that are text for people, not code: SQL, XML, file names,
// format strings and single code words are left out.
QStringList fixedTexts() {
    static const QRegularExpression raw(QStringLiteral(R"re(R"\((.*?)\)")re"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression comment(QStringLiteral("//[^\n]*"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    static const QRegularExpression code(QStringLiteral(
        R"(<|>|::|^--|https?:|%[0-9]*[sd]\b|\.(docx|json|pdf|mdb|exe|xml|JPG|jpg|png)\b|)"
        R"(\b(SELECT|FROM|WHERE|CREATE|PRAGMA|ALTER|INSERT|BEGIN|ROLLBACK|DROP|INDEX|TABLE|)"
        R"(COLUMN|VALUES|LIMIT|OFFSET|DEFAULT|EXISTS)\b|\bpx\b|\w:\w|\bQ[A-Z][a-z])"));
    static const QRegularExpression accelerator(QStringLiteral("&(?=\\w)"));
    static const QRegularExpression placeholder(QStringLiteral("\\{\\w+\\}"));
    static const QRegularExpression space(QStringLiteral("\\s"));
    static const QRegularExpression accented(QStringLiteral("[À-ÿ]"));

    QStringList out;
    QDirIterator it(testsFolder + "/../src", {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The table of old wordings holds the slips on purpose.
        if (path.endsWith(QStringLiteral("/text_mends.cpp")))
            continue;
        QString source = readText(path);
        source.remove(raw);
        source.remove(comment);
        for (auto m = literal.globalMatch(source); m.hasNext();) {
            QString s = unescaped(m.next().captured(1));
            s.remove(accelerator);
            s.replace(placeholder, QStringLiteral(" "));
            if (code.match(s).hasMatch())
                continue;
            if (!s.trimmed().contains(space) && !s.contains(accented))
                continue;
            out << s;
        }
    }
    return out;
}

QSet<QString> knownWords() {
    QSet<QString> words;
    const QStringList lines =
        readText(testsFolder + "/app/spelling/palavras_conhecidas.txt").split('\n');
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty() && !line.startsWith('#'))
            words.insert(line.trimmed());
    return words;
}

QStringList misspelt(const QStringList& texts) {
    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"), {"-d", "pt_BR", "-i", "utf-8", "-l"});
    EXPECT_TRUE(hunspell.waitForStarted());
    hunspell.write(texts.join('\n').toUtf8());
    hunspell.closeWriteChannel();
    EXPECT_TRUE(hunspell.waitForFinished(120000));
    QStringList words =
        QString::fromUtf8(hunspell.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    words.removeDuplicates();
    return words;
}

TEST(FixedTexts, EveryWordIsInTheDictionaryOrInTheListOfKnownTerms) {
    if (QStandardPaths::findExecutable(QStringLiteral("hunspell")).isEmpty() ||
        !QFile::exists(QStringLiteral("/usr/share/hunspell/pt_BR.dic")))
        GTEST_SKIP() << "hunspell with the pt_BR dictionary is not installed";

    const QStringList literals = fixedTexts();
    ASSERT_GT(literals.size(), 1000) << "the sources were not found";
    QStringList texts;
    for (const QString& t : literals)
        texts << t << forms::agreeing(t, forms::Sex::Female)
              << forms::agreeing(t, forms::Sex::Male);
    texts.removeDuplicates();

    const QSet<QString> known = knownWords();
    QStringList unknown;
    for (const QString& word : misspelt(texts))
        if (!known.contains(word))
            unknown << word;
    unknown.sort();
    EXPECT_EQ(unknown, QStringList()) << unknown.join(' ').toStdString();
}

// The checker itself: a slip in a sentence is caught.
TEST(FixedTexts, TheCheckerCatchesAnOldSlip) {
    if (QStandardPaths::findExecutable(QStringLiteral("hunspell")).isEmpty())
        GTEST_SKIP() << "hunspell is not installed";
    EXPECT_EQ(misspelt({"Os movimentos estão presevados bilateralmente.",
                        "Manobra de Filkenstein"}),
              QStringList({"presevados", "Filkenstein"}));
}

} // namespace
