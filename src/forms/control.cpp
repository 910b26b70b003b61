#include "forms/control.h"

#include "forms/form.h"

namespace forms {

bool Control::isField() const {
    switch (kind) {
    case Kind::Text:
    case Kind::Date:
    case Kind::MultiText:
    case Kind::FixedList:
    case Kind::EditableList:
    case Kind::Suggest:
    case Kind::Check:
        return true;
    default:
        return false;
    }
}

bool Control::isList() const {
    return kind == Kind::FixedList || kind == Kind::EditableList || kind == Kind::Suggest;
}

bool Control::isContainer() const {
    return kind == Kind::Page || kind == Kind::Frame || kind == Kind::Options;
}

store::Kind Control::storedKind() const {
    if (columnKind)
        return *columnKind;
    if (kind == Kind::Date)
        return store::Kind::Date;
    if (kind == Kind::Check && checkedCode.isEmpty())
        return store::Kind::Integer;
    return store::Kind::Text;
}

namespace {
Control make(Kind kind, const QString& name, const QString& caption) {
    Control c;
    c.kind = kind;
    c.name = name;
    c.caption = caption;
    return c;
}
Control container(Kind kind, const QString& name, const QString& caption,
                  std::vector<Control> children) {
    Control c = make(kind, name, caption);
    c.children = std::move(children);
    return c;
}
} // namespace

Control page(const QString& name, const QString& caption, std::vector<Control> children) {
    return container(Kind::Page, name, caption, std::move(children));
}
Control frame(const QString& name, const QString& caption, std::vector<Control> children) {
    return container(Kind::Frame, name, caption, std::move(children));
}
Control options(const QString& name, const QString& caption, std::vector<Control> children) {
    return container(Kind::Options, name, caption, std::move(children));
}
Control label(const QString& name, const QString& caption) {
    return make(Kind::Label, name, caption);
}
Control text(const QString& name, const QString& caption) {
    return make(Kind::Text, name, caption);
}
Control date(const QString& name, const QString& caption) {
    Control c = make(Kind::Date, name, caption);
    c.maxLength = 10;
    c.width = 12;
    c.validation = Validation::Date;
    return c;
}
Control memo(const QString& name, const QString& caption) {
    return make(Kind::MultiText, name, caption);
}
Control fixed(const QString& name, const QString& caption, QStringList items) {
    Control c = make(Kind::FixedList, name, caption);
    c.items = std::move(items);
    return c;
}
Control editable(const QString& name, const QString& caption, QStringList items) {
    Control c = make(Kind::EditableList, name, caption);
    c.items = std::move(items);
    return c;
}
Control suggest(const QString& name, const QString& caption) {
    Control c = make(Kind::Suggest, name, caption);
    c.sorted = true;
    c.tooltip = suggestTooltip;
    return c;
}
Control check(const QString& name, const QString& caption) {
    return make(Kind::Check, name, caption);
}
Control option(const QString& name, const QString& caption, const QString& code) {
    Control c = make(Kind::Option, name, caption);
    c.code = code;
    return c;
}
Control button(const QString& name, const QString& caption) {
    return make(Kind::Button, name, caption);
}
Control stored(const QString& column, store::Kind kind) {
    Control c = make(Kind::Stored, column, {});
    c.column = column;
    c.columnKind = kind;
    return c;
}
Control photoPath(const QString& name, const QString& button, const QString& caption) {
    Control c =
        make(Kind::Text, name, caption.isEmpty() ? QStringLiteral("Local da foto:") : caption);
    c.maxLength = 255;
    c.picker = button;
    c.pickerFilter = pictureFilter;
    return c;
}

Condition chosen(const QString& option) {
    return [option](const Form& f) { return f.isChosen(option); };
}
Condition textIs(const QString& control, const QString& value) {
    return [control, value](const Form& f) { return f.text(control) == value; };
}

QString dialogFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const int open = description.indexOf('(');
        if (open > 0)
            description = description.left(open).trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            patterns << p;
            if (p.toLower() != p)
                patterns << p.toLower();
        }
        out << QStringLiteral("%1 (%2)").arg(description, patterns.join(' '));
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace forms
