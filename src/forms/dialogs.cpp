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
