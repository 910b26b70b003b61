#pragma once

#include "exams/exam_forms.h"
#include "report/case_forms.h"
#include "store/database.h"

#include <functional>
#include <memory>

namespace report {

// The screens of a case loaded from its stored rows, for a report written
// with no window open (the command line). Each is loaded on first read and
// kept while this object lives.
class StoredCaseForms : public CaseForms {
public:
    // Fills the main window's Form from the stored case `key`.
    using Loader = std::function<void(store::Database&, forms::Form&, const QString& key)>;
    // The scheduling screen of the case, loaded on its first call and kept.
    using FormSource = std::function<const forms::Form&()>;
    // The free-text editor's text `name` ("ATIVIDADES", "REFERIU") of the case.
    using FreeTextReader =
        std::function<QString(store::Database&, const QString& key, const QString& name)>;

    struct Screens {
        const forms::Screen& principal;
        Loader loadPrincipal;
        FormSource scheduling;
        FreeTextReader freeText;
    };

    StoredCaseForms(store::Database& db, QString key, Screens screens);
    ~StoredCaseForms() override;

    const forms::Form& principal() override;
    const forms::Form& scheduling() override { return screens_.scheduling(); }
    QString freeText(const QString& name) override;
    exams::ExamForms& examinations() override { return exams_; }
    std::vector<store::Question> questions() override;

private:
    store::Database& db_;
    QString key_;
    Screens screens_;
    std::unique_ptr<forms::Form> principal_;
    exams::ExamForms exams_;
};

} // namespace report
