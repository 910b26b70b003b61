/*
 * Describes the PRINCIPAL screen as data: a chapter selector page, a scheduling page, the chapter
 * pages from the chapters module, and the rules that react to edits. The selector's options come
 * from chapterOptions, and each option names the frame it reveals. The navigation rule hides every
 * frame in chapterFrames and then shows the chosen one. principalScreen builds the screen once as
 * a function-local static and registers the navigation rule before the chapter rules.
 */
#include "app/principal_screen.h"

#include "app/chapters/chapters.h"

namespace app {

using namespace forms;

// Eighteen options reach eighteen frames. chapterFrames also lists Frame43, but no option here
// names it, so the selector only ever hides it.
const Chapter chapterOptions[18] = {
    {"Option1", "1. Preliminares", "Frame2"},
    {"Option2", "2. Identificação do Periciando", "Frame3"},
    {"Option3", "3. Participantes da Perícia", "Frame4"},
    {"Option4", "4. Estudo Profissiográfico", "Frame5"},
    {"Option10", "5. Situação Previdenciária", "Frame6"},
    {"Option12", "6. Histórico da Moléstia Atual", "Frame7"},
    {"Option27", "7. Exame Físico Geral", "Frame12"},
    {"Option29", "8. Exame Físico Especial", "Frame44"},
    {"Option28", "9. Histórico Ocupacional e Atestados", "Frame20"},
    {"Option34", "10. Vistoria do Local de Trabalho", "Frame38"},
    {"Option33", "11. Entendimento Científico e Nexo Causal", "Frame19"},
    {"Option32", "12. Conclusão", "Frame42"},
    {"Option31", "13. Quesitos do(a) Autor(a)", "Frame13"},
    {"Option30", "14. Quesitos da Reclamada", "Frame14"},
    {"Option35", "15. Quesitos do Juiz", "Frame15"},
    {"Option39", "16. Bibliografia", "Frame16"},
    {"Option38", "17. Documentos Adicionais", "Frame17"},
    {"Option37", "18. Honorários do Perito", "Frame18"},
};

// Built on the first call and kept for the program's life; every caller gets the same list.
const QStringList& chapterFrames() {
    static const QStringList frames{"Frame2",  "Frame3",  "Frame4",  "Frame5",  "Frame6",
                                    "Frame7",  "Frame12", "Frame13", "Frame14", "Frame15",
                                    "Frame16", "Frame17", "Frame18", "Frame19", "Frame20",
                                    "Frame38", "Frame42", "Frame43", "Frame44"};
    return frames;
}

namespace {

Control selector() {
    std::vector<Control> opts;
    for (const Chapter& c : chapterOptions)
        opts.push_back(option(c.option, c.caption));
    return page("Frame1", "PARTES DO LAUDO PERICIAL", {options("grpCapitulo", {}, std::move(opts))})
        .hidden();
}

Control scheduling() {
    return page("Frame55", "AGENDAMENTO", {button("Command5", "Agendamento da perícia")}).hidden();
}

void navigationRules(Form& form) {
    // Hiding all chapter frames before showing the chosen one leaves one chapter visible. If
    // several options read as chosen, the last one in the table is the one that stays shown.
    form.on("grpCapitulo", [](Form& f) {
        for (const Chapter& c : chapterOptions)
            if (f.isChosen(c.option)) {
                f.hide(chapterFrames());
                f.show({c.frame});
            }
        // Chapters made of sub-pages open on the first one, not on an empty page.
        const std::pair<const char*, const char*> firstSubPages[] = {
            {"Option12", "Option22"}, {"Option28", "Option49"}, {"Option34", "Option65"}};
        // A sub-page is chosen only when its chapter is chosen, its first option is visible and
        // its group has no choice, so a sub-page the user already picked is kept. For example,
        // choosing Option12 while Option22's group is empty chooses Option22.
        for (const auto& [chapter, first] : firstSubPages)
            if (f.isChosen(chapter) && f.isVisible(first) &&
                f.chosen(f.screen().at(first).parent).isEmpty())
                f.choose(first);
        // The case key in campo(1) is copied into campo(10) each time chapter 3 is chosen.
        if (f.isChosen("Option3"))
            f.setText("campo(10)", f.text("campo(1)"));
        if (f.isChosen("Option39"))
            f.focus("campo(36)");
    });
}

std::vector<Control> pages() {
    using namespace chapters;
    std::vector<Control> all{selector(),           scheduling(),          preliminaries(),
                             identification(),     participants(),        professiographic(),
                             socialSecurity(),     presentIllness(),      generalExamination(),
                             specialExamination(), occupationalHistory(), workplace(),
                             scientificBasis(),    conclusion(),          conclusionSecond(),
                             claimantQuestions(),  respondentQuestions(), judgeQuestions(),
                             bibliography(),       additionalDocuments(), fees()};
    // The chapter pages are forced hidden here. Frame1 and Frame55 are already hidden by their own
    // builders, so every page starts hidden.
    for (Control& c : all)
        if (c.name != "Frame1" && c.name != "Frame55")
            c.hidden();
    return all;
}

} // namespace

const Screen& principalScreen() {
    static const Screen screen("PRINCIPAL", pages(), [](Form& form) {
        using namespace chapters;
        navigationRules(form);
        preliminaryRules(form);
        presentIllnessRules(form);
        examinationRules(form);
        occupationalHistoryRules(form);
        workplaceRules(form);
        conclusionRules(form);
        closingRules(form);
    });
    return screen;
}

} // namespace app
