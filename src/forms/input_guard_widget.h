#pragma once

namespace forms {

// Rules for every field of the program, whatever window holds it: a list, a
// spin box or a date field never takes focus from the mouse wheel, and takes
// wheel events only while it has keyboard focus (from a click or Tab);
// otherwise the wheel scrolls the page that holds it, so that scrolling down
// a long chapter never changes an answer. Installed once on the application,
// at start-up (and by the tests, the same way).
void installInputGuard();

} // namespace forms
