#pragma once

#include "app/case_record.h"
#include "app/session.h"
#include "forms/case_screens.h"
#include "forms/form.h"
#include "utilities/free_texts.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QTimer;

namespace forms {
class FormView;
}
namespace utilities {
class FreeTextEditorWindow;
}

namespace app {

class Autosave;
class CaseStatusWidget;
class EditJournal;
class QuestionPages;

// The main window PRINCIPAL, hub of the program: the top buttons, the
// chapter selector, the scheduling frame and the nineteen chapter frames of
// the open case. At most one case is open; its key is the text of `campo(1)`.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    forms::Form& form() { return *form_; }
    forms::FormView& view() { return *view_; }
    Session& session() { return session_; }
    // The screens closed (each storing itself) before the case is stored.
    forms::CaseScreens& caseScreens() { return caseScreens_; }

    QString caseKey() const;
    bool isCaseOpen() const; // the chapter selector is shown

    // "NOVA PERÍCIA": asks the name, creates the five rows, leaves the open
    // case and shows the new one on chapter 1.
    void newCase();
    // Opens the case `key` (the case list calls this). False when nothing
    // was opened: no name given, or `key` is already the open case.
    bool openCase(const QString& key);
    // Stores the main record of the open case; a failure is told to the user.
    bool saveCase();
    // Closes the dependent screens, stores the case (unless skipSaveOnClose)
    // and brings the window back to a fresh one with no case open.
    void leaveCase();
    // Stores the case when it has unsaved edits: what the save timer does
    // 2 s after the last edit (a failure is told once).
    void autosave();
    // Every editing window of the case, stored as the user works.
    Autosave& saving() { return *saving_; }
    // A signal or a logout: stores every window now, telling nobody; what
    // could not be stored stays in the edit journal for the next start.
    void storeForExit();

    // Actions that later windows provide. Unset, the button says it is not
    // available yet.
    struct Hooks {
        std::function<void()> caseList;                     // "LISTA DE PERÍCIAS"
        std::function<void()> generateReport;               // "GERAR LAUDO"
        std::function<void()> scheduling;                   // the scheduling button of Frame55
        std::function<void(const QString& screen)> examine; // "EXAMINAR": MAO, OMBROS, ...
        // The open case's process number as its loaded scheduling screen shows
        // it; nothing when that screen is not loaded.
        std::function<std::optional<QString>()> processNumber;
        // Ctrl+S: stores the other loaded screens of the case, which stay up;
        // false when one could not be stored (the user was told).
        std::function<bool()> saveScreens;
        std::function<void()> review;              // "REVISAR"
        std::function<QStringList()> shownScreens; // dependent screens whose windows are up
        std::function<void()> embedPhotos;         // "Incorporar fotos ao caso"
    };
    Hooks& hooks() { return hooks_; }

    // The loaded free-text editor of the open case, or null.
    utilities::FreeTextEditorWindow* freeTextEditor() const;

    QPushButton* topButton(const QString& name) const;

    // Ctrl+S: stores the open case now (pending edits checked first).
    void saveNow();
    // The title, "Salvo às hh:mm" and the unsaved-edits marker.
    CaseStatusWidget& caseStatus() { return *caseStatus_; }
    void refreshTitle();
    // The open case's process number: the scheduling screen's, else as stored.
    QString processNumber() const;

    // The open case was renamed and its screens are back under the new key.
    void caseRenamed();

    static const QString notAvailableMessage;

signals:
    // A case was opened or created, left, or renamed: the windows that show
    // the open case follow it.
    void caseChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildTopButtons();
    void buildDatabaseMenu();
    void connectButtons();
    void showCase(const QString& key, bool load);
    void openFreeTextEditor(utilities::FreeText which);
    void runHook(const std::function<void()>& hook);

    Session& session_;
    std::unique_ptr<forms::Form> form_;
    AutocompleteLists autocompleteLists_; // the main form's lists of stored values
    forms::FormView* view_ = nullptr;
    forms::CaseScreens caseScreens_;
    Hooks hooks_;
    CaseStatusWidget* caseStatus_ = nullptr;
    class FreeTextScreen;
    std::unique_ptr<FreeTextScreen> freeText_;
    class MainRecordScreen;
    std::unique_ptr<MainRecordScreen> mainRecord_;
    std::unique_ptr<EditJournal> journal_; // null without a database that can be written
    Autosave* saving_ = nullptr;
    store::Status storeMainRecord();
    std::unique_ptr<QuestionPages> questionPages_; // the questions of chapters 13 to 15
};

} // namespace app
