// The petition splitter: first the lines the e-filing system stamps on every
// page go, then each line is either the start of an item, a continuation of
// the item being read, a blank line, or the closing that ends the list.
#include "report/question_splitter.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace report {

namespace {

using Re = QRegularExpression;
constexpr auto caseless = Re::CaseInsensitiveOption | Re::UseUnicodePropertiesOption;

// Lines of the e-filing system, not of the petition.
bool isPageStamp(const QString& line) {
    static const Re stamps[] = {
        Re(R"(^assinado eletronicamente)", caseless),
        Re(R"(^documento assinado eletronicamente)", caseless),
        Re(R"(^este documento foi (gerado|assinado))", caseless),
        Re(R"(^n[úu]mero do documento\s*:)", caseless),
        Re(R"(^(num|id)\.?\s*[0-9a-f]+\s*[-–]\s*p[áa]g\.?\s*\d+)", caseless),
        Re(R"(^https?://\S+$)", caseless),
        Re(R"(^fls\.?\s*:?\s*\d+\s*$)", caseless),
        Re(R"(^(p[áa]gina|p[áa]g\.)\s*\d+(\s*(de|/)\s*\d+)?$)", caseless),
        Re(R"(^(\d{1,4}|[-–]\s*\d{1,4}\s*[-–])$)"), // a page number alone, or "- 2 -"
        Re(R"(^\d{1,4}\s*/\s*\d{1,4}$)"),   // "2/5"
    };
    for (const Re& stamp : stamps)
        if (stamp.match(line).hasMatch())
            return true;
    return false;
}

// Where the petition's closing begins: nothing from here on is a question.
bool isClosing(const QString& line) {
    static const Re closings[] = {
        Re(R"(^(termos em que|nestes termos|neste termos|n\. termos|nesses termos))", caseless),
        Re(R"(^(pede|p\.)\s*(e espera\s*)?deferimento)", caseless),
        Re(R"(^(respeitosamente|atenciosamente)[.,]?$)", caseless),
        Re(R"(^[\p{L} .'-]+(/\s*[A-Z]{2})?\s*,\s*\d{1,2}\s*(º|°)?\s+de\s+\p{L}+\s+de\s+\d{4})",
           caseless),
        Re(R"(\bOAB\s*/?\s*[A-Z]{2}\b)"),
        Re(R"(^_{5,})"),
    };
    for (const Re& closing : closings)
        if (closing.match(line).hasMatch())
            return true;
    return false;
}

int romanValue(const QString& roman) {
    static const QString digits = QStringLiteral("IVXLC");
    static const int values[] = {1, 5, 10, 50, 100};
    int total = 0;
    for (int i = 0; i < roman.size(); ++i) {
        const int v = values[digits.indexOf(roman[i])];
        const int next = i + 1 < roman.size() ? values[digits.indexOf(roman[i + 1])] : 0;
        total += v < next ? -v : v;
    }
    return total;
}

enum class Kind { Number, Roman, Letter };

struct Marker {
    Kind kind;
    int value;     // 1, 2, …; a = 1
    QString label; // as written, without ordinal signs
    QString rest;  // the text after the marker
};

std::optional<Marker> markerAt(const QString& line) {
    static const Re quesito(
        R"(^quesito\s*(?:n\s*[º°o.]\s*)?(\d{1,3}|[IVXLC]{1,6})\s*[º°ª]?\s*(?:[:.)–—-]\s*|\s+|$)(.*)$)",
        caseless);
    static const Re number(R"(^(\d{1,3})(?!\d)\s*[º°ª]?\s*(?:\)|\.(?!\d)|[–—-])\s*(.*)$)");
    static const Re roman(R"(^([IVXLC]{1,6})\s*(?:\)|\.|[–—-])\s+(.*)$)");
    static const Re letter(R"(^([a-z])\s*(?:\)|\.|[–—-])\s+(.*)$)");
    if (auto m = quesito.match(line); m.hasMatch()) {
        const QString label = m.captured(1).toUpper();
        bool numeric = false;
        const int value = label.toInt(&numeric);
        return Marker{numeric ? Kind::Number : Kind::Roman, numeric ? value : romanValue(label),
                      m.captured(1), m.captured(2)};
    }
    if (auto m = number.match(line); m.hasMatch())
        return Marker{Kind::Number, m.captured(1).toInt(), m.captured(1), m.captured(2)};
    if (auto m = roman.match(line); m.hasMatch())
        return Marker{Kind::Roman, romanValue(m.captured(1)), m.captured(1), m.captured(2)};
    if (auto m = letter.match(line); m.hasMatch())
        return Marker{Kind::Letter, m.captured(1)[0].unicode() - 'a' + 1, m.captured(1),
                      m.captured(2)};
    return std::nullopt;
}

bool endsSentence(const QString& text) {
    static const QString ends = QStringLiteral("?.!:;)\"”");
    return !text.isEmpty() && ends.contains(text.back());
}

// The items being read: the text of each in lines and paragraph breaks.
class Reader {
public:
    void line(const QString& raw) {
        const QString line = raw.simplified();
        if (line.isEmpty()) {
            blank_ = true;
            return;
        }
        if (const auto marker = markerAt(line); marker && startsItem(*marker)) {
            start(*marker);
        } else if (!items_.empty()) {
            append(line);
        }
        blank_ = false;
    }

    bool empty() const { return items_.empty(); }

    std::vector<SplitQuestion> items() const {
        std::vector<SplitQuestion> done;
        for (const SplitQuestion& item : items_)
            done.push_back({item.rotulo, item.pergunta.trimmed()});
        return done;
    }

private:
    // A marker starts an item when it follows on from the last one of its
    // kind and the text before it has ended; a number or numeral must be
    // followed by a capital (a sentence), not by the rest of a sentence.
    bool startsItem(const Marker& m) const {
        const bool ended = items_.empty() || blank_ || endsSentence(lastLine_);
        if (!ended)
            return false;
        const QChar first = m.rest.isEmpty() ? QChar() : m.rest.front();
        switch (m.kind) {
        case Kind::Number:
            if (first.isLower() && !blank_ && !items_.empty())
                return false;
            return lastNumber_ == 0 ? true : m.value == lastNumber_ + 1 || m.value == 1;
        case Kind::Roman:
            if (first.isLower())
                return false;
            return m.value == lastRoman_ + 1;
        case Kind::Letter:
            return m.value == lastLetter_ + 1;
        }
        return false;
    }

    void start(const Marker& m) {
        QString label = m.label;
        switch (m.kind) {
        case Kind::Number:
            lastNumber_ = m.value;
            lastLetter_ = 0;
            parent_ = label;
            break;
        case Kind::Roman:
            lastRoman_ = m.value;
            lastLetter_ = 0;
            parent_ = label;
            break;
        case Kind::Letter:
            lastLetter_ = m.value;
            if (!parent_.isEmpty())
                label = parent_ + '.' + label;
            break;
        }
        items_.push_back({label, QString()});
        lastLine_.clear();
        if (!m.rest.isEmpty())
            append(m.rest);
    }

    void append(const QString& line) {
        QString& text = items_.back().pergunta;
        if (text.isEmpty()) {
            text = line;
        } else if (blank_) {
            text += '\n' + line;
        } else if (text.endsWith('-') && text.size() > 1 && text[text.size() - 2].isLetter() &&
                   line.front().isLower()) {
            text.chop(1); // "inca-" + "pacidade"
            text += line;
        } else {
            text += ' ' + line;
        }
        lastLine_ = line;
    }

    std::vector<SplitQuestion> items_;
    QString parent_; // the label of the last numbered item, for its letters
    QString lastLine_;
    int lastNumber_ = 0, lastRoman_ = 0, lastLetter_ = 0;
    bool blank_ = false;
};

} // namespace

std::vector<SplitQuestion> splitQuestions(const QString& text) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normalised.replace(QLatin1Char('\f'), QLatin1Char('\n'));
    normalised.replace(QChar(0x00A0), QLatin1Char(' '));
    normalised.replace(QChar(0x00AD), QString()); // soft hyphens
    const QStringList lines = normalised.split(QLatin1Char('\n'));

    Reader reader;
    // A page's stamps, with the blank lines around them, join the two
    // halves of a question as if the page had not ended.
    bool inStamps = false;
    int blanksBefore = 0;
    for (const QString& raw : lines) {
        const QString line = raw.simplified();
        if (line.isEmpty()) {
            ++blanksBefore;
            continue;
        }
        if (isPageStamp(line)) {
            inStamps = true;
            blanksBefore = 0;
            continue;
        }
        if (isClosing(line) && !reader.empty())
            break;
        if (blanksBefore > 0 && !inStamps)
            reader.line(QString());
        reader.line(line);
        inStamps = false;
        blanksBefore = 0;
    }
    return reader.items();
}

} // namespace report
