/*
 * Flattens a nested control tree into one vector in depth-first table order, giving each control
 * its parent's name and keeping an index from name to position. Lookups by name go through that
 * index; children are found by scanning for the parent name, so they come back in table order.
 */
#include "forms/screen.h"

namespace forms {

Screen::Screen(QString name, std::vector<Control> tree, Rules rules)
    : name_(std::move(name))
    , rules_(std::move(rules)) {
    for (Control& c : tree)
        flatten(std::move(c), {});
}

// Each control is stored before its children, so a page precedes its frames and fields. A repeated
// name is still stored and is listed in duplicates_, but find and at reach only the first one.
void Screen::flatten(Control control, const QString& parent) {
    // The children are moved out so that the stored control carries none; the tree survives only
    // as parent names.
    std::vector<Control> children = std::move(control.children);
    control.children.clear();
    control.parent = parent;
    const QString name = control.name;
    if (index_.contains(name))
        duplicates_ << name;
    else
        index_.insert(name, int(controls_.size()));
    controls_.push_back(std::move(control));
    for (Control& child : children)
        flatten(std::move(child), name);
}

const Control* Screen::find(const QString& name) const {
    auto it = index_.constFind(name);
    return it == index_.constEnd() ? nullptr : &controls_[*it];
}

const Control& Screen::at(const QString& name) const {
    const Control* c = find(name);
    // The name must exist; find is the lookup for names that may be absent.
    Q_ASSERT_X(c, "Screen::at", qPrintable(name));
    return *c;
}

std::vector<const Control*> Screen::children(const QString& name) const {
    std::vector<const Control*> out;
    for (const Control& c : controls_)
        if (c.parent == name)
            out.push_back(&c);
    return out;
}

QStringList Screen::pages() const {
    QStringList out;
    // Every Page control is listed, wherever it sits in the tree, in table order.
    for (const Control& c : controls_)
        if (c.kind == Kind::Page)
            out << c.name;
    return out;
}

QString Screen::groupOf(const QString& option) const {
    const Control* c = find(option);
    // Empty for an unknown name or a control that is not an Option.
    return c && c->kind == Kind::Option ? c->parent : QString();
}

void Screen::installRules(Form& form) const {
    if (rules_)
        rules_(form);
}

std::vector<store::ColumnDef> Screen::columns() const {
    std::vector<store::ColumnDef> out;
    for (const Control& c : controls_)
        if (!c.column.isEmpty())
            out.push_back({c.column, c.storedKind()});
    return out;
}

} // namespace forms
