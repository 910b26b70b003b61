#pragma once

#include "store/session.h"

#include <QPointer>
#include <QWidget>

namespace utilities {

// A window the program keeps once: shown (and raised) again when it is open
// already, made anew after it was closed.
template <typename Window> Window* showSingleWindow(store::Session& session, QWidget* parent) {
    static QPointer<Window> open;
    if (!open) {
        open = new Window(session, parent);
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

} // namespace utilities
