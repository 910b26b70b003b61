#pragma once

#include "forms/screen.h"

#include <QHash>
#include <QMultiHash>

namespace forms {

// A screen's state without widgets: the value of each field, which controls
// are visible and enabled, which option of each group is chosen (none at
// first) and the items of each list. Show/hide rules subscribe with `on`;
// a view subscribes with `observe` and mirrors every change.
class Form {
public:
    enum class Change { Value, Items, Visibility, Enabled, Focus, Reset };
    using Rule = std::function<void(Form&)>;
    using Observer = std::function<void(const QString& name, Change change)>;

    explicit Form(const Screen& screen);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const Screen& screen() const { return screen_; }

    // Every control back to its default: initial texts and items, nothing
    // chosen, start-up visibility, all enabled. Runs no rules.
    void reset();

    // Text fields and lists. A fixed list holds one of its items or "".
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text);

    bool checked(const QString& name) const;
    void setChecked(const QString& name, bool checked);

    // Option groups: the chosen option's name, or "" when none is.
    QString chosen(const QString& group) const;
    bool isChosen(const QString& option) const;
    void choose(const QString& option);
    void clearChoice(const QString& group);

    QStringList items(const QString& list) const;
    void setItems(const QString& list, const QStringList& items);

    // Own visibility flag, and whether the control and all that hold it are visible.
    bool isVisible(const QString& name) const;
    bool isShown(const QString& name) const;
    void setVisible(const QString& name, bool visible);
    void show(const QStringList& names);
    void hide(const QStringList& names);

    bool isEnabled(const QString& name) const;
    void setEnabled(const QString& name, bool enabled);

    // Asks the view to put the focus in a field (ignored while loading).
    void focus(const QString& name);
    // A button was pressed: runs the rules subscribed to it.
    void click(const QString& name);

    // Runs `rule` after `name` changes (an option group: after its choice changes).
    void on(const QString& name, Rule rule);
    void on(const QStringList& names, const Rule& rule);

    int observe(Observer observer);
    void unobserve(int id);

    // Whether the user changed a value since the last load or save.
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // While alive, value changes do not mark the form modified and focus
    // requests are dropped: what a load does.
    class Loading {
    public:
        explicit Loading(Form& form)
            : form_(form) {
            ++form_.loading_;
        }
        ~Loading() { --form_.loading_; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        Form& form_;
    };
    bool isLoading() const { return loading_ > 0; }

private:
    struct State {
        QString text;
        bool checked = false;
        QStringList items;
        bool visible = true;
        bool enabled = true;
    };
    State& state(const QString& name);
    const State* find(const QString& name) const;
    void valueChanged(const QString& name);
    void notify(const QString& name, Change change);
    void runRules(const QString& name);

    const Screen& screen_;
    QHash<QString, State> states_;
    QMultiHash<QString, Rule> rules_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserver_ = 1;
    int loading_ = 0;
    bool modified_ = false;
};

} // namespace forms
