#include "forms/dialogs.h"

namespace forms {

namespace {
// Without a window system (the command line) nothing can be asked: messages
// go to standard error and every question is answered "Cancel".
class SilentDialogs : public Dialogs {
public:
    void message(const QString& text, const QString&) override { qWarning("%s", qPrintable(text)); }
    Answer question(const QString&, const QString&, bool, Answer) override {
        return Answer::Cancel;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

SilentDialogs silent;
Dialogs* current = &silent;
} // namespace

std::optional<QString> Dialogs::checkedInput(const QString& prompt, const QString& title,
                                             const InputChecker& check, const QString& initial) {
    QString typed = initial;
    for (;;) {
        const auto answer = input(prompt, title, typed);
        if (!answer)
            return std::nullopt;
        typed = *answer;
        const InputCheck verdict = check(typed);
        if (!verdict.message.isEmpty())
            message(verdict.message);
        switch (verdict.verdict) {
        case InputCheck::Verdict::Accept:
            return typed;
        case InputCheck::Verdict::Stop:
            return std::nullopt;
        case InputCheck::Verdict::AskAgain:
            break;
        }
    }
}

std::optional<int> Dialogs::choose(const QString& text, const QString& title, const QStringList&) {
    message(text, title);
    return std::nullopt;
}

Dialogs& Dialogs::instance() {
    return *current;
}
void Dialogs::setInstance(Dialogs* dialogs) {
    current = dialogs ? dialogs : &silent;
}

} // namespace forms
