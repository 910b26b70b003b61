#pragma once

#include "forms/control.h"
#include "store/schema.h"

#include <QHash>

namespace forms {

// A screen as data: its controls (pages, frames and fields, flattened in
// table order with their parents set) and the show/hide rules that go with
// them. A screen is built once and shared by every Form of it.
class Screen {
public:
    using Rules = std::function<void(Form&)>;

    Screen(QString name, std::vector<Control> tree, Rules rules = {});

    const QString& name() const { return name_; }
    const std::vector<Control>& controls() const { return controls_; }
    const Control* find(const QString& name) const;
    const Control& at(const QString& name) const; // asserts the name exists
    bool contains(const QString& name) const { return index_.contains(name); }
    // Direct children of a page, frame or option group, in table order.
    std::vector<const Control*> children(const QString& name) const;
    // The controls at the top: the pages.
    QStringList pages() const;
    // The option group an option belongs to.
    QString groupOf(const QString& option) const;
    void installRules(Form& form) const;
    // Names used twice in the tables (a mistake the tests look for).
    const QStringList& duplicates() const { return duplicates_; }

    // The columns the screen stores, in table order (declared ones included).
    std::vector<store::ColumnDef> columns() const;

private:
    void flatten(Control control, const QString& parent);

    QString name_;
    std::vector<Control> controls_;
    QHash<QString, int> index_;
    Rules rules_;
    QStringList duplicates_;
};

} // namespace forms
