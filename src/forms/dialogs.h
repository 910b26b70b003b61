#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace forms {

// Every message box, question, input box and file dialog goes through here,
// so a flow runs under a test that scripts the answers, and under the command
// line with no dialogs at all.
class Dialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Dialogs() = default;
    // A modal message with an OK button; the title is "Atenção" unless told.
    virtual void message(const QString& text, const QString& title = QStringLiteral("Atenção")) = 0;
    // A Yes/No question (with Cancel when `withCancel`). `defaultButton` is
    // the answer Enter alone gives: questions that delete or discard data
    // name No, so a stray Enter never destroys anything.
    virtual Answer question(const QString& text, const QString& title, bool withCancel = false,
                            Answer defaultButton = Answer::Yes) = 0;
    // An input box; nullopt when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& initial = {}) = 0;
    // What a checked input box does with an answer: take it, ask again (after
    // `message`, when given) or give up (after `message`).
    struct InputCheck {
        enum class Verdict { Accept, AskAgain, Stop };
        Verdict verdict = Verdict::Accept;
        QString message = {};
    };
    using InputChecker = std::function<InputCheck(const QString& typed)>;
    // An input box whose answer `check` may refuse: the box then comes back
    // holding what was typed (the real dialogs keep the same box up, so that
    // keys typed on are not lost). nullopt when cancelled or stopped.
    virtual std::optional<QString> checkedInput(const QString& prompt, const QString& title,
                                                const InputChecker& check,
                                                const QString& initial = {});

    // File dialogs; nullopt when cancelled. `filter` in Qt's form.
    virtual std::optional<QString> openFile(const QString& title, const QString& filter,
                                            const QString& folder = {}) = 0;
    virtual std::optional<QString> saveFile(const QString& title, const QString& filter,
                                            const QString& suggested = {}) = 0;
    // A picture for a photo row: the real dialog shows a preview of the
    // picture pointed at and starts in the folder last used for pictures.
    virtual std::optional<QString> openPicture(const QString& title, const QString& filter,
                                               const QString& current = {}) {
        return openFile(title, filter, current);
    }
    // A message with buttons of its own beside "Fechar": the index in
    // `buttons` of the one pressed, nullopt when closed. Without a window
    // system only the message is given.
    virtual std::optional<int> choose(const QString& text, const QString& title,
                                      const QStringList& buttons);

    // The process-wide instance (the Qt dialogs, or a test's script).
    static Dialogs& instance();
    static void setInstance(Dialogs* dialogs);
};

} // namespace forms
