#pragma once

#include "store/database_lock.h"

#include <QString>

namespace app {

class MainWindow;

// Why nothing can be stored while `holder` has the database open, as the
// disabled actions' tooltips and the status bar say it.
QString heldElsewhereReason(const store::LockHolder& holder);

// Shows the program as what it is while another program holds the database:
// the title ends in "— somente leitura", every field of every data-entry
// window (the main window, the examination and scheduling windows, the
// free-text editor, register, settings and script windows) is read-only, the
// unsaved marker never shows, and the actions that write (save, new case,
// delete, rename, restore) are disabled with a tooltip saying why. Browsing
// stays: the chapter selector, the examination pages, opening windows,
// the case list, reports and copies.
void applyReadOnly(MainWindow& window, const store::LockHolder& holder);

} // namespace app
