#pragma once

#include "store/value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace forms {

class Form;

// What a control is; the view picks its widget from this.
enum class Kind {
    Page,         // a whole frame of a screen (a chapter); caption is its title
    Frame,        // controls shown and hidden together; caption makes it a titled box
    Label,        // a line of text
    Text,         // one line
    Date,         // one line holding dd/mm/aaaa, checked when it loses the focus
    MultiText,    // several lines with scroll bars; caption above
    FixedList,    // drop-down whose text is one of its items (or nothing)
    EditableList, // drop-down that also takes typed text
    Suggest,      // editable list filled with what other cases hold
    Check,        // check box; caption is its text
    Options,      // option group: at most one of its Option children is chosen
    Option,       // option button of the group that holds it
    Button,       // push button; the screen's code handles the click
    Stored,       // no widget: a column written and read by code of its own
};

// A check run when a field loses the focus.
enum class Validation { None, Date, Time, Number };

// Saving writes a column only when its condition holds (an empty condition
// always holds); loading sets a control only when its condition holds after
// the columns before it were loaded.
using Condition = std::function<bool(const Form&)>;
using SaveFn = std::function<std::optional<store::Value>(const Form&)>;
using LoadFn = std::function<void(Form&, const store::Value&)>;

// One control of a screen: everything about it in one place. Built with the
// helpers below and their chained setters, e.g.
//   text("campo(3)", "RG:").max(90).column("rg")
struct Control {
    QString name;
    Kind kind = Kind::Text;
    QString caption;
    QStringList items;
    QString initial; // default text (template), or the default of a list
    int maxLength = 0;
    QString tooltip;
    QString parent; // page, frame or option group holding it; set when the screen is built
    std::vector<Control> children;

    // Presentation.
    bool readOnly = false;
    bool hiddenAtStart = false;
    bool sameRow = false;    // continues the row of the control before it
    bool horizontal = false; // option groups and frames: children side by side
    bool sorted = false;     // lists: items kept in alphabetical order
    int lines = 0;           // multi-line height in lines (0: the view's default)
    int width = 0;           // field width in characters (0: stretch)
    int gridColumns = 0;     // option groups: buttons in a grid of this many columns
    QString suffix;          // unit shown after the field ("m", "kg")
    QString picker;          // name of the "..." button that chooses a file for this field
    QString pickerFilter;    // its filter, in the form "Description|*.A;*.B"
    Validation validation = Validation::None;
    bool numeric = false; // takes only digits, signs and separators as typed (height, weight)

    // Storage.
    QString column;
    bool key = false;                   // the case key: read, never written by the screen
    bool declared = false;              // column kept here but written by another window
    QString code;                       // option: the text stored when chosen
    QString checkedCode, uncheckedCode; // check box stored as texts instead of 1/0
    bool emptyWhenNone = false;         // option group: writes "" when none is chosen
    Condition saveWhen, loadWhen;
    SaveFn save;
    LoadFn load;
    std::optional<store::Kind> columnKind;

    // Chained setters.
    Control& max(int n) { return maxLength = n, *this; }
    Control& tip(const QString& t) { return tooltip = t, *this; }
    Control& init(const QString& t) { return initial = t, *this; }
    Control& readonly() { return readOnly = true, *this; }
    Control& hidden() { return hiddenAtStart = true, *this; }
    Control& inRow() { return sameRow = true, *this; }
    Control& across() { return horizontal = true, *this; }
    Control& grid(int columns) { return gridColumns = columns, *this; }
    Control& height(int n) { return lines = n, *this; }
    Control& chars(int n) { return width = n, *this; }
    Control& unit(const QString& u) { return suffix = u, *this; }
    Control& checks(Validation v) { return validation = v, *this; }
    Control& numbers() { return numeric = true, *this; }
    Control& pick(const QString& button, const QString& filter) {
        picker = button;
        pickerFilter = filter;
        return *this;
    }
    Control& stores(const QString& c) { return column = c, *this; }
    Control& asKey() { return key = true, *this; }
    Control& external() { return declared = true, *this; }
    Control& codes(const QString& checked, const QString& unchecked) {
        checkedCode = checked;
        uncheckedCode = unchecked;
        return *this;
    }
    Control& storedAs(const QString& c) { return code = c, *this; }
    Control& noneAsEmpty() { return emptyWhenNone = true, *this; }
    Control& when(Condition c) {
        saveWhen = c;
        loadWhen = c;
        return *this;
    }
    Control& saveIf(Condition c) { return saveWhen = std::move(c), *this; }
    Control& loadIf(Condition c) { return loadWhen = std::move(c), *this; }
    Control& saving(SaveFn f) { return save = std::move(f), *this; }
    Control& loading(LoadFn f) { return load = std::move(f), *this; }

    bool isField() const;     // holds a value the user edits
    bool isList() const;      // one of the three drop-downs
    bool isContainer() const; // page, frame or option group
    store::Kind storedKind() const;
};

inline const QString suggestTooltip =
    QStringLiteral("Dica: este campo é populado com dados que você inseriu em outras perícias.");

// Builders, one per kind.
Control page(const QString& name, const QString& caption, std::vector<Control> children);
Control frame(const QString& name, const QString& caption, std::vector<Control> children);
Control label(const QString& name, const QString& caption);
Control text(const QString& name, const QString& caption = {});
Control date(const QString& name, const QString& caption = {});
Control memo(const QString& name, const QString& caption = {});
Control fixed(const QString& name, const QString& caption, QStringList items);
Control editable(const QString& name, const QString& caption, QStringList items = {});
Control suggest(const QString& name, const QString& caption);
Control check(const QString& name, const QString& caption);
Control options(const QString& name, const QString& caption, std::vector<Control> children);
Control option(const QString& name, const QString& caption, const QString& code = {});
Control button(const QString& name, const QString& caption);
Control stored(const QString& column, store::Kind kind = store::Kind::Text);
// A photo row: title field, path field with its "..." picker.
Control photoPath(const QString& name, const QString& button, const QString& caption = {});

// Common conditions.
Condition chosen(const QString& option);
Condition textIs(const QString& control, const QString& value);

// File filters in the form "Description|*.A;*.B", as the pickers declare them.
inline const QString pictureFilter = QStringLiteral(
    "Todas as figuras "
    "(*.EMF;*.WMF;*.JPG;*.JPEG;*.JFIF;*.JPE;*.PNG;*.BMP;*.DIB;*.RLE;*.BMZ;*.GIF;*.GFA;*.EMZ;*.WMZ;"
    "*.PCZ;*.TIF;*.TIFF;*.CDR)|*.EMF;*.WMF;*.JPG;*.JPEG;*.JFIF;*.JPE;*.PNG;*.BMP;*.DIB;*.RLE;*.BMZ;"
    "*.GIF;*.GFA;*.EMZ;*.WMZ;*.PCZ;*.TIF;*.TIFF;*.CDR");
inline const QString wordFilter = QStringLiteral("Microsoft Word|*.DOC;*.DOCX");

// The same filter as a file dialog takes it: "Description (*.A *.a *.B *.b)".
QString dialogFilter(const QString& filter);

} // namespace forms
