#pragma once

#include "forms/case_screens.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <map>
#include <vector>

class QTimer;

namespace app {

class EditJournal;

// Stores every editing window of the open case as the user works: a screen
// is stored 2 s after its last edit and when its window loses the focus,
// through the screen's own store (the write its closing does, one
// transaction). Until then its values are kept in the edit journal, written
// 300 ms after an edit, so that a crash loses nothing. A failed store is told
// once per screen, in the words Ctrl+S uses, and tried again quietly until it
// works.
class Autosave : public QObject {
    Q_OBJECT
public:
    static constexpr int storeDelayMs = 2000;
    static constexpr int journalDelayMs = 300;

    // `screens` gives the case's screens as they stand (the main record and
    // the loaded dependent screens); `journal` may be null (nothing is kept).
    Autosave(std::function<std::vector<forms::CaseScreen*>()> screens, store::Database* database,
             EditJournal* journal, QObject* parent = nullptr);
    ~Autosave() override;

    // How long a store waits after the last edit (storeDelayMs unless told).
    void setStoreDelay(int ms);

    // The user changed the screen `name`: its store waits 2 s more.
    void edited(const QString& name);
    // The screen `name` was stored by other means (closing, Ctrl+S, a chapter change).
    void stored(const QString& name);
    // Stores the screen now when it holds edits (the timer's work). False
    // when its store failed.
    bool store(const QString& name);
    // Stores every screen holding edits, without telling failures (a signal
    // or a logout: nobody may be there to answer). False when one failed;
    // the journal then keeps its values.
    bool storeAllQuietly();
    // Whether any screen holds edits not yet stored.
    bool anyModified() const;
    // The journal now: the values of every screen holding edits, and those
    // it held of a screen that let them go unstored (a store failed as its
    // window closed); emptied when there are none.
    void writeJournal();
    // A clean end: the journal file goes when every value it holds is in the
    // database, and stays (for the next start) when one is not.
    void finish();

    // After a store: whether every screen is stored now (for "Salvo às").
    std::function<void(bool allStored)> onStored;
    // After an edit or a store (the unsaved marker).
    std::function<void()> onChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    forms::CaseScreen* find(const QString& name) const;
    QTimer* timerFor(const QString& name);

    std::function<std::vector<forms::CaseScreen*>()> screens_;
    store::Database* database_;
    EditJournal* journal_;
    std::map<QString, QTimer*> timers_;
    QTimer* journalTimer_;
    QSet<QString> told_;    // failures told; quiet until a store works again
    QSet<QString> failing_; // screens whose last store failed
    QSet<QString> storedSinceJournal_;
    bool storing_ = false;
    int storeDelay_ = storeDelayMs;
};

} // namespace app
