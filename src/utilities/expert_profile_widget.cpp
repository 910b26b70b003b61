/*
 * A group box with one line edit or state list per field of an ExpertProfile, each filled from the
 * profile it is built with and named by object name. profile() reads the widgets back into a new
 * ExpertProfile and never writes to the store itself. Its brace list follows the field order of
 * store::ExpertProfile, so the two must change together. The CRM and city rows pair a line edit
 * with a state list.
 */
#include "utilities/expert_profile_widget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace utilities {

namespace {
// The leading empty entry lets an unset state be shown and read back as empty text.
const QStringList states{"",   "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                         "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ",
                         "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
} // namespace

ExpertProfileBox::ExpertProfileBox(const store::ExpertProfile& p, QWidget* parent)
    : QGroupBox(QStringLiteral("Perfil do perito"), parent) {
    setObjectName("PerfilPerito");
    // The placeholder only shows while the field is empty; it is never returned by profile().
    name_ = line("peritonome", p.name, QStringLiteral("Dr(a). Nome Sobrenome"));
    crmNumber_ = line("peritocrm", p.crmNumber, QStringLiteral("123.456"));
    crmState_ = stateList("peritocrmuf", p.crmState);
    specialty_ = line("peritoespecialidade", p.specialty);
    address_ = line("peritoendereco", p.address);
    city_ = line("peritocidade", p.city);
    state_ = stateList("peritouf", p.state);
    phone_ = line("peritotelefone", p.phone);
    email_ = line("peritoemail", p.email);

    auto* crmRow = new QHBoxLayout;
    crmRow->addWidget(crmNumber_, 1);
    crmRow->addWidget(new QLabel(QStringLiteral("UF:"), this));
    crmRow->addWidget(crmState_);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(city_, 1);
    cityRow->addWidget(new QLabel(QStringLiteral("UF:"), this));
    cityRow->addWidget(state_);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Nome:"), name_);
    form->addRow(QStringLiteral("&CRM (número):"), crmRow);
    auto* hint = new QLabel(QStringLiteral("Só o número: o laudo e as cartas imprimem "
                                           "\"CRM-SP 123.456\"."),
                            this);
    hint->setWordWrap(true);
    hint->setEnabled(false);
    form->addRow(QString(), hint);
    form->addRow(QStringLiteral("&Especialidade:"), specialty_);
    form->addRow(QStringLiteral("Endereço do &consultório:"), address_);
    form->addRow(QStringLiteral("Ci&dade:"), cityRow);
    form->addRow(QStringLiteral("&Telefone:"), phone_);
    form->addRow(QStringLiteral("E-&mail:"), email_);
}

QLineEdit* ExpertProfileBox::line(const QString& name, const QString& text,
                                  const QString& placeholder) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    e->setPlaceholderText(placeholder);
    // The minimum width is 24 widths of 'M' in the field's own font, so it follows the font size.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    return e;
}

QComboBox* ExpertProfileBox::stateList(const QString& name, const QString& state) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->addItems(states);
    // A state typed into an older file outside the list is kept.
    if (!states.contains(state.toUpper()))
        list->addItem(state);
    // A listed state is selected upper-cased, so "sp" is read back as "SP". An unlisted one,
    // appended after the list, is selected as typed.
    list->setCurrentText(states.contains(state.toUpper()) ? state.toUpper() : state);
    return list;
}

store::ExpertProfile ExpertProfileBox::profile() const {
    // The order here must be the field order of store::ExpertProfile: name, CRM number, CRM state,
    // specialty, address, city, state, phone, e-mail.
    return {name_->text(),      crmNumber_->text(), crmState_->currentText(),
            specialty_->text(), address_->text(),   city_->text(),
            state_->currentText(), phone_->text(),  email_->text()};
}

} // namespace utilities
