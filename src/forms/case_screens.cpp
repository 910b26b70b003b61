#include "forms/case_screens.h"

#include <algorithm>

namespace forms {

const QStringList& CaseScreens::closeOrder() {
    static const QStringList order{"AGENDA1", "COLUNA", "COLUNAC", "COTOVELOS",
                                   "JOELHO",  "MAO",    "MENTAIS", "OMBROS",
                                   "OUTRAS",  "PAIR",   "QUADRIL", "MEMOLIVRE"};
    return order;
}

void CaseScreens::add(CaseScreen* screen) {
    if (screen && std::find(screens_.begin(), screens_.end(), screen) == screens_.end())
        screens_.push_back(screen);
}

void CaseScreens::remove(CaseScreen* screen) {
    std::erase(screens_, screen);
}

CaseScreen* CaseScreens::find(const QString& name) const {
    for (CaseScreen* s : screens_)
        if (s->name() == name)
            return s;
    return nullptr;
}

void CaseScreens::closeAll() {
    // Screens unknown to the order close last, in the order they were added.
    std::vector<CaseScreen*> ordered = screens_;
    std::stable_sort(ordered.begin(), ordered.end(), [](CaseScreen* a, CaseScreen* b) {
        auto rank = [](CaseScreen* s) {
            const qsizetype i = closeOrder().indexOf(s->name());
            return i < 0 ? closeOrder().size() : i;
        };
        return rank(a) < rank(b);
    });
    for (CaseScreen* s : ordered)
        if (std::find(screens_.begin(), screens_.end(), s) != screens_.end() && s->isLoaded())
            s->saveAndClose();
}

void CaseScreens::close(const QString& name) {
    if (CaseScreen* s = find(name); s && s->isLoaded())
        s->saveAndClose();
}

} // namespace forms
