#pragma once

#include "forms/case_screens.h"
#include "store/case_questions.h"

#include <QObject>
#include <QPointer>

namespace app {

class MainWindow;
class QuestionsView;

// The questions of the parties on chapters 13 to 15 of the main window: a
// QuestionsView on each page, shown with "Foram apresentados". Once a party
// has stored questions the chapter's free text steps aside (the report then
// prints the questions). As one of the case's screens, its pending changes
// are stored before the case is saved, renamed or left.
class QuestionPages : public QObject, public forms::CaseScreen {
    Q_OBJECT
public:
    explicit QuestionPages(MainWindow& window);
    ~QuestionPages() override;

    QuestionsView* view(store::Party party) const;

    QString name() const override { return QStringLiteral("QUESITOS"); }
    bool isLoaded() const override;
    void saveAndClose() override;

    // "GERAR ESCLARECIMENTOS": the case stored, then the document of the
    // supplementary round, saved where the user chooses.
    void generateClarifications(int round);

private:
    void placeMemo(int chapter);

    MainWindow& window_;
    QPointer<QuestionsView> views_[3];
};

} // namespace app
