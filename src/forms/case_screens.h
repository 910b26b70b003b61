#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace forms {

// A window that holds data of the open case and stores it itself when it
// closes: the scheduling screen, the examination screens, the free-text
// editor. The main window closes them before it stores the main record.
class CaseScreen {
public:
    virtual ~CaseScreen() = default;
    virtual QString name() const = 0; // "AGENDA1", "OMBROS", "MEMOLIVRE", ...
    virtual bool isLoaded() const = 0;
    virtual void saveAndClose() = 0;
};

// The dependent screens of the main window, closed in a fixed order.
// Screens are not owned: one removes itself when it is destroyed.
class CaseScreens {
public:
    static const QStringList& closeOrder();

    void add(CaseScreen* screen);
    void remove(CaseScreen* screen);
    CaseScreen* find(const QString& name) const;

    // Closes every loaded screen in the close order, each storing its data.
    void closeAll();
    // Closes one screen when it is loaded.
    void close(const QString& name);

private:
    std::vector<CaseScreen*> screens_;
};

} // namespace forms
