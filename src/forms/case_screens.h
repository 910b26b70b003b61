#pragma once

#include "store/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace forms {

// What storing a screen writes: `values` into the row `key` of `table`.
struct PendingRow {
    QString table;
    QString key;
    store::Row values;
};

// A window that holds data of the open case and stores it itself when it
// closes: the scheduling screen, the examination screens, the free-text
// editor. The main window closes them before it stores the main record.
class CaseScreen {
public:
    virtual ~CaseScreen() = default;
    virtual QString name() const = 0; // "AGENDA1", "OMBROS", "MEMOLIVRE", ...
    virtual bool isLoaded() const = 0;
    virtual void saveAndClose() = 0;

    // Saving as the user works (app/autosave.h): whether the screen holds
    // edits not yet stored; storing them now, the window staying up, through
    // the write its closing does (one transaction); the rows that write
    // would put in the file; the screen's name for the user and the message
    // telling that its store failed.
    virtual bool isModified() const { return false; }
    virtual store::Status store() { return store::success(); }
    virtual std::vector<PendingRow> pendingRows() const { return {}; }
    virtual QString caption() const { return name(); }
    virtual QString failureMessage(const QString& reason) const {
        return QStringLiteral("Não foi possível gravar os dados da tela %1.\n%2")
            .arg(caption(), reason);
    }
};

// The dependent screens of the main window, closed in a fixed order.
// Screens are not owned: one removes itself when it is destroyed.
class CaseScreens {
public:
    static const QStringList& closeOrder();

    void add(CaseScreen* screen);
    void remove(CaseScreen* screen);
    CaseScreen* find(const QString& name) const;
    const std::vector<CaseScreen*>& screens() const { return screens_; }

    // Closes every loaded screen in the close order, each storing its data.
    void closeAll();
    // Closes one screen when it is loaded.
    void close(const QString& name);

private:
    std::vector<CaseScreen*> screens_;
};

} // namespace forms
