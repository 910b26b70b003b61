/*
 * Collects the texts the program itself writes into a case. List items and non-empty initial
 * values from the main, scheduling and examination screens go into a set built once on first use.
 * That set is passed to forms::mendedStoredText as the test for which stored texts are the
 * program's own.
 */
#include "app/program_texts.h"

#include "app/principal_screen.h"
#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"
#include "forms/text_mends.h"
#include "scheduling/scheduling_screen.h"

namespace app {

std::vector<const forms::Screen*> caseScreens() {
    std::vector<const forms::Screen*> screens{&principalScreen(), &scheduling::schedulingScreen()};
    // Exam modules without an examScreen function are skipped.
    for (const exams::Module& m : exams::modules())
        if (m.examScreen)
            screens.push_back(m.examScreen()->screen.get());
    return screens;
}

const QSet<QString>& programFixedTexts() {
    static const QSet<QString> texts = [] {
        QSet<QString> out;
        for (const forms::Screen* screen : caseScreens())
            for (const forms::Control& c : screen->controls()) {
                for (const QString& item : c.items)
                    out.insert(item);
                if (!c.initial.isEmpty())
                    out.insert(c.initial);
            }
        return out;
    }();
    return texts;
}

QString mendedCaseText(const QString& stored) {
    return forms::mendedStoredText(
        stored, [](const QString& t) { return programFixedTexts().contains(t); });
}

} // namespace app
