/*
 * Declares QtDialogs, the Qt-backed implementation of the Dialogs operations, each shown modally
 * over the active window; an empty optional means the user cancelled or closed the box.
 */
#pragma once

#include "forms/dialogs.h"

namespace forms {

// The real dialogs: Qt message boxes with Portuguese buttons.
class QtDialogs : public Dialogs {
public:
    void message(const QString& text, const QString& title) override;
    Answer question(const QString& text, const QString& title, bool withCancel,
                    Answer defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial) override;
    // The checker sees the text each time OK is pressed and may keep the box open; the box starts
    // empty unless `initial` is given.
    std::optional<QString> checkedInput(const QString& prompt, const QString& title,
                                        const InputChecker& check,
                                        const QString& initial = {}) override;
    std::optional<QString> openFile(const QString& title, const QString& filter,
                                    const QString& folder) override;
    std::optional<QString> saveFile(const QString& title, const QString& filter,
                                    const QString& suggested) override;
    std::optional<QString> openPicture(const QString& title, const QString& filter,
                                       const QString& current) override;
    // Returns the index in `buttons` of the caption pressed; the box adds its own "Fechar", which
    // returns nothing.
    std::optional<int> choose(const QString& text, const QString& title,
                              const QStringList& buttons) override;
};

} // namespace forms
