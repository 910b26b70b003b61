#include "report/stored_case_forms.h"

namespace report {

StoredCaseForms::StoredCaseForms(store::Database& db, QString key, Screens screens)
    : db_(db)
    , key_(std::move(key))
    , screens_(std::move(screens))
    , exams_(&db, [k = key_] { return k; }) {}

StoredCaseForms::~StoredCaseForms() = default;

const forms::Form& StoredCaseForms::principal() {
    if (!principal_) {
        principal_ = std::make_unique<forms::Form>(screens_.principal);
        {
            forms::Form::Loading loading(*principal_);
            principal_->setText(QStringLiteral("campo(1)"), key_);
        }
        if (screens_.loadPrincipal)
            screens_.loadPrincipal(db_, *principal_, key_);
    }
    return *principal_;
}

QString StoredCaseForms::freeText(const QString& name) {
    return screens_.freeText ? screens_.freeText(db_, key_, name) : QString();
}

std::vector<store::Question> StoredCaseForms::questions() {
    auto stored = store::loadQuestions(db_, key_);
    return stored ? *stored : std::vector<store::Question>{};
}

} // namespace report
