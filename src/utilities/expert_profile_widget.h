#pragma once

#include "store/expert_profile.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;

namespace utilities {

// "Perfil do perito" in "CONFIGURAÇÕES": the expert's name, CRM (number and
// state, printed "CRM-SP 123.456"), specialty, office address, city and
// state, phone and e-mail.
class ExpertProfileBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ExpertProfileBox(const store::ExpertProfile& profile, QWidget* parent = nullptr);

    store::ExpertProfile profile() const;

private:
    QLineEdit* line(const QString& name, const QString& text, const QString& placeholder = {});
    QComboBox* stateList(const QString& name, const QString& state);

    QLineEdit *name_, *crmNumber_, *specialty_, *address_, *city_, *phone_, *email_;
    QComboBox *crmState_, *state_;
};

} // namespace utilities
