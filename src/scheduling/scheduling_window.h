#pragma once

#include "document/document_viewer.h"
#include "scheduling/scheduling_record.h"

#include <QWidget>

#include <functional>

class QTabWidget;

namespace forms {
class FormView;
}

namespace scheduling {

// What the scheduling screen asks of the rest of the program.
struct SchedulingHooks {
    std::function<void()> showRegister; // "VER CADASTRO DE ADVOGADOS E ASSISTENTES"
    // Shows a letter or the user's own letter document; the word processor
    // when not set.
    document::DocumentOpener openDocument;
    // The user changed a field of the loaded record.
    std::function<void()> edited;
};

// The window "AGENDAMENTO" over a loaded scheduling record: tabs, the
// availability check, the calendar, defendant completion, the date key
// filter and the field checks. Closing it unloads (and so saves) the record.
class SchedulingWindow : public QWidget {
    Q_OBJECT
public:
    SchedulingWindow(SchedulingRecord& record, store::Database* db, SchedulingHooks hooks,
                     QWidget* parent = nullptr);
    ~SchedulingWindow() override;

    forms::FormView& view() { return *view_; }
    void selectTab(const QString& page);
    // "CHECAR DISPONIBILIDADE" for the exam (Text155) or the inspection (Text156).
    void checkAvailability(const QString& dateBox);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectButtons();
    void connectLetters();

    SchedulingRecord& record_;
    store::Database* db_;
    SchedulingHooks hooks_;
    std::unique_ptr<forms::FormView> view_;
    QTabWidget* tabs_ = nullptr;
};

// The scheduling screen of the open case: loaded when shown or when another
// part of the program reads its fields, then kept until it is unloaded.
class SchedulingHost {
public:
    SchedulingHost(store::Database* db, SchedulingHooks hooks, QWidget* parent = nullptr);
    ~SchedulingHost();

    bool isLoaded() const { return record_.isLoaded(); }
    SchedulingRecord& record() { return record_; }
    SchedulingWindow* window() const { return window_.get(); }

    // Loads the record for `key` unless already loaded, without showing it.
    forms::Form& ensureLoaded(const QString& key);
    // Loads it (unless loaded) and shows the window, not modal.
    SchedulingWindow* show(const QString& key);
    // `saveSchedulingRecord`: stores the loaded record; false with a message on failure.
    bool save();
    // Unloads: closes the window, then stores the record into the key it was loaded for.
    void saveAndClose();

private:
    store::Database* db_;
    SchedulingHooks hooks_;
    QWidget* parent_;
    SchedulingRecord record_;
    // Closed windows are kept until the record is loaded again: the window's
    // view observes the record's Form, which a new load replaces.
    std::unique_ptr<SchedulingWindow> window_;
};

} // namespace scheduling
