#pragma once

class QWidget;

namespace forms {

// Marks a field whose text its check cannot read (a red frame), or clears the mark.
void markRefused(QWidget* field, bool refused);

} // namespace forms
