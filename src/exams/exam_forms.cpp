#include "exams/exam_forms.h"

#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"
#include "forms/record.h"

namespace exams {

namespace {

// The case tables a module reads and writes: its own first.
QStringList tablesOf(const Module& module) {
    QStringList tables{module.table};
    for (const auto& [column, table] : module.examScreen()->otherTables)
        if (!tables.contains(table))
            tables << table;
    return tables;
}

} // namespace

ExamForms::ExamForms(store::Database* database, std::function<QString()> caseKey)
    : ExamForms(database, std::move(caseKey), modules()) {}

ExamForms::ExamForms(store::Database* database, std::function<QString()> caseKey,
                     const std::vector<Module>& modules)
    : database_(database)
    , caseKey_(std::move(caseKey))
    , modules_(modules) {}

const Module* ExamForms::module(int check) const {
    for (const Module& m : modules_)
        if (m.check == check)
            return &m;
    return nullptr;
}

ExamForms::~ExamForms() = default;

forms::Form* ExamForms::formFor(int check) {
    if (auto it = loaded_.find(check); it != loaded_.end())
        return it->second.get();
    const Module* module = this->module(check);
    if (!module || !module->examScreen)
        return nullptr;
    auto form = std::make_unique<forms::Form>(*module->examScreen()->screen);
    {
        // Opening shows the first part with every test unanswered; then the
        // stored row, set as the expert's own choices so the rules follow.
        forms::Form::Loading loading(*form);
        form->choose(names::partOption(1));
    }
    const QString key = caseKey_ ? caseKey_() : QString();
    if (database_ && !key.isEmpty()) {
        // The module's rows as one; a case without them (or an unreadable
        // one) opens an empty screen.
        store::Row merged;
        for (const QString& table : tablesOf(*module)) {
            auto row = database_->seek(table, key);
            if (row.ok() && row->has_value())
                for (auto it = (*row)->cbegin(); it != (*row)->cend(); ++it)
                    merged.insert(it.key(), it.value());
        }
        if (!merged.isEmpty())
            forms::loadRecord(*form, merged);
    }
    form->setModified(false);
    forms::Form* result = form.get();
    loaded_.emplace(check, std::move(form));
    if (onLoaded)
        onLoaded(check, *result);
    return result;
}

forms::Form* ExamForms::formFor(const QString& screen) {
    for (const Module& m : modules_)
        if (m.screen == screen)
            return formFor(m.check);
    return nullptr;
}

bool ExamForms::isLoaded(int check) const {
    return loaded_.contains(check);
}

store::Status ExamForms::unload(int check) {
    auto it = loaded_.find(check);
    if (it == loaded_.end())
        return store::success();
    if (onUnloading)
        onUnloading(check);
    std::unique_ptr<forms::Form> form = std::move(it->second);
    loaded_.erase(it);
    return write(check, *form);
}

store::Status ExamForms::store(int check) {
    auto it = loaded_.find(check);
    if (it == loaded_.end())
        return store::success();
    store::Status written = write(check, *it->second);
    if (written.ok())
        it->second->setModified(false);
    return written;
}

// Every module is attempted; the first failure is the one reported.
store::Status ExamForms::eachModule(const std::function<store::Status(int check)>& act) {
    store::Status first = store::success();
    for (const Module& m : modules_) {
        store::Status s = act(m.check);
        if (!s.ok() && first.ok())
            first = s;
    }
    return first;
}

store::Status ExamForms::storeAll() {
    return eachModule([this](int check) { return store(check); });
}

store::Status ExamForms::write(int check, const forms::Form& form) {
    const Module* module = this->module(check);
    const QString key = caseKey_ ? caseKey_() : QString();
    if (!database_ || key.isEmpty() || !module)
        return store::success();
    // Each column to the row of its table, all or nothing.
    const std::map<QString, store::Row> rows = rowsOf(*module, form);
    // A case lacking one of the module's rows still keeps what belongs to
    // the others; the missing row is reported all the same.
    store::Status missing = store::success();
    store::Status written = database_->transaction([&]() -> store::Status {
        for (const auto& [table, values] : rows) {
            store::Status s = database_->update(table, key, values);
            if (!s.ok() && s.error().code == store::Error::Code::NotFound) {
                if (missing.ok())
                    missing = s;
                continue;
            }
            if (!s.ok())
                return s;
        }
        return store::success();
    });
    if (written.ok() && onStored)
        onStored(check);
    return written.ok() ? missing : written;
}

std::map<QString, store::Row> ExamForms::rowsOf(const Module& module,
                                                const forms::Form& form) const {
    const ExamScreen& exam = *module.examScreen();
    std::map<QString, store::Row> rows;
    const store::Row row = forms::saveRecord(form);
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        rows[exam.tableOf(it.key(), module.table)].insert(it.key(), it.value());
    return rows;
}

std::map<QString, store::Row> ExamForms::rows(int check) const {
    const auto it = loaded_.find(check);
    const Module* module = this->module(check);
    if (it == loaded_.end() || !module)
        return {};
    return rowsOf(*module, *it->second);
}

store::Status ExamForms::closeAll() {
    return eachModule([this](int check) { return unload(check); });
}

} // namespace exams
