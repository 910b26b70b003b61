#include "exams/mental_disorders.h"

#include "exams/section_writer.h"

namespace exams::mental_disorders {

using namespace forms;

namespace {

QString campo(int i) {
    return QStringLiteral("campo(%1)").arg(i);
}

const QString psychicState = QStringLiteral("Combo1");
const QString psychicText = QStringLiteral("Text1(0)");
const QString symptomList = QStringLiteral("Combo2");
const QString closingText = QStringLiteral("Text1(1)");
// Shown with the free text of the psychic state: the depressive-disorder block.
const QString disorderFrame = QStringLiteral("Transtorno");
// The symptom boxes, in two columns.
const QString symptomFrame = QStringLiteral("Sintomas");

const QString noSyndrome = QStringLiteral("Não há síndrome depressiva");
const QString noPsychologicalSyndrome =
    QStringLiteral("Não constatou-se a presença de síndromes psicológicas");

// Two pages without a selector row: a hidden selector still drives them, so
// the screen opens on the first page as every module does.
std::vector<Control> selector() {
    return {page(names::selectorPage, {},
                 {options(names::selector, {},
                          {option(names::partOption(1), QStringLiteral("Parte 1")),
                           option(names::partOption(2), QStringLiteral("Parte 2"))})})
                .hidden()};
}

Control symptomColumn(int column, size_t from, size_t to) {
    std::vector<Control> boxes;
    for (size_t i = from; i < to; ++i) {
        const Symptom& s = symptoms().at(i);
        boxes.push_back(check(s.box, s.caption).stores(s.column));
    }
    return frame(QStringLiteral("%1(%2)").arg(symptomFrame).arg(column), {}, std::move(boxes));
}

Control firstPage() {
    return page(names::partPage(1), QStringLiteral("AVALIAÇÃO DO ESTADO PSÍQUICO"),
                {fixed(psychicState, {}, {noAbnormalities, freeTyping}).stores("mental"),
                 memo(psychicText).init(methodTemplate()).height(13).hidden().stores("mentaldigi"),
                 frame(disorderFrame, QStringLiteral("TRANSTORNO DEPRESSIVO"),
                       {fixed(symptomList, QStringLiteral("A) Sintomas presentes:"),
                              {noSymptoms, symptomsPresent})
                            .stores("sintomamental"),
                        frame(symptomFrame, {},
                              {symptomColumn(1, 0, 11), symptomColumn(2, 11, 21).inRow()})
                            .hidden(),
                        button(continueButton, QStringLiteral("CONTINUAR ->"))})
                     .hidden()})
        .hidden();
}

Control secondPage() {
    std::vector<Control> rows;
    for (const Question& q : questions())
        rows.push_back(q.editable ? editable(q.list, q.label, q.entries).stores(q.column)
                                  : fixed(q.list, q.label, q.entries).stores(q.column));
    for (const Photo& p : photos())
        for (Control& c : photoRow(p))
            rows.push_back(std::move(c));
    rows.push_back(memo(closingText, QStringLiteral("Digitação livre:")).height(5).stores("s8"));
    rows.push_back(button(returnButton, QStringLiteral("<- RETORNAR")));
    return page(names::partPage(2), QStringLiteral("TRANSTORNO DEPRESSIVO"), std::move(rows))
        .hidden();
}

void installRules(Form& form) {
    form.on(names::selector, [](Form& f) {
        for (int i = 1; i <= 2; ++i)
            f.setVisible(names::partPage(i), f.isChosen(names::partOption(i)));
    });
    form.on(psychicState, [](Form& f) {
        const bool free = f.text(psychicState) == freeTyping;
        f.setVisible(psychicText, free);
        f.setVisible(disorderFrame, free); // and the symptom group within it
        if (free)
            f.focus(psychicText);
    });
    form.on(symptomList,
            [](Form& f) { f.setVisible(symptomFrame, f.text(symptomList) == symptomsPresent); });
    form.on(continueButton, [](Form& f) { f.choose(names::partOption(2)); });
    form.on(returnButton, [](Form& f) { f.choose(names::partOption(1)); });
}

} // namespace

const QString& methodTemplate() {
    static const QString t =
        QStringList{"Método Utilizado:",
                    "CHECKLIST DE SINTOMAS PARA DOENÇAS MENTAIS - CID-10 (1994)",
                    "Autores: A. Janca, T. B. Üstün, J. van Drimmelen, V. Dittmann e M. Isaac",
                    "Divisão para Saúde Mental - Organização Mundial de Saúde - Genebra -1994",
                    "Diagnóstico CID 10 (categoria F): CID A CID B CID C CID D CID E",
                    "Grau de confiança do diagnóstico: ALTO MÉDIO BAIXO"}
            .join(QStringLiteral("\n\n"));
    return t;
}

const std::vector<Symptom>& symptoms() {
    static const std::vector<Symptom> s = [] {
        const QStringList captions{"Humor deprimido",
                                   "Perda de interesse ou prazer",
                                   "Energia diminuída ou fatigabilidade aumentada",
                                   "Perda de confiança ou auto-estima",
                                   "Auto-recriminações irracionais ou culpa excessiva",
                                   "Pensamentos ou comportamento suicida",
                                   "Dificuldade para pensar ou se concentrar",
                                   "Agitação ou retardo psicomotor",
                                   "Distúrbio do sono",
                                   "Alteração do apetite e peso (5% do peso corporal)",
                                   "Perda de reatividade a eventos ou atividades",
                                   "Depressão pior pela manhã",
                                   "Marcada perda da libido",
                                   "Choro frequente",
                                   "Sentimentos de falta de esperança ou desespero",
                                   "Incapacidade de levar adiante as responsabilidades rotineiras",
                                   "Pessimismo a respeito do futuro ou ruminações sobre o passado",
                                   "Falando menos do que o habitual",
                                   "Estupor depressivo",
                                   "Delírios",
                                   "Alucinações"};
        std::vector<Symptom> out;
        for (qsizetype i = 0; i < captions.size(); ++i)
            out.push_back({QStringLiteral("Check%1").arg(i + 1), QStringLiteral("cm%1").arg(i + 1),
                           captions[i]});
        return out;
    }();
    return s;
}

const std::vector<Question>& questions() {
    static const std::vector<Question> q{
        {"B) Quão severa é a síndrome?",
         "Combo3",
         "s1",
         {noSyndrome, "Leve", "Moderada", "Grave"},
         false},
        {"C) Qual a duração da síndrome?", "Combo4", "s2", {"Não há síndrome", "XX meses"}, true},
        {"D) Quantos episódios houve neste período?",
         "Combo5",
         "s3",
         {noSyndrome, "Raros", "Poucos", "Diversos", "Contínuos"},
         false},
        {"E) Qual dos seguintes estados pode ser excluído?",
         "Combo6",
         "s4",
         {noSyndrome, "Doença endócrina precipitante", "Tratamento medicamentoso",
          "Esquizofrenia causando a síndrome", "Síndrome de Burnout - Causa Ocupacional"},
         true},
        {"F) Quais dos seguintes estados estão associados?",
         "Combo7",
         "s5",
         {noSyndrome, noPsychologicalSyndrome,
          "Doença mental orgânica, caracterizando como uma das SÍNDROMES MENTAIS ORGÂNICAS",
          "Existência de quadro esquizofrênico associado ao quadro depressivo, onde deve ser "
          "considerado como diagnóstico a ESQUIZOFRENIA",
          "Sintomas maníacos ou hipomaníacos, caracterizando o TRANSTORNO AFETIVO BIPOLAR",
          "Instabilidade persistente de humor por dois anos ou mais, caracterizando CICLOTIMIA",
          "O estado depressivo tem menos de duas semanas de duração, assim o diagnóstico mais "
          "provável é TRANSTORNO AFETIVO BREVE OU MISTO",
          "Presença de delírios ou alucinações, caracterizando o diagnóstico de TRANSTORNO "
          "ESQUIZOAFETIVO",
          "Constatou-se abuso de álcool ou drogas causando a síndrome ou coexistindo com a "
          "síndrome, caracterizando quadro sintomático de USO DE SUBSTÂNCIA PSICOATIVA"},
         true},
        {"G) Qual(is) o(s) diagnóstico(s) está(ão) presente(s)?",
         "Combo8",
         "s6",
         {noPsychologicalSyndrome, "Episódio depressivo leve (CID: F-32.0)",
          "Episódio depressivo moderado (F-32.1)",
          "Episódio depressivo grave sem sintomas psicóticos (F-32.2)",
          "Episódio depressivo grave com sintomas psicóticos (F-32.3)",
          "Episódios depressivos recorrentes (F-33)", "Ciclotimia (F-34.0)", "Distimia (F-34.1)",
          "Transtorno afetivo bipolar (F-31)"},
         true},
        {"H) Grau de confiança do diagnóstico:",
         "Combo9",
         "s7",
         {"Alto", "Moderado", "Baixo"},
         false},
    };
    return q;
}

const std::vector<Photo>& photos() {
    static const std::vector<Photo> p{
        {campo(107), campo(109), "fotomental1", "localmental1"},
        {campo(108), campo(110), "fotomental2", "localmental2"},
    };
    return p;
}

const ExamScreen& examScreen() {
    static const ExamScreen s = [] {
        std::vector<Control> tree = selector();
        tree.push_back(firstPage());
        tree.push_back(secondPage());
        ExamScreen out;
        out.screen =
            std::make_unique<Screen>(QStringLiteral("MENTAIS"), std::move(tree), installRules);
        out.pages = {names::partPage(1), names::partPage(2)};
        return out;
    }();
    return s;
}

const Screen* screen() {
    return examScreen().screen.get();
}

void writeSection(const Form& form, int pass, ReportContext& context) {
    if (pass != 4)
        return;
    SectionWriter s(form, context);
    document::DocumentWriter& w = s.writer();
    auto blank = [&w] {
        w.typeParagraph();
        w.typeParagraph();
    };
    // No alignment is set until the photos: everything follows the heading's.
    s.heading(QStringLiteral("DOENÇAS MENTAIS / PSICOLÓGICAS"));
    w.typeText(QStringLiteral("AVALIAÇÃO DO ESTADO PSÍQUICO:"));
    const QString state = form.text(psychicState);
    if (!state.isEmpty()) {
        blank();
        if (state == noAbnormalities) {
            // The normal finding is the whole section, whatever the rest holds.
            w.typeText(noAbnormalities + QLatin1Char('.'));
            return;
        }
        w.typeText(form.text(psychicText));
    }
    blank();
    w.typeText(QStringLiteral("TRANSTORNO DEPRESSIVO:"));
    blank();
    w.typeText(QStringLiteral("A) Sintomas presentes:"));
    w.typeParagraph();
    if (form.text(symptomList) == noSymptoms) {
        w.typeParagraph();
        w.typeText(noSymptoms + QLatin1Char('.'));
    } else {
        for (const Symptom& symptom : symptoms())
            if (form.checked(symptom.box)) {
                w.typeParagraph();
                w.typeText(QStringLiteral("- ") + symptom.caption);
            }
    }
    for (const Question& q : questions()) {
        blank();
        w.typeText(q.label + QLatin1Char(' ') + form.text(q.list) + QLatin1Char('.'));
    }
    s.photos(photos());
    s.textIfPresent(closingText);
}

} // namespace exams::mental_disorders
