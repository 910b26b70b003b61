/*
 * Builds the pages for chapters 13 to 18 of the main window and the rules that show their memos.
 * The three question pages come from one table and one builder. Each has a pair of options stored
 * in one column and a hidden memo stored in another. closingRules wires those pages and the
 * additional-documents page so that choosing the "presented" option shows and focuses the memo,
 * and choosing the other option hides it.
 */
#include "app/chapters/chapters.h"

namespace app::chapters {

using namespace forms;

namespace {

// Chapters 13 to 15: "were the questions presented?" and their text.
struct Questions {
    const char* frame;
    const char* caption;
    const char* notPresented;
    const char* presented;
    const char* field;
    const char* column;
    const char* memoColumn;
};
// Rows 0, 1 and 2 feed the claimant, respondent and judge pages; closingRules walks all of them.
const Questions questions[] = {
    {"Frame13", "QUESITOS DO(A) AUTOR(A)", "Option41", "Option42", "campo(33)", "quesitosa",
     "quesitosamemo"},
    {"Frame14", "QUESITOS DA RECLAMADA", "Option44", "Option43", "campo(34)", "quesitosr",
     "quesitosrmemo"},
    {"Frame15", "QUESITOS DO JUIZ", "Option45", "Option46", "campo(35)", "quesitosj",
     "quesitosjmemo"},
};

// The group name comes from the column, so "quesitosa" becomes "grpquesitosa"; the page and its
// rule both call this to get the same name.
QString groupOf(const Questions& q) {
    return QStringLiteral("grp") + q.column;
}

Control questionsPage(const Questions& q) {
    return page(
        q.frame, q.caption,
        {options(groupOf(q), {},
                 {option(q.notPresented, "Não foram apresentados", "Não foram apresentados."),
                  option(q.presented, "Foram apresentados", "Foram apresentados.")})
             .stores(q.column),
         memo(q.field).height(24).hidden().stores(q.memoColumn).when(chosen(q.presented))});
}

// Shows and focuses `field` while `shownBy` is chosen in `group`.
void showWithOption(Form& form, const QString& group, const QString& shownBy,
                    const QString& field) {
    // The handler sets the memo's visibility from the chosen option, so choosing the other option
    // hides it again; focus moves only when the memo is shown.
    form.on(group, [=](Form& f) {
        const bool shown = f.isChosen(shownBy);
        f.setVisible(field, shown);
        if (shown)
            f.focus(field);
    });
}

} // namespace

Control claimantQuestions() {
    return questionsPage(questions[0]);
}
Control respondentQuestions() {
    return questionsPage(questions[1]);
}
Control judgeQuestions() {
    return questionsPage(questions[2]);
}

Control bibliography() {
    return page("Frame16", "BIBLIOGRAFIA",
                {memo("campo(36)", "Bibliografia:").height(26).stores("bibliografia")});
}

Control additionalDocuments() {
    return page("Frame17", "DOCUMENTOS ADICIONAIS SOLICITADOS PELO PERITO",
                {options("grpDocumentosAdicionais", {},
                         {option("Option48", "Não foram solicitados documentos adicionais",
                                 "Não foram solicitados documentos adicionais."),
                          option("Option47", "Foram solicitados documentos adicionais",
                                 "Foram solicitados documentos adicionais.")})
                     .stores("documentosadi"),
                 memo("campo(37)")
                     .height(24)
                     .hidden()
                     .stores("documentosadimemo")
                     .when(chosen("Option47"))});
}

Control fees() {
    // The same "Sim"/"Não" items are used for both yes/no questions.
    const QStringList yesNo{"Sim", "Não"};
    return page(
        "Frame18", "HONORÁRIOS DO PERITO",
        {fixed("Combo41", "Ato pericial:", {"em consultório", "na empresa Reclamada"})
             .chars(22)
             .stores("atopericial"),
         fixed("Combo42", "Houve vistoria do local de trabalho do(a) requerente?", yesNo)
             .chars(6)
             .stores("houvevistoria"),
         fixed("Combo43", "Foi feita Análise Ergonômica do posto de trabalho?", yesNo)
             .chars(6)
             .stores("houveergonomica"),
         text("campo(38)", "Total de horas trabalhadas:")
             .max(10)
             .chars(10)
             .unit("horas")
             .stores("horastrab"),
         label("lblHonorarios", "O valor dos honorários deve ser preenchido no campo específico "
                                "dentro do Agendamento.")});
}

void closingRules(Form& form) {
    for (const Questions& q : questions)
        showWithOption(form, groupOf(q), q.presented, q.field);
    // The additional-documents page uses the same rule with its own group, its own option and the
    // memo `campo(37)`.
    showWithOption(form, "grpDocumentosAdicionais", "Option47", "campo(37)");
}

} // namespace app::chapters
