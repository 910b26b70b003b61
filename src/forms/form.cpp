/*
 * Keeps each control's state in a hash keyed by name and tells observers about every change. A
 * value change marks the form modified unless a Loading guard is alive, notifies observers, then
 * runs the rules subscribed to that name. Choosing an option notifies both options and the group,
 * then also runs the option's own rules. Lookups of unknown names warn; writes to them land in a
 * throwaway state.
 */
#include "forms/form.h"

#include <QtGlobal>

namespace forms {

Form::Form(const Screen& screen)
    : screen_(screen) {
    // Fill the states before the screen installs its rules, so rules always subscribe to a
    // populated form; reset runs no rules itself.
    reset();
    screen_.installRules(*this);
}

void Form::reset() {
    states_.clear();
    for (const Control& c : screen_.controls()) {
        State s;
        s.items = c.items;
        s.visible = !c.hiddenAtStart;
        // A fixed list starts empty when its initial text is not among its items.
        if (c.kind != Kind::FixedList || c.items.contains(c.initial))
            s.text = c.initial;
        states_.insert(c.name, s);
    }
    modified_ = false;
    // An empty name with Reset tells observers to refresh everything.
    notify({}, Change::Reset);
}

const Form::State* Form::find(const QString& name) const {
    auto it = states_.constFind(name);
    if (it == states_.constEnd()) {
        qWarning("Form %s: no control %s", qPrintable(screen_.name()), qPrintable(name));
        return nullptr;
    }
    return &*it;
}

Form::State& Form::state(const QString& name) {
    auto it = states_.find(name);
    if (it == states_.end()) {
        qWarning("Form %s: no control %s", qPrintable(screen_.name()), qPrintable(name));
        // Writes to an unknown name go to this shared scratch, cleared on each call, so a stray
        // write never reaches a real control.
        static State scratch;
        scratch = State();
        return scratch;
    }
    return *it;
}

QString Form::text(const QString& name) const {
    const State* s = find(name);
    return s ? s->text : QString();
}

void Form::setText(const QString& name, const QString& text) {
    const Control* c = screen_.find(name);
    // An option group's text is its chosen option, so setting it chooses, or clears on "".
    if (c && c->kind == Kind::Options) {
        if (text.isEmpty())
            clearChoice(name);
        else
            choose(text);
        return;
    }
    State& s = state(name);
    QString value = text;
    // A fixed list refuses text that is not one of its current items and stores "" instead.
    if (c && c->kind == Kind::FixedList && !s.items.contains(value))
        value.clear();
    // With maxLength 5, "abcdefg" is stored as "abcde"; lists are not cut.
    if (c && c->maxLength > 0 && c->isField() && !c->isList())
        value.truncate(c->maxLength);
    // Equal text returns early, so no notice or rules run and the form is not marked modified.
    if (s.text == value)
        return;
    s.text = value;
    valueChanged(name);
}

bool Form::checked(const QString& name) const {
    const State* s = find(name);
    return s && s->checked;
}

void Form::setChecked(const QString& name, bool checked) {
    State& s = state(name);
    if (s.checked == checked)
        return;
    s.checked = checked;
    valueChanged(name);
}

QString Form::chosen(const QString& group) const {
    return text(group);
}

bool Form::isChosen(const QString& option) const {
    // An option that belongs to no group is never chosen.
    const QString group = screen_.groupOf(option);
    return !group.isEmpty() && text(group) == option;
}

void Form::choose(const QString& option) {
    const QString group = screen_.groupOf(option);
    if (group.isEmpty()) {
        qWarning("Form %s: %s is not an option", qPrintable(screen_.name()), qPrintable(option));
        return;
    }
    State& s = state(group);
    if (s.text == option)
        return;
    const QString previous = s.text;
    s.text = option;
    // The previous option is told first, so a view can uncheck it before checking the new one.
    if (!previous.isEmpty())
        notify(previous, Change::Value);
    notify(option, Change::Value);
    valueChanged(group);
    // After the group's rules, the chosen option's own rules run too.
    runRules(option);
}

void Form::clearChoice(const QString& group) {
    State& s = state(group);
    if (s.text.isEmpty())
        return;
    const QString previous = s.text;
    s.text.clear();
    notify(previous, Change::Value);
    valueChanged(group);
}

QStringList Form::items(const QString& list) const {
    const State* s = find(list);
    return s ? s->items : QStringList();
}

void Form::setItems(const QString& list, const QStringList& items) {
    State& s = state(list);
    if (s.items == items)
        return;
    s.items = items;
    // Observers see the new items before the value is cleared below, so a list is refilled before
    // its text changes.
    notify(list, Change::Items);
    const Control* c = screen_.find(list);
    if (c && c->kind == Kind::FixedList && !items.contains(s.text))
        setText(list, {});
}

bool Form::isVisible(const QString& name) const {
    const State* s = find(name);
    return s && s->visible;
}

bool Form::isShown(const QString& name) const {
    // Walks from the control up through its parents; any hidden one hides it. An unknown name
    // stops the walk and yields false.
    for (const Control* c = screen_.find(name); c; c = screen_.find(c->parent))
        if (!isVisible(c->name))
            return false;
    return screen_.contains(name);
}

void Form::setVisible(const QString& name, bool visible) {
    State& s = state(name);
    if (s.visible == visible)
        return;
    s.visible = visible;
    notify(name, Change::Visibility);
}

void Form::show(const QStringList& names) {
    for (const QString& n : names)
        setVisible(n, true);
}

void Form::hide(const QStringList& names) {
    for (const QString& n : names)
        setVisible(n, false);
}

bool Form::isEnabled(const QString& name) const {
    const State* s = find(name);
    return s && s->enabled;
}

void Form::setEnabled(const QString& name, bool enabled) {
    State& s = state(name);
    if (s.enabled == enabled)
        return;
    s.enabled = enabled;
    notify(name, Change::Enabled);
}

void Form::focus(const QString& name) {
    if (!isLoading())
        notify(name, Change::Focus);
}

void Form::click(const QString& name) {
    runRules(name);
}

void Form::on(const QString& name, Rule rule) {
    // The rule is stored even for an unknown name; only a warning is given.
    if (!screen_.contains(name))
        qWarning("Form %s: rule for unknown %s", qPrintable(screen_.name()), qPrintable(name));
    rules_.insert(name, std::move(rule));
}

void Form::on(const QStringList& names, const Rule& rule) {
    for (const QString& n : names)
        on(n, rule);
}

int Form::observe(Observer observer) {
    // Ids start at 1 and only grow, so an id is never reused after unobserve.
    const int id = nextObserver_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void Form::unobserve(int id) {
    // An unknown id removes nothing.
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void Form::valueChanged(const QString& name) {
    if (!isLoading())
        modified_ = true;
    // Observers update before the rules run, so a rule reading the view sees the new value.
    notify(name, Change::Value);
    runRules(name);
}

void Form::notify(const QString& name, Change change) {
    // An observer added during this call is not called until the next change.
    const auto observers = observers_; // an observer may unsubscribe
    for (const auto& o : observers)
        o.second(name, change);
}

void Form::runRules(const QString& name) {
    // Rules subscribed first run first (QMultiHash returns the newest first).
    QList<Rule> rules = rules_.values(name);
    for (auto it = rules.crbegin(); it != rules.crend(); ++it)
        (*it)(*this);
}

} // namespace forms
