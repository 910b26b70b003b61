/*
 * Builds Qt widgets for a Form's screen and keeps the two in step both ways: the view observes the
 * form and refreshes the widgets named in each change, while widget signals write back into the
 * form. The syncing_ flag stops a refresh from being echoed back as an edit, and typing_ marks the
 * field the user is typing in. Each built name has an Entry with its field, caption and extras, so
 * visibility and enabling reach them all. Validated fields are checked on focus-out through the
 * event filter; a refused text is told once and the field stays marked. Stacks show their first
 * visible page, and updateGrowth gives spare height to the shown multi-line texts.
 */
#include "forms/form_view.h"

#include "forms/dialogs.h"
#include "forms/photo_store.h"
#include "forms/field_mark_view.h"
#include "forms/photo_thumbnail_widget.h"
#include "forms/placed_window.h"
#include "forms/validation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace forms {

// The rows of one page or frame: captions in the first column, fields in
// the second; controls marked `inRow` join the row before them.
struct FormView::Grid {
    // Parent of the captions, fields and nested frames created for these rows.
    QWidget* host = nullptr;
    QGridLayout* layout = nullptr;
    // Index of the next grid row; after newRow, row - 1 is the row just made.
    int row = 0;
    // The open row that sameRow controls join; null once the row is finished.
    QHBoxLayout* current = nullptr;
    // Whether something in the open row already takes the spare width.
    bool currentStretches = false;
    // Rows holding a multi-line text or a frame with one: they take the
    // window's spare height while such a box is shown.
    QList<QPair<int, QPointer<QWidget>>> growing;

    void finishRow() {
        // A row whose stretching field is hidden keeps the rest at its left:
        // the trailing stretch takes the room only while nothing else does.
        if (current)
            current->addStretch(currentStretches ? 0 : 1);
        current = nullptr;
        currentStretches = false;
    }
    // A new row; `spanning` rows use both columns.
    QHBoxLayout* newRow(QLabel* caption, bool spanning) {
        // Closes the previous row first, so it gets its trailing stretch before a new one opens.
        finishRow();
        current = new QHBoxLayout;
        current->setSpacing(6);
        if (caption) {
            caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Captions go in column 0 and their row in column 1, which takes the spare width.
            layout->addWidget(caption, row, 0);
            layout->addLayout(current, row, 1);
        } else if (spanning) {
            layout->addLayout(current, row, 0, 1, 2);
        } else {
            // Without a caption, a row that does not span still starts in column 1, lined up with
            // the fields.
            layout->addLayout(current, row, 1);
        }
        ++row;
        return current;
    }
};

namespace {

// Cuts what an edit brought beyond `limit`: the characters just before the
// cursor, where the typing or the paste ended.
QString cutToLimit(QLineEdit* e, int limit) {
    QString text = e->text();
    const int excess = int(text.size()) - limit;
    // Limit 10, 13 characters, cursor at 12: excess 3, from 9, so characters 9 to 11 go and the
    // one after the cursor stays. A cursor nearer the start than the excess clamps to 0.
    const int from = std::max(0, e->cursorPosition() - excess);
    text.remove(from, excess);
    e->setText(text);
    e->setCursorPosition(from);
    return text;
}

// A list's stored text may be any words an older case was saved with: it is
// kept as it came and checked only once the user changes it.
bool keepsLoadedText(const Control& c) {
    return c.isList();
}

// Captions beside their fields wrap beyond this width.
constexpr int captionWidth = 270;

int charWidth(const QWidget* w, int chars) {
    // Multiplied before dividing, so with an M advance of 10 and 8 characters the width is
    // 10*8*7/10+16 = 72 pixels.
    return w->fontMetrics().horizontalAdvance(QLatin1Char('M')) * chars * 7 / 10 + 16;
}

bool stretches(const Control& c) {
    switch (c.kind) {
    case Kind::Text:
    case Kind::MultiText:
    case Kind::FixedList:
    case Kind::EditableList:
    case Kind::Suggest:
    case Kind::Frame:
        // Fields with no fixed width take the row's spare width; a fixed width keeps its size.
        return c.width == 0;
    case Kind::Label:
        // A label stretches on its own row, but not inside another control's row.
        return !c.sameRow;
    default:
        return false;
    }
}

} // namespace

FormView::FormView(Form& form, QObject* parent)
    : QObject(parent)
    , form_(form) {
    // The id is kept so the destructor can unsubscribe; otherwise the form would call into a
    // destroyed view.
    observer_ =
        form_.observe([this](const QString& name, Form::Change change) { changed(name, change); });
}

FormView::~FormView() {
    form_.unobserve(observer_);
}

QWidget* FormView::widget(const QString& name) const {
    auto it = entries_.constFind(name);
    // Names without an entry may be picker buttons, which are found by their picker name; a
    // deleted widget yields null through the QPointer.
    if (it == entries_.constEnd())
        return pickers_.value(name).data();
    return it->field.data();
}

QLabel* FormView::caption(const QString& name) const {
    auto it = entries_.constFind(name);
    return it == entries_.constEnd() ? nullptr : it->caption.data();
}

PhotoThumbnailWidget* FormView::thumbnail(const QString& name) const {
    return thumbnails_.value(name).data();
}

QWidget* FormView::buildPage(const QString& name, QWidget* parent) {
    const Control& c = form_.screen().at(name);
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name + ".scroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    QWidget* box = buildContainer(c, scroll);
    scroll->setWidget(box);
    // The scroll area joins the page's extras, so hiding the page hides the whole area.
    entries_[name].extras << scroll;
    refreshVisibility(name);
    updateGrowth();
    return scroll;
}

QStackedWidget* FormView::buildStack(const QStringList& pages, QWidget* parent) {
    auto* stack = new QStackedWidget(parent);
    // Page i sits at index i + 1, and refreshStacks relies on this offset.
    stack->addWidget(new QWidget(stack)); // shown while no page is
    for (const QString& p : pages) {
        QWidget* page = buildPage(p, stack);
        entries_[p].extras.removeAll(page); // the stack shows and hides it
        stack->addWidget(page);
    }
    stacks_.append({stack, pages});
    // Picks the first visible page at once, before any visibility change arrives.
    refreshStacks();
    return stack;
}

QTabWidget* FormView::buildTabs(const QStringList& pages, QWidget* parent) {
    auto* tabs = new QTabWidget(parent);
    for (const QString& p : pages) {
        QWidget* page = buildPage(p, tabs);
        entries_[p].extras.removeAll(page); // the tab widget shows and hides it
        tabs->addTab(page, form_.screen().at(p).caption);
    }
    return tabs;
}

QWidget* FormView::buildContainer(const Control& c, QWidget* parent) {
    QWidget* host;
    // Pages and captioned frames get a titled group box; an uncaptioned frame is a bare widget.
    if (c.kind == Kind::Page || !c.caption.isEmpty()) {
        auto* box = new QGroupBox(c.caption, parent);
        if (c.kind == Kind::Page) {
            QFont f = box->font();
            f.setBold(true);
            box->setFont(f);
            // Only the title is bold; the rows keep the normal font.
            box->setStyleSheet(QStringLiteral("QGroupBox > QWidget { font-weight: normal; }"));
        }
        host = box;
    } else {
        host = new QWidget(parent);
    }
    host->setObjectName(c.name);
    Grid grid;
    grid.host = host;
    grid.layout = new QGridLayout(host);
    // Column 1 holds the fields, so they take the width the captions leave.
    grid.layout->setColumnStretch(1, 1);
    grid.layout->setHorizontalSpacing(8);
    grid.layout->setVerticalSpacing(6);
    if (c.kind != Kind::Page && c.caption.isEmpty())
        grid.layout->setContentsMargins(0, 0, 0, 0);
    addChildren(grid, c.name);
    grid.finishRow();
    // Spare height goes to the multi-line texts shown, else below the last
    // row, never between rows (see updateGrowth).
    grids_.append({host, grid.layout, grid.row, grid.growing});
    Entry& e = entries_[c.name];
    // The container is the entry's field, so the frame's visibility and enabling reach all of its
    // rows.
    e.field = host;
    return host;
}

void FormView::addChildren(Grid& grid, const QString& container) {
    for (const Control* child : form_.screen().children(container))
        addControl(grid, *child);
}

void FormView::addControl(Grid& grid, const Control& c) {
    // A stored control has no widget and no row.
    if (c.kind == Kind::Stored)
        return;
    // Filled here and stored at the end: building a frame adds the entries of
    // its children, which may move the table's contents.
    Entry entry;
    QWidget* host = grid.host;

    // Where the control goes: its own row, or the row before it.
    const bool captionBeside =
        !c.caption.isEmpty() && (c.kind == Kind::Text || c.kind == Kind::Date || c.isList() ||
                                 (c.kind == Kind::Options && c.horizontal));
    QHBoxLayout* row = nullptr;
    // A sameRow control joins the open row; its caption, when it takes one beside it, sits inline
    // before it.
    if (c.sameRow && grid.current) {
        row = grid.current;
        if (captionBeside) {
            auto* cap = new QLabel(c.caption, host);
            cap->setObjectName(c.name + ".caption");
            entry.caption = cap;
            row->addWidget(cap);
        }
    } else if (c.kind == Kind::MultiText || (c.kind == Kind::Options && !c.horizontal) ||
               c.kind == Kind::Frame) {
        // These controls get their caption on a spanning row of its own and the control on the
        // next spanning row.
        if (!c.caption.isEmpty() && c.kind != Kind::Frame) {
            auto* cap = new QLabel(c.caption, host);
            cap->setObjectName(c.name + ".caption");
            cap->setWordWrap(true);
            cap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
            entry.caption = cap;
            grid.newRow(nullptr, true)->addWidget(cap, 1);
            // The caption row takes the width itself, so finishRow adds no trailing stretch to it.
            grid.currentStretches = true;
        }
        row = grid.newRow(nullptr, true);
    } else if (captionBeside) {
        auto* cap = new QLabel(c.caption, host);
        cap->setObjectName(c.name + ".caption");
        // A caption wider than 270 pixels wraps within that fixed width, so the fields beside it
        // keep their column.
        if (cap->sizeHint().width() > captionWidth) {
            // A long question wraps in a column of its own width.
            cap->setWordWrap(true);
            cap->setFixedWidth(captionWidth);
        }
        entry.caption = cap;
        row = grid.newRow(cap, false);
    } else {
        // Labels and checks without a caption span both columns; other captionless fields start
        // under the fields.
        row = grid.newRow(nullptr, c.kind == Kind::Label || c.kind == Kind::Check);
    }

    // A frame builds its own nested grid inside this host, recursively for its children.
    QWidget* field = c.kind == Kind::Frame ? buildContainer(c, host) : makeField(c, host);
    entry.field = field;
    // grid.row - 1 is the row just made. A frame grows only when its own grid has growing rows,
    // which canGrow finds because buildContainer has already listed it.
    if (c.kind == Kind::MultiText || (c.kind == Kind::Frame && canGrow(field)))
        grid.growing.append({grid.row - 1, field});
    row->addWidget(field, stretches(c) ? 1 : 0);
    if (stretches(c))
        grid.currentStretches = true;
    if (!c.suffix.isEmpty()) {
        auto* unit = new QLabel(c.suffix, host);
        entry.extras << unit;
        row->addWidget(unit);
    }
    Entry& stored = entries_[c.name]; // may already hold the option group
    stored.field = entry.field;
    stored.caption = entry.caption;
    stored.extras += entry.extras;
    // The picker and thumbnail join the row after the suffix and go into the entry's extras, so
    // they show and hide with the field.
    if (!c.picker.isEmpty())
        addPicker(c, row, host);
    refreshVisibility(c.name);
    refreshEnabled(c.name);
}

QWidget* FormView::makeField(const Control& c, QWidget* parent) {
    QWidget* w = nullptr;
    switch (c.kind) {
    case Kind::Label: {
        auto* l = new QLabel(c.caption, parent);
        // A wrapping label stays whole on its own row; inside a row it does not wrap.
        l->setWordWrap(!c.sameRow); // a label inside a row reads as one piece
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        w = l;
        break;
    }
    case Kind::Text:
    case Kind::Date: {
        // The limit is kept as the text is edited (connectField), so that a
        // paste cut at it is told, not cut silently.
        auto* e = new QLineEdit(parent);
        e->setReadOnly(c.readOnly);
        e->setPlaceholderText(placeholderFor(c.validation));
        // With a typing pattern, keystrokes that break it are refused while typing, before any
        // check on leaving.
        if (const QString pattern = typingPattern(c); !pattern.isEmpty())
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
        // A refused keystroke shows the field's check message, except for number fields.
        if (auto hint = validationMessage(c, QStringLiteral("?")); hint && c.validation != Validation::Number)
            connect(e, &QLineEdit::inputRejected, e, [e, hint = *hint] { showNotice(e, hint); });
        if (c.width > 0)
            e->setFixedWidth(charWidth(e, c.width));
        w = e;
        break;
    }
    case Kind::MultiText: {
        auto* e = new QPlainTextEdit(parent);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        e->setTabChangesFocus(true);
        // With no line count given, 5 lines; at a line spacing of 16 the minimum is 16*5+14 = 94
        // pixels.
        const int lines = c.lines > 0 ? c.lines : 5;
        // Its lines at least; taller when the window leaves room (updateGrowth).
        e->setMinimumHeight(e->fontMetrics().lineSpacing() * lines + 14);
        // An ignored vertical hint lets the grid's row stretch, not the editor's size hint, decide
        // its height.
        e->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        e->setReadOnly(c.readOnly);
        w = e;
        break;
    }
    case Kind::FixedList:
    case Kind::EditableList:
    case Kind::Suggest: {
        auto* box = new QComboBox(parent);
        // Only a fixed list is not editable; the others take free text and never insert it as an
        // item.
        box->setEditable(c.kind != Kind::FixedList);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(c.width > 0 ? c.width : 12);
        if (c.width > 0)
            box->setFixedWidth(charWidth(box, c.width) + 24);
        if (box->lineEdit())
            box->lineEdit()->setPlaceholderText(placeholderFor(c.validation));
        w = box;
        break;
    }
    case Kind::Check:
        w = new QCheckBox(c.caption, parent);
        if (c.width > 0) // lines up what follows it in the row
            w->setFixedWidth(charWidth(w, c.width));
        break;
    case Kind::Options:
        w = makeOptions(c, parent);
        break;
    case Kind::Button:
    case Kind::Option:
    case Kind::Page:
    case Kind::Frame:
    case Kind::Stored:
        // A button is a push button; the other kinds are not expected here and get a plain push
        // button too.
        w = new QPushButton(c.caption, parent);
        break;
    }
    w->setObjectName(c.name);
    if (!c.tooltip.isEmpty())
        w->setToolTip(c.tooltip);
    // The entry is stored before refreshing, since refreshItems and refreshValue find the widget
    // through entries_.
    entries_[c.name].field = w;
    refreshItems(c.name);
    refreshValue(c.name);
    // Signals are connected after the first fill, so filling the widget sends nothing back to the
    // form.
    connectField(c, w);
    if (c.validation != Validation::None) {
        // The text put in by the program becomes what a refused edit falls back to; the widget is
        // then checked on each focus-out.
        noteAccepted(c.name);
        validated_.insert(w, c.name);
        w->installEventFilter(this);
    }
    return w;
}

QWidget* FormView::makeOptions(const Control& c, QWidget* parent) {
    auto* host = new QWidget(parent);
    QBoxLayout* layout = nullptr;
    QGridLayout* gridLayout = nullptr;
    // Options are laid out in a grid when columns are given: with 3 columns, the sixth option
    // (index 5) goes to row 1, column 2.
    if (c.gridColumns > 0) {
        gridLayout = new QGridLayout(host);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        gridLayout->setHorizontalSpacing(16);
        gridLayout->setVerticalSpacing(4);
    } else {
        layout = c.horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(host))
                              : static_cast<QBoxLayout*>(new QVBoxLayout(host));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(c.horizontal ? 16 : 4);
    }
    int index = 0;
    auto* group = new QButtonGroup(host);
    group->setExclusive(true);
    // The button group is kept on the group's entry, where refreshValue looks for it.
    entries_[c.name].group = group;
    for (const Control* o : form_.screen().children(c.name)) {
        if (o->kind != Kind::Option)
            continue;
        auto* b = new QRadioButton(o->caption, host);
        b->setObjectName(o->name);
        if (!o->tooltip.isEmpty())
            b->setToolTip(o->tooltip);
        group->addButton(b);
        if (gridLayout)
            gridLayout->addWidget(b, index / c.gridColumns, index % c.gridColumns);
        else
            layout->addWidget(b);
        ++index;
        Entry& oe = entries_[o->name];
        oe.field = b;
        const QString name = o->name;
        connect(b, &QRadioButton::clicked, this, [this, name] {
            // Ignored while the view itself is writing the widgets, so a refresh is not taken as a
            // choice.
            if (!syncing_)
                form_.choose(name);
        });
        refreshVisibility(o->name);
        refreshEnabled(o->name);
    }
    if (layout && c.horizontal)
        layout->addStretch(1);
    if (gridLayout)
        gridLayout->setColumnStretch(c.gridColumns, 1);
    return host;
}

void FormView::connectField(const Control& c, QWidget* w) {
    const QString name = c.name;
    // Every edit goes through here: it is dropped while the view syncs, and typing_ names the
    // field during the write, so changed() does not count the user's typing as accepted text.
    auto set = [this, name](const QString& text) {
        if (syncing_)
            return;
        QScopedValueRollback typing(typing_, name);
        form_.setText(name, text);
    };
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const int limit = c.maxLength;
        // textEdited comes only from the user, so program writes are not cut. Past the limit the
        // text is cut where the edit ended and the user is told.
        connect(e, &QLineEdit::textEdited, this, [e, limit, set](const QString& typed) {
            if (limit > 0 && typed.size() > limit) {
                set(cutToLimit(e, limit));
                showNotice(e, cutAtLimitMessage(limit));
                return;
            }
            set(typed);
        });
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        connect(e, &QPlainTextEdit::textChanged, this, [e, set] { set(e->toPlainText()); });
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        if (box->isEditable()) {
            // Picking an item and typing both come here; the same text twice is harmless, since
            // setText ignores an unchanged value.
            connect(box, &QComboBox::currentTextChanged, this, set);
            connect(box, &QComboBox::editTextChanged, this, set);
        } else {
            // Index -1, no item, stores "".
            connect(box, &QComboBox::currentIndexChanged, this,
                    [box, set](int i) { set(i < 0 ? QString() : box->itemText(i)); });
        }
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        connect(b, &QCheckBox::toggled, this, [this, name](bool on) {
            if (!syncing_)
                form_.setChecked(name, on);
        });
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        // Buttons run their rules directly; they hold no value to sync.
        connect(b, &QPushButton::clicked, this, [this, name] { form_.click(name); });
    }
}

void FormView::addPicker(const Control& c, QHBoxLayout* row, QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    // Named by the picker's name, so widget() finds it through pickers_.
    b->setObjectName(c.picker);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    b->setToolTip(QStringLiteral("Escolher o arquivo"));
    row->addWidget(b);
    entries_[c.name].extras << b;
    pickers_.insert(c.picker, b);
    const QString name = c.name;
    const QString filter = dialogFilter(c.pickerFilter);
    const bool picture = c.pickerFilter == pictureFilter;
    connect(b, &QPushButton::clicked, this, [this, name, filter, picture] {
        // The current text tells the dialog where to start.
        const QString current = form_.text(name);
        auto& dialogs = Dialogs::instance();
        if (auto file = picture ? dialogs.openPicture(QStringLiteral("Abrir"), filter, current)
                                : dialogs.openFile(QStringLiteral("Abrir"), filter, current)) {
            // The path is stored first, so the thumbnail refresh in attachPhoto shows the new
            // picture.
            form_.setText(name, *file);
            if (filter == dialogFilter(pictureFilter))
                attachPhoto(name, *file);
        }
    });
    // Only photo rows get a thumbnail.
    if (c.pickerFilter == pictureFilter)
        addThumbnail(c, row, parent);
}

// A photo row shows its picture, and takes one dropped from the file manager
// as its picker would.
void FormView::addThumbnail(const Control& c, QHBoxLayout* row, QWidget* parent) {
    auto* thumb = new PhotoThumbnailWidget(parent);
    thumb->setObjectName(c.name + ".miniatura");
    row->addWidget(thumb);
    entries_[c.name].extras << thumb;
    thumbnails_.insert(c.name, thumb);
    const QString name = c.name;
    refreshThumbnail(name);
    auto* drop =
        new PictureDrop(
            [this, name](const QString& path) {
                form_.setText(name, path);
                attachPhoto(name, path);
            },
            thumb);
    // A picture dropped on the thumbnail or on the field is handled like one picked with the
    // button.
    drop->watch(thumb);
    if (QWidget* field = entries_.value(name).field)
        drop->watch(field);
}

bool FormView::leaveField(const QString& name) {
    const Control* c = form_.screen().find(name);
    // Re-entry while a message is up, or an unknown name, counts as accepted.
    if (!c || checking_)
        return true;
    const QString typed = form_.text(name);
    // A list keeping its accepted text passes unchecked, even when that text would now be refused.
    if (keepsLoadedText(*c) && typed == accepted_.value(name))
        return true;
    auto message = validationMessage(*c, typed);
    if (!message) {
        if (const auto tidy = tidiedText(*c, typed); tidy && *tidy != typed)
            form_.setText(name, *tidy); // "15031985" shows as "15/03/1985"
        // Only checked fields record an accepted text.
        if (c->validation != Validation::None)
            accepted_.insert(name, form_.text(name));
        markRefused(widget(name), false);
        return true;
    }
    // contains is needed because value() gives an empty text for a field never told.
    if (told_.value(name) == typed && told_.contains(name))
        return false; // told once: the mark stays, the message is not repeated
    {
        // The message box takes the focus from the field: that is no new
        // leaving to check.
        QScopedValueRollback guard(checking_, true);
        Dialogs::instance().message(*message);
    }
    // The text told is remembered, so leaving again with the same text shows no second message.
    told_.insert(name, typed);
    // The typed text stays, for the user to mend; the field is marked until it reads.
    markRefused(widget(name), true);
    if (QWidget* w = widget(name))
        QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
    return false;
}

bool FormView::commitPendingEdits() {
    // Checks every built, validated field whose text would be refused, skipping lists that still
    // hold their accepted text.
    bool allAccepted = true;
    for (const Control& c : form_.screen().controls())
        if (c.validation != Validation::None && entries_.contains(c.name) &&
            !(keepsLoadedText(c) && form_.text(c.name) == accepted_.value(c.name)) &&
            validationMessage(c, form_.text(c.name)))
            allAccepted = leaveField(c.name) && allAccepted;
    return allAccepted;
}

void FormView::noteAccepted(const QString& name) {
    const Control* c = form_.screen().find(name);
    if (!c || c->validation == Validation::None)
        return;
    // What the program puts in a field (a load, a reset, a rule) is what a
    // refused typo goes back to; the user's own typing counts once it passed.
    const QString text = form_.text(name);
    // Lists take any text; other fields only record text their check accepts.
    if (keepsLoadedText(*c) || !validationMessage(*c, text))
        accepted_.insert(name, text);
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        auto it = validated_.constFind(watched);
        if (it != validated_.constEnd()) {
            const QString name = *it;
            // Deferred so the focus change finishes before any message box opens; the event itself
            // goes on unchanged.
            QTimer::singleShot(0, this, [this, name] { leaveField(name); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void FormView::changed(const QString& name, Form::Change change) {
    switch (change) {
    case Form::Change::Reset:
        refreshAll();
        break;
    case Form::Change::Value:
        // A text that differs from the one told clears the note, so a new wrong text is told
        // again.
        if (told_.contains(name) && told_.value(name) != form_.text(name))
            told_.remove(name);
        // Text the program sets becomes the accepted fallback; the user's own typing does not
        // until leaveField accepts it.
        if (name != typing_)
            noteAccepted(name);
        refreshValue(name);
        break;
    case Form::Change::Items:
        refreshItems(name);
        break;
    case Form::Change::Visibility:
        refreshVisibility(name);
        refreshStacks();
        // Visibility decides which stack page shows and which rows take spare height.
        updateGrowth();
        break;
    case Form::Change::Enabled:
        refreshEnabled(name);
        break;
    case Form::Change::Focus:
        if (QWidget* w = widget(name))
            w->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void FormView::refreshAll() {
    // A reset refreshes every built entry, including its accepted text.
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
        noteAccepted(it.key());
        refreshItems(it.key());
        refreshValue(it.key());
        refreshVisibility(it.key());
        refreshEnabled(it.key());
    }
    refreshStacks();
    updateGrowth();
}

bool FormView::canGrow(const QWidget* container) const {
    for (const GridRows& g : grids_)
        if (g.host == container)
            return !g.growing.isEmpty();
    // A widget that is not a built container never grows.
    return false;
}

void FormView::updateGrowth() {
    QHash<const QWidget*, bool> grows; // containers, inner ones first
    for (const GridRows& g : grids_) {
        if (!g.layout)
            continue;
        bool any = false;
        for (const auto& [row, w] : g.growing) {
            // A row grows while its widget is shown and is a multi-line text or a frame with a
            // growing row; inner frames were handled first, so their answer is already in grows.
            const bool on =
                w && !w->isHidden() &&
                (qobject_cast<const QPlainTextEdit*>(w.data()) || grows.value(w.data()));
            g.layout->setRowStretch(row, on ? 1 : 0);
            any = any || on;
        }
        // lastRow is the empty row after the last one: with rows 0 to 3 it is row 4, which takes
        // the spare height only when nothing grows.
        g.layout->setRowStretch(g.lastRow, any ? 0 : 1);
        grows.insert(g.host.data(), any);
    }
}

// A picture chosen for a photo row goes into the case (when a store is
// installed); the row's path stays what was chosen, so older readers see it.
void FormView::attachPhoto(const QString& name, const QString& path) {
    PhotoStore* store = PhotoStore::current();
    const Control* c = form_.screen().find(name);
    // Without a store, a known control or a column, only the path is kept.
    if (!store || !c || c->column.isEmpty())
        return;
    // A failed attach shows its message; the thumbnail is refreshed either way.
    if (const auto failed = store->attach(c->column, path))
        Dialogs::instance().message(*failed);
    refreshThumbnail(name);
}

void FormView::refreshThumbnail(const QString& name) {
    PhotoThumbnailWidget* thumb = thumbnails_.value(name);
    if (!thumb)
        return;
    // The path is shown first; a stored thumbnail replaces it when the store has one for this
    // text.
    thumb->setPath(form_.text(name));
    PhotoStore* store = PhotoStore::current();
    const Control* c = form_.screen().find(name);
    if (!store || !c || c->column.isEmpty() || form_.text(name).isEmpty())
        return;
    if (const auto shown = store->stored(c->column, form_.text(name), thumb->size()))
        thumb->setStored(shown->thumbnail, shown->name);
}

void FormView::refreshValue(const QString& name) {
    // Runs for every name; rows without a thumbnail return at once.
    refreshThumbnail(name);
    const Control* c = form_.screen().find(name);
    QWidget* w = widget(name);
    if (!c || !w)
        return;
    // Widget signals fired while writing are ignored through syncing_.
    QScopedValueRollback guard(syncing_, true);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Only a different text is written, so the cursor and the undo history survive a change
        // the widget already shows.
        if (e->text() != form_.text(name))
            e->setText(form_.text(name));
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        if (e->toPlainText() != form_.text(name))
            e->setPlainText(form_.text(name));
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        const QString text = form_.text(name);
        if (box->isEditable()) {
            // An editable box selects the matching item, or none, then shows the exact text, so
            // free text not among the items is kept.
            const int i = box->findText(text, Qt::MatchExactly);
            if (i >= 0)
                box->setCurrentIndex(i);
            else
                box->setCurrentIndex(-1);
            if (box->currentText() != text)
                box->setEditText(text);
        } else {
            // A fixed box whose text is no item gets index -1 and shows nothing.
            box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
        }
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        b->setChecked(form_.checked(name));
    } else if (c->kind == Kind::Options) {
        QButtonGroup* group = entries_[name].group;
        if (!group)
            return;
        const QString chosen = form_.chosen(name);
        group->setExclusive(false); // lets every button be cleared: "none chosen"
        for (QAbstractButton* b : group->buttons())
            b->setChecked(b->objectName() == chosen);
        group->setExclusive(true);
    } else if (c->kind == Kind::Option) {
        // An option's change is shown by refreshing its group's buttons.
        refreshValue(c->parent);
    }
}

void FormView::refreshItems(const QString& name) {
    auto* box = widget<QComboBox>(name);
    if (!box)
        return;
    QScopedValueRollback guard(syncing_, true);
    const QStringList items = form_.items(name);
    QStringList current;
    for (int i = 0; i < box->count(); ++i)
        current << box->itemText(i);
    // An unchanged list is left alone, so the box keeps its selection and edit text.
    if (current == items)
        return;
    box->clear();
    box->addItems(items);
    // Clearing the box lost its selection; the form's value is put back.
    refreshValue(name);
}

void FormView::refreshVisibility(const QString& name) {
    auto it = entries_.constFind(name);
    if (it == entries_.constEnd())
        return;
    const bool visible = form_.isVisible(name);
    // The field and its caption follow the control's own flag; parents hide them through their own
    // widgets.
    for (QWidget* w :
         {static_cast<QWidget*>(it->field.data()), static_cast<QWidget*>(it->caption.data())})
        if (w)
            w->setVisible(visible);
    for (const auto& extra : it->extras)
        if (extra) // a page's scroll area too, unless a stack or tabs own it
            extra->setVisible(visible);
}

void FormView::refreshEnabled(const QString& name) {
    auto it = entries_.constFind(name);
    if (it == entries_.constEnd())
        return;
    const bool enabled = form_.isEnabled(name);
    // Enabling reaches the caption and extras too, so a disabled field's picker cannot be pressed.
    for (QWidget* w :
         {static_cast<QWidget*>(it->field.data()), static_cast<QWidget*>(it->caption.data())})
        if (w)
            w->setEnabled(enabled);
    for (const auto& extra : it->extras)
        if (extra)
            extra->setEnabled(enabled);
}

void FormView::refreshStacks() {
    for (const auto& [stack, pages] : stacks_) {
        if (!stack)
            continue;
        // Index 0 is the blank widget, shown when no page is visible.
        int index = 0;
        for (int i = 0; i < pages.size(); ++i)
            if (form_.isVisible(pages[i])) {
                // Pages A, B, C with A hidden and B visible: B is found at i = 1, so index 2.
                index = i + 1;
                break;
            }
        stack->setCurrentIndex(index);
    }
}

} // namespace forms
