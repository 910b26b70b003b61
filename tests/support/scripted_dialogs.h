#pragma once

#include "forms/dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace testing_support {

// Answers dialogs from a script and records every message, so a flow runs
// under test. Installs itself as the process-wide Dialogs while alive.
// An unscripted question answers Cancel; an unscripted input or file dialog
// is cancelled.
class ScriptedDialogs : public forms::Dialogs {
public:
    struct Shown {
        QString kind; // "message", "question", "input", "open", "save", "choice"
        QString text;
        QString title;
        QString initial = {};               // what an input box starts with; a save dialog's
                                            // suggested path; a choice's buttons, joined by "|"
        Answer defaultButton = Answer::Yes; // questions: what Enter alone answers
    };

    ScriptedDialogs() { forms::Dialogs::setInstance(this); }
    ~ScriptedDialogs() override { forms::Dialogs::setInstance(nullptr); }

    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs; // input boxes
    std::deque<std::optional<QString>> files;  // open and save dialogs
    std::deque<std::optional<int>> choices;    // messages with buttons (index pressed)
    std::vector<Shown> shown;
    // Runs as each message or question is shown (e.g. to look at the windows then).
    std::function<void(const Shown&)> onShown;

    QStringList messages() const {
        QStringList texts;
        for (const auto& s : shown)
            if (s.kind == "message")
                texts << s.text;
        return texts;
    }

    void message(const QString& text, const QString& title) override {
        shown.push_back({"message", text, title});
        if (onShown)
            onShown(shown.back());
    }
    Answer question(const QString& text, const QString& title, bool,
                    Answer defaultButton) override {
        shown.push_back({"question", text, title, {}, defaultButton});
        if (onShown)
            onShown(shown.back());
        return take(answers, Answer::Cancel);
    }
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial) override {
        shown.push_back({"input", prompt, title, initial});
        return take(inputs, std::optional<QString>());
    }
    std::optional<QString> openFile(const QString& title, const QString& filter,
                                    const QString&) override {
        shown.push_back({"open", filter, title});
        return take(files, std::optional<QString>());
    }
    std::optional<QString> saveFile(const QString& title, const QString& filter,
                                    const QString& suggested) override {
        shown.push_back({"save", filter, title, suggested});
        return take(files, std::optional<QString>());
    }
    std::optional<int> choose(const QString& text, const QString& title,
                              const QStringList& buttons) override {
        shown.push_back({"choice", text, title, buttons.join('|')});
        if (onShown)
            onShown(shown.back());
        return take(choices, std::optional<int>());
    }

private:
    template <typename T> static T take(std::deque<T>& queue, T fallback) {
        if (!queue.empty()) {
            fallback = std::move(queue.front());
            queue.pop_front();
        }
        return fallback;
    }
};

} // namespace testing_support
