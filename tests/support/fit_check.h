#pragma once

#include <QStringList>

class QScrollArea;
class QWidget;

namespace testing_support {

// The visible controls inside `scroll` that a user could not see whole:
// squeezed below their smallest readable size, or reaching outside a widget
// that holds them (and so cut off), or beyond what the scroll area scrolls
// to. Each as "objectName (class)". Empty when everything can be reached.
QStringList cutOffControls(QScrollArea* scroll);

// The same for every scroll area shown in `window`, each prefixed with the
// scroll area's name.
QStringList cutOffControlsIn(QWidget* window);

} // namespace testing_support
