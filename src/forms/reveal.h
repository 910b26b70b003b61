#pragma once

#include <QString>

namespace forms {

class Form;

// Brings `control` into view the way the user would: chooses, on the page
// selectors (option groups that store nothing: the chapter selector, the
// sub-page buttons, an examination's part selector and test buttons), the
// options that show the pages holding it. True when it is then shown.
bool revealControl(Form& form, const QString& control);

} // namespace forms
