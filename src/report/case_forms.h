#pragma once

#include "forms/form.h"
#include "store/case_questions.h"

#include <QString>

#include <functional>

namespace exams {
class ExamForms;
}

namespace report {

// The screens of the open case as the report reads them: the main window,
// the scheduling screen, the free-text editor and the examination screens.
// A screen that is not loaded when first asked for is loaded from the
// stored case without being shown, and stays loaded.
class CaseForms {
public:
    virtual ~CaseForms() = default;

    virtual const forms::Form& principal() = 0;  // PRINCIPAL
    virtual const forms::Form& scheduling() = 0; // AGENDA1
    // The free-text editor's texts: "ATIVIDADES" or "REFERIU".
    virtual QString freeText(const QString& name) = 0;
    virtual exams::ExamForms& examinations() = 0;
    // The case's questions of the parties, every party and round (`Quesitos`).
    virtual std::vector<store::Question> questions() { return {}; }
};

// CaseForms over functions, for the window that owns the screens: each
// function returns the screen's Form, loading it hidden when it is not
// loaded yet (and keeping it loaded).
//
//   report::CaseFormsFrom forms{
//       [&]() -> const forms::Form& { return mainWindow.form(); },
//       [&]() -> const forms::Form& { return schedulingFormLoadedIfNeeded(); },
//       [&](const QString& name) { return freeTextOfEditorOrStored(name); },
//       examForms};
class CaseFormsFrom : public CaseForms {
public:
    using FormSource = std::function<const forms::Form&()>;
    using TextSource = std::function<QString(const QString& name)>;

    CaseFormsFrom(FormSource principal, FormSource scheduling, TextSource freeText,
                  exams::ExamForms& examinations)
        : principal_(std::move(principal))
        , scheduling_(std::move(scheduling))
        , freeText_(std::move(freeText))
        , examinations_(examinations) {}

    const forms::Form& principal() override { return principal_(); }
    const forms::Form& scheduling() override { return scheduling_(); }
    QString freeText(const QString& name) override {
        return freeText_ ? freeText_(name) : QString();
    }
    exams::ExamForms& examinations() override { return examinations_; }
    using QuestionSource = std::function<std::vector<store::Question>()>;
    void setQuestions(QuestionSource questions) { questions_ = std::move(questions); }
    std::vector<store::Question> questions() override {
        return questions_ ? questions_() : std::vector<store::Question>{};
    }

private:
    QuestionSource questions_;
    FormSource principal_, scheduling_;
    TextSource freeText_;
    exams::ExamForms& examinations_;
};

} // namespace report
