#pragma once

#include "store/session.h"
#include "document/document_viewer.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace utilities {

// ROTEIRO, "ROTEIRO DA PERÍCIA": the examination-script document the expert
// prints before each examination and fills in by hand.
//
//   ExamScriptWindow(store::Session& session, QWidget* parent = nullptr)
//
// Loads the script path from the general row of `Geral` when constructed;
// when none is stored, proposes the script that ships with the program
// (see exam_script.h). Show it with exec(). Every closing stores the path;
// a failed store is reported through forms::Dialogs.
class ExamScriptWindow : public QDialog {
    Q_OBJECT
public:
    explicit ExamScriptWindow(store::Session& session, QWidget* parent = nullptr);

    QLineEdit* pathField() const { return path_; }        // `rot`
    QPushButton* chooseButton() const { return choose_; } // `out1`, "..."
    QPushButton* viewButton() const { return view_; }     // `IMPRIMEROTEIRO(0)`

    // "...": the file-open dialog; cancelling changes nothing.
    void chooseScript();
    // "VISUALIZAR": opens the script in the word processor, or says why not.
    void viewScript();
    // What opens an existing document; the user's word processor by default.
    void setDocumentOpener(document::DocumentOpener open) { open_ = std::move(open); }
    store::Status store();

protected:
    void done(int result) override;

private:
    store::Session& session_;
    QLineEdit* path_;
    QPushButton* choose_;
    QPushButton* view_;
    document::DocumentOpener open_;
};

} // namespace utilities
