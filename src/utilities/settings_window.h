#pragma once

#include "store/session.h"
#include "store/expert_profile.h"
#include "store/report_font.h"

#include <QDialog>

class QComboBox;

namespace utilities {

class ExpertProfileBox;

// FormConfig, "CONFIGURAÇÕES": the font and size of the report body, and
// "Perfil do perito" (utilities/expert_profile_widget.h), stored with them.
//
//   SettingsWindow(store::Session& session, QWidget* parent = nullptr)
//
// Loads the settings row of `Geral` when constructed; show it with exec().
// Every closing ("OK", Esc, the close box) stores the choice through
// store::saveReportFont, which creates the general and settings rows on a
// fresh file. A stored font or size outside the lists leaves that list
// unselected and is kept as it was when the window closes. A failed store is
// reported through forms::Dialogs.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SettingsWindow(store::Session& session, QWidget* parent = nullptr);

    QComboBox* fontList() const { return fontList_; } // `Combo1`
    QComboBox* sizeList() const { return sizeList_; } // `Combo2`
    ExpertProfileBox* profileBox() const { return profileBox_; }

    // The font that closing stores.
    store::ReportFont chosenFont() const;
    store::Status store();

protected:
    void done(int result) override;

private:
    store::Session& session_;
    store::ReportFont loaded_;
    QComboBox* fontList_;
    QComboBox* sizeList_;
    ExpertProfileBox* profileBox_ = nullptr;
    store::ExpertProfile loadedProfile_;
};

} // namespace utilities
