#pragma once

#include "forms/form.h"

#include <QString>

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
};

} // namespace report
