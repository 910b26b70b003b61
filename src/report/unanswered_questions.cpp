// What counts as unanswered before a report is written: one table, each row a
// question whose empty answer the report would print as an empty place (or,
// for the ergonomic questions, as an affirmative phrase). A row applies only
// when the report writes its sentence at all.
#include "report/unanswered_questions.h"

#include "forms/control.h"
#include "report/question_answers.h"

#include <algorithm>

namespace report {

namespace {

enum class Screen { Main, Scheduling };
enum class Prints { Empty, Affirmative };
using Applies = bool (*)(const forms::Form& main);

bool always(const forms::Form&) {
    return true;
}
bool ergonomicAsked(const forms::Form& f) {
    return f.text("Combo5") == QLatin1String("Sim");
}
bool gymnasticsDone(const forms::Form& f) {
    return f.text("Combo11") == QLatin1String("Sim");
}
bool working(const forms::Form& f) {
    return f.text("Combo13") == QLatin1String("Sim");
}
bool buildingDescribed(const forms::Form& f) {
    return f.isChosen("Option62");
}
bool ntepApplied(const forms::Form& f) {
    return f.isChosen("Option74");
}
bool conclusionComplemented(const forms::Form& f) {
    return f.isChosen("Option74") && f.isChosen("Option77");
}

struct Rule {
    int chapter;
    Screen screen;
    const char* control;  // a field, or an option group ("nothing chosen")
    const char* question; // null: the field's own caption
    Applies applies = always;
    Prints prints = Prints::Empty;
};

constexpr Screen M = Screen::Main;
constexpr Screen S = Screen::Scheduling;

const Rule rules[] = {
    // 1. Preliminares: the opening sentence and the objective.
    {1, S, "Text155", "Data da perícia"},
    {1, S, "Text1(28)", "Hora da perícia"},
    {1, S, "Combo3", "Nome da vara do trabalho"},
    {1, S, "Text1(0)", "Número do processo"},
    {1, S, "Combo8", "Reclamada"},
    {1, M, "grpDecorrente", "Reclamação Trabalhista decorrente de"},
    // 2. Identificação: one sentence with every item.
    {2, M, "Combo2(0)", "Nacionalidade"},
    {2, M, "campo(2)", "Data de nascimento"},
    {2, M, "Combo2(3)", "Naturalidade"},
    {2, M, "Combo2(1)", "Estado civil"},
    {2, M, "campo(3)", "RG"},
    {2, M, "campo(4)", "CPF"},
    {2, M, "campo(5)", "CTPS"},
    {2, M, "campo(6)", "Série da CTPS"},
    {2, M, "campo(7)", "Endereço"},
    {3, M, "campo(8)", "Perito"},
    {3, M, "campo(9)", "CRM"},
    {4, M, "campo(113)", "Estudo profissiográfico"},
    {5, M, "campo(11)", "Situação previdenciária"},
    // 6. Histórico da moléstia atual.
    {6, M, "campo(12)", "Data de admissão"},
    {6, M, "campo(116)", "Função"},
    {6, M, "Combo3(0)", "Data de demissão"},
    {6, M, "Combo3(1)", nullptr, ergonomicAsked, Prints::Affirmative},
    {6, M, "Combo3(2)", nullptr, ergonomicAsked, Prints::Affirmative},
    {6, M, "Combo3(3)", nullptr, ergonomicAsked, Prints::Affirmative},
    {6, M, "Combo3(4)", nullptr, ergonomicAsked, Prints::Affirmative},
    {6, M, "Combo3(5)", nullptr, ergonomicAsked, Prints::Affirmative},
    {6, M, "campo(14)", "Ginástica laboral: minutos", gymnasticsDone},
    {6, M, "campo(15)", "Ginástica laboral: vezes por jornada", gymnasticsDone},
    {6, M, "Combo12", "Ginástica laboral: período", gymnasticsDone},
    {6, M, "campo(19)", "Empresa em que trabalha atualmente", working},
    {6, M, "campo(20)", "Função atual", working},
    {6, M, "campo(21)", "Trabalha na empresa atual desde", working},
    // 7. Exame físico geral: the lists run into four sentences.
    {7, M, "Combo19(0)", "Sexo"},
    {7, M, "Combo19(23)", "Lateralidade"},
    {7, M, "Combo19(1)", "Cor da pele"},
    {7, M, "Combo19(2)", "Cor dos olhos"},
    {7, M, "Combo19(3)", "Cor dos cabelos"},
    {7, M, "campo(114)", "Estatura"},
    {7, M, "campo(115)", "Peso"},
    {7, M, "Combo19(4)", "Deu entrada"},
    {7, M, "Combo19(5)", "Deu entrada: auxílio de aparelhos"},
    {7, M, "Combo19(6)", "Estado físico"},
    {7, M, "Combo19(7)", "Estado de nutrição"},
    {7, M, "Combo19(8)", nullptr},
    {7, M, "Combo19(9)", "Lucidez"},
    {7, M, "Combo19(10)", nullptr},
    {7, M, "Combo19(11)", nullptr},
    {7, M, "Combo19(12)", nullptr},
    {7, M, "Combo19(13)", nullptr},
    {7, M, "Combo19(14)", nullptr},
    {7, M, "Combo19(15)", nullptr},
    {7, M, "Combo19(16)", "Pressão arterial (normotenso, hipertenso, hipotenso)"},
    {7, M, "Combo19(17)", "Frequência cardíaca (normocárdico, taquicárdico, bradicárdico)"},
    {7, M, "Combo19(18)", "Respiração (eupnêico, dispnéico, taquipnêico)"},
    {7, M, "Combo19(19)", "Mucosas: coradas ou descoradas"},
    {7, M, "Combo19(20)", "Mucosas: hidratadas ou desidratadas"},
    {7, M, "Combo19(21)", "Mucosas: acianóticas ou cianóticas"},
    {7, M, "Combo19(22)", "Mucosas: anictéricas ou ictéricas"},
    {8, M, "Combo25", "Proporcionalidade entre tronco e membros"},
    {8, M, "Combo26", "Perfil muscular"},
    // 9. Histórico ocupacional e atestados.
    {9, M, "campo(47)", "ASOs (Atestados de Saúde Ocupacional)"},
    {9, M, "Combo44", "Prontuários médicos ocupacionais"},
    {9, M, "Combo45", nullptr},
    {9, M, "Combo46", "Quadro de riscos: função"},
    {9, M, "Combo47", "Quadro de riscos: tipo de risco"},
    {9, M, "campo(50)", "Quadro de riscos: fonte geradora"},
    {9, M, "campo(51)", "Quadro de riscos: agente agressor"},
    {9, M, "Combo48", "Quadro de riscos: EPIs"},
    {9, M, "campo(52)", "Treinamentos propostos"},
    {9, M, "Combo49", nullptr},
    {9, M, "Combo52", "Quadro de funções: função"},
    {9, M, "Combo51", "Quadro de funções: risco ocupacional"},
    {9, M, "campo(55)", "Quadro de funções: exames realizados"},
    {9, M, "campo(54)", "Ações primárias de saúde"},
    {9, M, "Combo50", nullptr},
    {9, M, "Combo53", nullptr},
    {9, M, "Combo54", nullptr},
    {9, M, "Combo55", nullptr},
    {9, M, "Combo56", nullptr},
    {9, M, "Combo57", "CATs (Comunicação de Acidentes de Trabalho)"},
    {9, M, "Combo58", "Tratamentos cirúrgicos realizados"},
    // 10. Local de trabalho.
    {10, M, "Combo59(0)", "Vistoria"},
    {10, M, "Combo59(1)", "Finalidade principal da empresa"},
    {10, M, "Combo59(2)", "Galpão", buildingDescribed},
    {10, M, "Combo59(3)", "Porte", buildingDescribed},
    {10, M, "campo(63)", "Metragem aproximada", buildingDescribed},
    {10, M, "campo(64)", "Pé direito", buildingDescribed},
    {10, M, "Combo59(4)", "Estrutura", buildingDescribed},
    {10, M, "Combo59(5)", "Cobertura", buildingDescribed},
    {10, M, "Combo59(6)", "Piso", buildingDescribed},
    {10, M, "Combo59(7)", "Iluminação", buildingDescribed},
    {10, M, "Combo59(8)", "Iluminação proporcionada por", buildingDescribed},
    {10, M, "Combo59(9)", "Iluminação complementada por", buildingDescribed},
    {10, M, "Combo59(10)", "Ventilação", buildingDescribed},
    {10, M, "Combo59(11)", "EPIs fornecidos"},
    {10, M, "Combo59(12)", "EPCs"},
    // 12. Conclusão, and the epidemiological link when it is applied.
    {12, M, "campo(96)", "Conclusão"},
    {12, M, "Combo24", "CNAE", ntepApplied},
    {12, M, "campo(98)", "Descrição do CNAE", ntepApplied},
    {12, M, "campo(99)", "Alíquota", ntepApplied},
    {12, M, "campo(100)", "CID", ntepApplied},
    {12, M, "Combo18", "Conclusão do nexo presumido", ntepApplied},
    {12, M, "Combo20", "Da avaliação geral do caso, conclui-se que", ntepApplied},
    {12, M, "Combo21", "Dano estético", conclusionComplemented},
    {12, M, "Combo22", "Dano psíquico", conclusionComplemented},
    {12, M, "Combo23", "Capacidade laboral", conclusionComplemented},
    // 13 to 17: a chapter with nothing chosen prints its heading alone.
    {13, M, "grpquesitosa", "Os quesitos do(a) autor(a) foram apresentados?"},
    {14, M, "grpquesitosr", "Os quesitos da reclamada foram apresentados?"},
    {15, M, "grpquesitosj", "Os quesitos do juiz foram apresentados?"},
    {16, M, "campo(36)", "Bibliografia"},
    {17, M, "grpDocumentosAdicionais", "Documentos adicionais foram solicitados?"},
    // 18. Honorários, and the city of the closing page.
    {18, M, "Combo41", "Ato pericial"},
    {18, M, "campo(38)", "Total de horas trabalhadas"},
    {18, S, "Text1(30)", "Valor dos honorários definitivos"},
    {18, S, "Text1(24)", "Valor dos honorários por extenso"},
    {18, S, "Combo4", "Cidade (data do encerramento)"},
};

const char* const chapterTitles[] = {"Preliminares",
                                     "Identificação",
                                     "Participantes da Perícia",
                                     "Estudo Profissiográfico",
                                     "Situação Previdenciária",
                                     "Histórico da Moléstia Atual",
                                     "Exame Físico Geral",
                                     "Exame Físico Especial",
                                     "Histórico Ocupacional e Atestados",
                                     "Local de Trabalho",
                                     "Entendimento Científico e Nexo Causal",
                                     "Conclusão",
                                     "Quesitos do(a) Autor(a)",
                                     "Quesitos da Reclamada",
                                     "Quesitos do Juiz",
                                     "Bibliografia",
                                     "Documentos Adicionais Solicitados pelo Perito",
                                     "Honorários do Perito"};

bool answered(const forms::Form& f, const QString& control) {
    const forms::Control* c = f.screen().find(control);
    if (c && c->kind == forms::Kind::Options)
        return !f.chosen(control).isEmpty();
    return !f.text(control).trimmed().isEmpty();
}

// The question as listed: the table's words, else the field's caption
// without its closing colon.
QString questionOf(const forms::Form& f, const Rule& rule) {
    if (rule.question)
        return QString::fromUtf8(rule.question);
    const forms::Control* c = f.screen().find(QString::fromLatin1(rule.control));
    QString caption = c ? c->caption.trimmed() : QString::fromLatin1(rule.control);
    if (caption.endsWith(':'))
        caption.chop(1);
    return caption;
}

} // namespace

QString chapterTitle(int chapter) {
    if (chapter < 1 || chapter > int(std::size(chapterTitles)))
        return {};
    return QStringLiteral("%1. %2").arg(chapter).arg(QString::fromUtf8(chapterTitles[chapter - 1]));
}

std::vector<UnansweredQuestion> unansweredQuestions(CaseForms& forms) {
    std::vector<UnansweredQuestion> found;
    const forms::Form& main = forms.principal();
    for (const Rule& rule : rules) {
        if (!rule.applies(main))
            continue;
        const forms::Form& f = rule.screen == Screen::Main ? main : forms.scheduling();
        const QString control = QString::fromLatin1(rule.control);
        if (answered(f, control))
            continue;
        found.push_back({rule.chapter, rule.screen == Screen::Scheduling, control,
                         questionOf(f, rule), rule.prints == Prints::Affirmative});
    }
    for (UnansweredQuestion& q : unansweredStoredQuestions(forms))
        found.push_back(std::move(q));
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.chapter < b.chapter; });
    return found;
}

} // namespace report
