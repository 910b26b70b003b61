#pragma once

#include "forms/form.h"
#include "store/database.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace exams {

struct Module;

// The examination screens of the open case without their windows: one Form
// per module, created on first use by loading the case's stored row, kept
// until it is saved and unloaded. The report generator and the windows share
// the same Forms, so a report always reads what the expert sees.
class ExamForms {
public:
    // `database` may be null (no file open): Forms then start empty and
    // nothing is stored. `caseKey` gives the open case's key when asked.
    ExamForms(store::Database* database, std::function<QString()> caseKey);
    // Over other modules than the program's (tests of the shared machinery).
    ExamForms(store::Database* database, std::function<QString()> caseKey,
              const std::vector<Module>& modules);
    ~ExamForms();
    ExamForms(const ExamForms&) = delete;
    ExamForms& operator=(const ExamForms&) = delete;

    // The module's Form, loaded from the stored row when it is not loaded
    // yet; null for a module without a screen.
    forms::Form* formFor(int check);
    forms::Form* formFor(const QString& screen);
    bool isLoaded(int check) const;
    // The case the Forms belong to (what they are stored under).
    QString caseKey() const { return caseKey_ ? caseKey_() : QString(); }

    // Writes the Form back to its row and drops it. A failed write is
    // returned (and the Form dropped all the same: the screen is closing).
    store::Status unload(int check);
    // Unloads every loaded module in report order; the first failure is returned.
    store::Status closeAll();
    // Writes a loaded Form back to its row now and keeps it loaded (its
    // window stays up); a written Form is no longer modified.
    store::Status store(int check);
    // Stores every loaded module in report order; the first failure is returned.
    store::Status storeAll();
    // What writing a loaded module would store: its values per table (none
    // when it is not loaded).
    std::map<QString, store::Row> rows(int check) const;

    // Called after a module's Form was created or before it is dropped
    // (the windows follow the Forms with these).
    std::function<void(int check, forms::Form&)> onLoaded;
    std::function<void(int check)> onUnloading;
    // Called after a module's values were written.
    std::function<void(int check)> onStored;

private:
    const Module* module(int check) const;
    // The Form's columns, each to the row of its table, all or nothing.
    store::Status write(int check, const forms::Form& form);
    std::map<QString, store::Row> rowsOf(const Module& module, const forms::Form& form) const;
    store::Status eachModule(const std::function<store::Status(int check)>& act);

    store::Database* database_;
    std::function<QString()> caseKey_;
    const std::vector<Module>& modules_;
    std::map<int, std::unique_ptr<forms::Form>> loaded_;
};

} // namespace exams
