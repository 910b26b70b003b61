#pragma once

#include "forms/form.h"

#include <QGridLayout>
#include <QHash>
#include <QObject>
#include <QPointer>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QWidget;

namespace forms {

class PhotoThumbnailWidget;

// Turns a Form into Qt widgets and keeps both in step: pages as boxes (in a
// stack or tabs), a caption and a field per row, option groups that allow
// "none chosen", fixed and editable drop-downs, check boxes, multi-line texts
// with scroll bars, path fields with a "..." picker. Every widget is named
// after its control, so tests and screens find it with `widget(name)`.
class FormView : public QObject {
    Q_OBJECT
public:
    explicit FormView(Form& form, QObject* parent = nullptr);
    ~FormView() override;

    Form& form() { return form_; }

    // One page: a titled box with its rows, in a scroll area.
    QWidget* buildPage(const QString& page, QWidget* parent = nullptr);
    // Pages sharing one area; the one the form shows is on top (a blank
    // area while none is).
    QStackedWidget* buildStack(const QStringList& pages, QWidget* parent = nullptr);
    // Pages as tabs titled by their captions.
    QTabWidget* buildTabs(const QStringList& pages, QWidget* parent = nullptr);

    // The widget of a control (or of a picker button, by its name).
    QWidget* widget(const QString& name) const;
    template <typename W> W* widget(const QString& name) const {
        return qobject_cast<W*>(widget(name));
    }
    QLabel* caption(const QString& name) const;
    // The thumbnail of a photo row's path field (a picture picker), or null.
    PhotoThumbnailWidget* thumbnail(const QString& name) const;

    // Runs the check of a field that lost the focus. When the text is
    // refused: the message, the field back at its last accepted value (the
    // value it was loaded or set with, or that last passed the check), the
    // focus back. False then.
    bool leaveField(const QString& name);
    // Runs, now, the check of every field still holding refused text (the
    // one being typed in): what closing or saving does first, so the message
    // comes while the window is still up and a typo is never stored. False
    // when a field was refused (and restored).
    bool commitPendingEdits();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> field;
        QPointer<QLabel> caption;
        QList<QPointer<QWidget>> extras; // suffix, picker
        QButtonGroup* group = nullptr;
    };
    struct Grid;
    // A built grid and its rows that may take spare height.
    struct GridRows {
        QPointer<QWidget> host;
        QPointer<QGridLayout> layout;
        int lastRow = 0;
        QList<QPair<int, QPointer<QWidget>>> growing;
    };

    QWidget* buildContainer(const Control& c, QWidget* parent);
    void addChildren(Grid& grid, const QString& container);
    void addControl(Grid& grid, const Control& c);
    QWidget* makeField(const Control& c, QWidget* parent);
    QWidget* makeOptions(const Control& c, QWidget* parent);
    void connectField(const Control& c, QWidget* w);
    void addPicker(const Control& c, QHBoxLayout* row, QWidget* parent);
    void addThumbnail(const Control& c, QHBoxLayout* row, QWidget* parent);
    void attachPhoto(const QString& name, const QString& path);
    void refreshThumbnail(const QString& name);

    void changed(const QString& name, Form::Change change);
    void refreshAll();
    void refreshValue(const QString& name);
    void refreshItems(const QString& name);
    void refreshVisibility(const QString& name);
    void refreshEnabled(const QString& name);
    void refreshStacks();

    void noteAccepted(const QString& name);
    bool canGrow(const QWidget* container) const;
    void updateGrowth();

    Form& form_;
    int observer_ = 0;
    bool syncing_ = false;
    QString typing_;                   // the field the user is typing in, while its value changes
    bool checking_ = false;            // a refusal's message is up: focus changes check nothing
    QHash<QString, QString> accepted_; // checked fields: the text to go back to
    QHash<QString, QString> told_;     // refused texts already told, until the field changes
    QHash<QString, Entry> entries_;
    QHash<QObject*, QString> validated_;
    QHash<QString, QPointer<QWidget>> pickers_;                 // "..." buttons by name
    QHash<QString, QPointer<PhotoThumbnailWidget>> thumbnails_; // by path field
    QList<QPair<QPointer<QStackedWidget>, QStringList>> stacks_;
    QList<GridRows> grids_; // in the order they were finished: inner frames first
};

} // namespace forms
