/*
 * Implements the modal settings dialog. The constructor reads the report font and the expert
 * profile once and offers the font and size as fixed lists. It also wires three practice settings
 * that are written through scheduling's setters as soon as they change. Every close goes through
 * done(), which always stores the font, stores the profile only when it differs from the loaded
 * one, and reports a failure before the dialog closes.
 */
#include "utilities/settings_window.h"

#include "forms/dialogs.h"
#include "forms/placed_window.h"
#include "utilities/expert_profile_widget.h"
#include "scheduling/practice_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QWheelEvent>
#include <QVBoxLayout>

namespace utilities {

namespace {

QComboBox* fixedList(QWidget* parent, const QString& name, const QStringList& items,
                     const QString& current) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    // indexOf gives -1 for a stored value that is not in the list. For example, a stored size of
    // 16 leaves the combo with nothing chosen.
    list->setCurrentIndex(int(items.indexOf(current))); // -1: none chosen
    return list;
}

// A spin box that turns with the wheel only once it has the keyboard focus.
class NumberBox : public QSpinBox {
public:
    NumberBox(QWidget* parent, const QString& name, int least, int most, int value)
        : QSpinBox(parent) {
        setObjectName(name);
        setRange(least, most);
        setValue(value);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // The wheel is passed on only when the box has the focus, so scrolling the dialog does not
    // change a number the pointer happens to cross. Ignoring the event lets the parent scroll
    // instead.
    void wheelEvent(QWheelEvent* event) override {
        if (hasFocus())
            QSpinBox::wheelEvent(event);
        else
            event->ignore();
    }
};

} // namespace

SettingsWindow::SettingsWindow(store::Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session) {
    setObjectName("FormConfig");
    setWindowTitle(QStringLiteral("CONFIGURAÇÕES"));
    setModal(true);
    if (session_.database) {
        // Without a database, loaded_ and loadedProfile_ keep their default-constructed values.
        loaded_ = store::readReportFont(*session_.database);
        loadedProfile_ = store::readExpertProfile(*session_.database);
    }

    fontList_ =
        fixedList(this, "Combo1", {"Arial", "Calibri", "Times New Roman", "Verdana"}, loaded_.name);
    sizeList_ = fixedList(this, "Combo2", {"8", "9", "10", "11", "12", "13", "14"},
                          QString::number(loaded_.size));
    fontList_->setMinimumContentsLength(18);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Fonte utilizada no laudo:"), fontList_);
    form->addRow(QStringLiteral("&Tamanho da fonte:"), sizeList_);
    // The practice's settings are kept as they change.
    auto* deadline = new NumberBox(this, "spinPrazoLaudo", 1, 365, scheduling::reportDeadlineDays());
    // These practice settings are written the moment they change, and closing the dialog does not
    // undo them. Only the font and the profile wait for done().
    connect(deadline, &QSpinBox::valueChanged, this, &scheduling::setReportDeadlineDays);
    form->addRow(QStringLiteral("Prazo padrão do laudo (dias):"), deadline);
    auto* minutes = new NumberBox(this, "spinDuracaoPericia", 5, 600, scheduling::examMinutes());
    connect(minutes, &QSpinBox::valueChanged, this, &scheduling::setExamMinutes);
    form->addRow(QStringLiteral("Duração da perícia (minutos):"), minutes);
    auto* panel = new QCheckBox(QStringLiteral("Mostrar o painel ao iniciar"), this);
    panel->setObjectName("chkMostrarPainel");
    panel->setChecked(scheduling::showPanelAtStart());
    connect(panel, &QCheckBox::toggled, this, &scheduling::setShowPanelAtStart);
    form->addRow(QString(), panel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    profileBox_ = new ExpertProfileBox(loadedProfile_, this);
    layout->addWidget(profileBox_);
    layout->addStretch();
    layout->addWidget(buttons);
    forms::setUpSecondaryWindow(this, parent);
}

// Starts from the loaded font, so a list with nothing chosen keeps its stored value. For example,
// a stored size of 16 with no size chosen stays 16, while the name can still change.
store::ReportFont SettingsWindow::chosenFont() const {
    store::ReportFont font = loaded_;
    if (fontList_->currentIndex() >= 0)
        font.name = fontList_->currentText();
    if (sizeList_->currentIndex() >= 0)
        font.size = sizeList_->currentText().toInt();
    return font;
}

store::Status SettingsWindow::store() {
    if (!session_.database)
        return store::success();
    // The font is written before the profile; if the font write fails, the profile is not
    // attempted.
    if (store::Status s = store::saveReportFont(*session_.database, chosenFont()); !s)
        return s;
    const store::ExpertProfile profile = profileBox_->profile();
    // Comparing with loadedProfile_ skips the profile write when nothing in the box changed.
    if (profile == loadedProfile_)
        return store::success();
    return store::saveExpertProfile(*session_.database, profile);
}

void SettingsWindow::done(int result) {
    if (store::Status s = store(); !s)
        forms::Dialogs::instance().message(
            QStringLiteral("Não foi possível gravar as configurações.\n%1").arg(s.error().message));
    // Storing happens before QDialog::done, so the failure message appears while the dialog still
    // exists. The close goes ahead whatever the status.
    QDialog::done(result);
}

} // namespace utilities
