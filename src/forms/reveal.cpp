/*
 * Searches the screen's page selectors for choices that bring a control into view. Each round
 * tries every other option of every selector, counts the hidden controls on the path from the
 * control up to the top, and puts each selector back as it was. It then commits only the one
 * choice that hid the fewest, and at most four rounds run.
 */
#include "forms/reveal.h"

#include "forms/form.h"

namespace forms {

namespace {

// Counts the control itself and each ancestor reached through parent names that the form reports
// as not visible; 0 means nothing on the path hides it.
int hiddenAncestors(const Form& form, const QString& control) {
    int hidden = 0;
    for (const Control* c = form.screen().find(control); c; c = form.screen().find(c->parent))
        if (!form.isVisible(c->name))
            ++hidden;
    return hidden;
}

bool selectsPages(const Control& c) {
    // An option group with no column and no save function: choosing in it changes only what is
    // shown.
    return c.kind == Kind::Options && c.column.isEmpty() && !c.save;
}

} // namespace

bool revealControl(Form& form, const QString& control) {
    if (!form.screen().find(control))
        return false;
    // One selector at a time, the one that shows the most of what hides the
    // field (a part page, then the test on it); tried choices are undone.
    for (int round = 0; round < 4 && !form.isShown(control); ++round) {
        int best = hiddenAncestors(form, control);
        QString bestOption;
        for (const Control& group : form.screen().controls()) {
            if (!selectsPages(group))
                continue;
            const QString before = form.chosen(group.name);
            for (const Control* option : form.screen().children(group.name)) {
                if (option->name == before)
                    continue;
                form.choose(option->name);
                if (const int hidden = hiddenAncestors(form, control); hidden < best) {
                    best = hidden;
                    bestOption = option->name;
                }
            }
            // A group that had no choice before is cleared, not left on the last option tried.
            if (before.isEmpty())
                form.clearChoice(group.name);
            else
                form.choose(before);
        }
        if (bestOption.isEmpty())
            return false;
        form.choose(bestOption);
    }
    return form.isShown(control);
}

} // namespace forms
