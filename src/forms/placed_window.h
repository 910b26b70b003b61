#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace forms {

// Where a window opens when it has no remembered place: its natural size
// within the available area, centred over `over` (the owner's frame, or the
// available area when empty) and kept inside the area; maximised when the
// area is smaller than the natural size.
struct Placement {
    QRect geometry;
    bool maximised = false;
};
Placement placeWithin(QSize natural, const QRect& available, const QRect& over = {});

// Gives `window` its remembered size, position and maximised state (per
// user, under `key`), or a Placement over `owner` the first time; remembers
// them again whenever the window hides or closes. Call once, when the
// window's contents are built.
void keepPlace(QWidget* window, const QString& key, QWidget* owner = nullptr);

// A secondary window of the main window: owned by `owner` (it stays above it
// and goes with it), placed and remembered as keepPlace does, closed by a
// "Fechar" button at its foot (the window's own close, so whatever closing
// stores is stored) and, unless `escape` says it stays, by Esc. A window
// where a case's data is typed stays: Esc pressed to close a list must not
// close the window. The foot also holds a status line for the window's notices.
enum class Escape { Closes, Stays };
void setUpSecondaryWindow(QWidget* window, QWidget* owner, Escape escape = Escape::Closes);

// Tells the user something about `field` in the status line of its window
// (the main window's status bar, a secondary window's foot), for a while;
// as a tooltip by the field when its window has no status line.
void showNotice(QWidget* field, const QString& text);

// Forgets every remembered place (a fresh user; tests).
void forgetPlaces();

} // namespace forms
