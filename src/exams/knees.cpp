/*
 * Builds the knee exam's screen and writes its report section. The accessors below each return a
 * function-local static, and both examScreen and writeSection read them, so the screen's controls,
 * stored columns and report lines all come from one set of names. examScreen assembles the parts
 * once through an ExamBuilder: inspection, palpation with two swapping frames, movements,
 * trophism, special tests and functional tests. It then adds the rules that show the free-text
 * boxes and swap the palpation frames. writeSection writes on the third pass only, following the
 * parts in screen order.
 */
#include "exams/knees.h"

#include "exams/section_writer.h"

namespace exams::knees {

using document::Alignment;
using namespace forms;

namespace {

// Control name for index i, e.g. campo(107) gives "campo(107)".
QString campo(int i) {
    return QStringLiteral("campo(%1)").arg(i);
}
// Photo row n of the module: title column fotojoelhoN, path column localjoelhoN.
Photo photo(int n, int title, int path) {
    // title and path are control indices, not row numbers. For example, photo(1, 107, 109) pairs
    // controls campo(107) and campo(109) with columns fotojoelho1 and localjoelho1.
    return {campo(title), campo(path), QStringLiteral("fotojoelho%1").arg(n),
            QStringLiteral("localjoelho%1").arg(n)};
}

// Each figure name is used twice: once for the screen picture and once for the report figure.
// Renaming one means renaming both uses.
const QString palpationFigure = QStringLiteral("joelhospalp.JPG");
const QString movementsFigure = QStringLiteral("joelhosmovi.JPG");

// A long sentence on an option button, broken into lines so that the
// window keeps a usable width; the report writes the sentence unbroken.
QString wrapped(const QString& sentence, int width = 90) {
    // Greedy wrap: a word goes to a new line when a space plus the word would pass width. A single
    // word longer than width still stands alone and overruns. With width 10, "aaaa bbbb cccc"
    // gives "aaaa bbbb" (9 characters) and then "\ncccc", because 9 + 1 + 4 = 14 > 10.
    QString out;
    int lineLength = 0;
    for (const QString& word : sentence.split(QLatin1Char(' '))) {
        // lineLength > 0 keeps the first word of each line from getting a leading space or an
        // empty line before it.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += QLatin1Char('\n');
            lineLength = 0;
        } else if (lineLength > 0) {
            out += QLatin1Char(' ');
            ++lineLength;
        }
        out += word;
        lineLength += int(word.size());
    }
    return out;
}

// The two buttons (the code is what is stored) and the free-text box.
std::vector<Control> choicePair(const ChoicePair& p) {
    // The standard button is labelled with the wrapped sentence and the free button with
    // freeTyping. The group's stored value comes from choiceCode, not from a button name.
    Control group =
        options(p.group, {}, {option(p.standard, wrapped(p.sentence)), option(p.free, freeTyping)})
            .stores(p.column)
            .saving([p](const Form& f) -> std::optional<store::Value> {
                return store::Value(choiceCode(f, p));
            })
            .loading([p](Form& f, const store::Value& v) {
                // A non-numeric value, 0 or any code other than 1 or 2 clears the group. A saved
                // "neither" therefore loads back as no choice.
                bool number = false;
                const int code = v.text().trimmed().toInt(&number);
                if (number && code == 1)
                    f.choose(p.standard);
                else if (number && code == 2)
                    f.choose(p.free);
                else
                    f.clearChoice(p.group);
            });
    // The code column is declared as an integer, matching the 0, 1 or 2 that saving produces.
    group.columnKind = store::Kind::Integer;
    // The box starts hidden and is four lines high; choicePairRule is what shows it.
    return {group, memo(p.box).height(4).hidden().stores(p.boxColumn)};
}

void choicePairRule(ExamBuilder& b, const ChoicePair& p) {
    // The handler runs on each change of the group. It hides the box whenever the free button is
    // not chosen and moves focus only when the box becomes visible.
    b.rule([p](Form& form) {
        form.on(p.group, [p](Form& fm) {
            const bool free = fm.isChosen(p.free);
            fm.setVisible(p.box, free);
            if (free)
                fm.focus(p.box);
        });
    });
}

std::vector<Control> pointLists(const std::vector<PalpationPoint>& points,
                                const QStringList& entries) {
    std::vector<Control> lists;
    // Every point gets the same entry list, 26 characters wide, stored in its own column.
    for (const PalpationPoint& p : points)
        lists.push_back(fixed(p.list, p.label, entries).chars(26).stores(p.column));
    return lists;
}

// Blank line, the alignment, the text, blank line.
void subheading(document::DocumentWriter& w, Alignment alignment, const QString& text) {
    // Written by hand rather than through SectionWriter::subheading, so the alignment can be
    // chosen. Every caller here passes Left.
    w.typeParagraph();
    w.typeParagraph();
    w.setAlignment(alignment);
    w.typeText(text);
    w.typeParagraph();
    w.typeParagraph();
}

// The standard sentence as it stands (it ends with a full stop); otherwise
// the free text and a full stop, a lone "." when neither is chosen.
void writeChoice(const Form& form, document::DocumentWriter& w, const ChoicePair& p) {
    // Only the standard button is tested. When it is not chosen, the box text is used whether or
    // not the free button is chosen. A full stop is added only to that free text.
    w.typeText(form.isChosen(p.standard) ? p.sentence : form.text(p.box) + QLatin1Char('.'));
}

void writePoint(const Form& form, document::DocumentWriter& w, const PalpationPoint& p) {
    // Writes "label: entry", e.g. "A - Vasto Medial: Indolor". An unselected list gives just "A -
    // Vasto Medial: ".
    w.typeText(p.label + QStringLiteral(": ") + form.text(p.list));
}

} // namespace

// The standard button is tested first, so if both ever read as chosen the code is 1. The saving
// lambda in choicePair stores this value.
int choiceCode(const Form& form, const ChoicePair& pair) {
    if (form.isChosen(pair.standard))
        return 1;
    if (form.isChosen(pair.free))
        return 2;
    return 0;
}

const ChoicePair& inspection() {
    // Fields in order: group, standard button, free button, sentence, code column, box, box
    // column.
    static const ChoicePair p{
        "Escolha[Inspecao]",
        "Option9",
        "Option10",
        "Ausência de cicatrizes, equimoses e alterações tróficas. Não se observam cistos ou "
        "abaulamentos. Não se observam deformidades em valgo ou varo bilateralmente.",
        "inspecaojoelho",
        "Text1(0)",
        "inspecaojoelhodigi"};
    return p;
}

const ChoicePair& palpation() {
    // The standard button here is Option7 and the free one Option8. Button numbers do not follow a
    // common order across the three pairs.
    static const ChoicePair p{
        "Escolha[Palpacao]",
        "Option7",
        "Option8",
        "Palpação indolor de ambos os joelhos, com ausência de edemas e crepitações "
        "bilateralmente. Observada discreta crepitação durante a palpação e mobilização de "
        "patela direita com o joelho flexionado.",
        "palpacaojoelho",
        "Text1(4)",
        "palpacaojoelhodigi"};
    return p;
}

const ChoicePair& movements() {
    // The standard button is Option12 and the free one Option11, the reverse of their numeric
    // order.
    static const ChoicePair p{
        "Escolha[Movimentos]",
        "Option12",
        "Option11",
        "Movimentos de Flexão e Extensão preservados bilateralmente. Ausência de crepitação ao "
        "deslocamento de ambas as patelas. Ausência de derrame articular.",
        "movimentojoelho",
        "Text1(1)",
        "movimentojoelhodigi"};
    return p;
}

const FreeText& trophism() {
    // A FreeText with a single entry. The report writes it through SectionWriter::freeText, and
    // the screen builds it through ExamBuilder::freeText.
    static const FreeText f{"Combo1",
                            "trofismojoelho",
                            {"Observa-se eutrofismo muscular em ambos as coxas"},
                            "Text1(2)",
                            "trofismojoelhodigi"};
    return f;
}

const QStringList& pointEntries() {
    // Shared by all seventeen point lists: ten front, five side and two effusion.
    static const QStringList e{"Indolor", "Doloroso Joelho Direito", "Doloroso Joelho Esquerdo",
                               "Doloroso Bilateral"};
    return e;
}

const QStringList& effusionResults() {
    // Used only by Combo20, the effusion result, which is stored in p18.
    static const QStringList r{"Positivo bilateralmente", "Negativo bilateralmente",
                               "Positivo direita",        "Negativo direita",
                               "Positivo esquerda",       "Negativo esquerda"};
    return r;
}

const QStringList& normalAlteredResults() {
    // Used by the first three special tests; the other five use usualResults.
    static const QStringList r{"Normal direita e alterado esquerda",
                               "Normal esquerda e alterado direita", "Normal bilateral",
                               "Alterado bilateral"};
    return r;
}

// Lists Combo2..Combo11 hold the front-face points in columns p1..p10, then
// the side face, the effusion search and its result, one list after another.
const std::vector<PalpationPoint>& frontPoints() {
    // Each list's combo number is one more than its column number: Combo2 goes to p1 and Combo11
    // to p10. The side points continue from Combo12 (p11) to Combo16 (p15), and the effusion
    // points are Combo17 (p16) and Combo18 (p17). Combo19 is skipped because it belongs to the
    // compression test, so the effusion result is Combo20 in p18.
    static const std::vector<PalpationPoint> points{
        {"A - Vasto Medial", "Combo2", "p1"},
        {"B- Vasto Medial Oblíquo", "Combo3", "p2"},
        {"C- Vasto Lateral", "Combo4", "p3"},
        {"D- Interlinha Articular Lateral", "Combo5", "p4"},
        {"E- Interlinha Articular Medial", "Combo6", "p5"},
        {"F- Tendão patelar", "Combo7", "p6"},
        {"G- Tendão Quadriceptal", "Combo8", "p7"},
        {"H- Tubérculo Tibial", "Combo9", "p8"},
        {"I- Tendões da pata de ganso", "Combo10", "p9"},
        {"J- Cabeça da fíbula", "Combo11", "p10"}};
    return points;
}

const std::vector<PalpationPoint>& sidePoints() {
    static const std::vector<PalpationPoint> points{
        {"A- Bíceps Femoral", "Combo12", "p11"},
        {"B- Trato Iliotibial", "Combo13", "p12"},
        {"C- Cabeça da Fíbula", "Combo14", "p13"},
        {"D- Ligamento Colateral Lateral / Medial", "Combo15", "p14"},
        {"E- Côndilo Lateral Femoral", "Combo16", "p15"}};
    return points;
}

const std::vector<PalpationPoint>& effusionPoints() {
    static const std::vector<PalpationPoint> points{{"A- Joelho Direito", "Combo17", "p16"},
                                                    {"B- Joelho Esquerdo", "Combo18", "p17"}};
    return points;
}

const std::vector<Photo>& inspectionPhotos() {
    // Rows 1 and 2. The parts use rows 1 to 8, the special tests 9 to 24 and the functional tests
    // 25 and 26.
    static const std::vector<Photo> p{photo(1, 107, 109), photo(2, 108, 110)};
    return p;
}
const std::vector<Photo>& palpationPhotos() {
    static const std::vector<Photo> p{photo(3, 0, 2), photo(4, 1, 3)};
    return p;
}
const std::vector<Photo>& movementPhotos() {
    // The title index can be higher than the path index, e.g. photo(5, 7, 5) takes its title from
    // campo(7) and its path from campo(5).
    static const std::vector<Photo> p{photo(5, 7, 5), photo(6, 6, 4)};
    return p;
}
const std::vector<Photo>& trophismPhotos() {
    static const std::vector<Photo> p{photo(7, 8, 10), photo(8, 9, 11)};
    return p;
}
const std::vector<Photo>& functionalPhotos() {
    // Row 26 is the photo that examScreen routes to cap83.
    static const std::vector<Photo> p{photo(25, 47, 45), photo(26, 46, 44)};
    return p;
}

namespace {

// The two collateral-ligament tests read alike: the medial one stresses the
// knee in valgus, the lateral one in varus.
QString collateralLigamentText(const QString& side, const QString& stress) {
    // QString::arg with two strings fills %1 with side and both %2 with stress. ("medial",
    // "valgo") gives "colateral medial" and "força em valgo".
    return QStringLiteral(
               "Teste da integridade do ligamento colateral %1: Coloca-se o paciente deitado, de "
               "modo que o membro inferior a ser testado fique na borda da mesa de exame. O "
               "examinador apoia uma das mãos no joelho e, com a outra, segura o tornozelo, "
               "aplicando uma força em %2, primeiro com o joelho em extensão e, a seguir, com o "
               "joelho em 20º de flexão. A abertura anormal da interlinha articular durante o "
               "esforço em %2 indica ruptura do ligamento examinado. O resultado deve ser sempre "
               "comparado ao do lado normal.")
        .arg(side, stress);
}

} // namespace

const std::vector<SpecialTest>& specialTests() {
    // Tests are numbered 20 to 27 in list order. Each test has its own text box, result list, two
    // photos and figure.
    static const std::vector<SpecialTest> tests{
        {"Teste do Comprimento Femoral",
         "Option20",
         "Option29",
         "Option28",
         20,
         "Text1(13)",
         "Combo25",
         normalAlteredResults(),
         {photo(9, 40, 42), photo(10, 41, 43)},
         "joelhoscomfem.JPG",
         "Teste do Comprimento Femoral: A finalidade da avaliação do comprimento muscular "
         "(flexibilidade) consiste em determinar se a ADM que ocorre em uma articulação é limitada "
         "ou excessiva em virtude das estruturas articulares intrínsecas ou dos músculos que "
         "cruzam as articulações. O comprimento dos músculos flexores do joelho, entre eles o "
         "bíceps femoral, é avaliado pelo seu efeito sobre a amplitude de movimento: com o "
         "paciente em decúbito dorsal e o quadril fletido a 90º, o examinador estende "
         "passivamente o joelho. A extensão incompleta, com sensação de tensão na face posterior "
         "da coxa, indica encurtamento dos músculos flexores do joelho; a extensão completa sem "
         "tensão indica comprimento muscular normal."},
        {"Prova de Função do Quadríceps",
         "Option14",
         "Option26",
         "Option27",
         21,
         "Text1(10)",
         "Combo24",
         normalAlteredResults(),
         {photo(11, 31, 29), photo(12, 30, 28)},
         "joelhosfunqua.JPG",
         "Prova de Função do Quadríceps: Determina a avaliação da força muscular manual do "
         "Quadríceps femoral."},
        {"Sinal da Gaveta",
         "Option13",
         "Option18",
         "Option17",
         22,
         "Text1(11)",
         "Combo22",
         normalAlteredResults(),
         {photo(13, 32, 34), photo(14, 33, 35)},
         "joelhosgaveta.JPG",
         "Sinal da Gaveta (Ligamentos Cruzados - Anterior/ Posterior): O indivíduo é mantido "
         "deitado, examinando-se, primeiro, o lado normal. Com o quadril fletido a 45º e o joelho "
         "fletido a 90º, o examinador fixa o pé do paciente sobre a mesa, segura com as duas mãos "
         "a extremidade proximal da tíbia e a traciona para a frente e, em seguida, a empurra "
         "para trás. O deslizamento anormal da tíbia para a frente (gaveta anterior) indica lesão "
         "do ligamento cruzado anterior; o deslizamento para trás (gaveta posterior) indica lesão "
         "do ligamento cruzado posterior."},
        {"Ligamento colateral medial",
         "Option5",
         "Option19",
         "Option25",
         23,
         "Text1(12)",
         "Combo23",
         usualResults,
         {photo(15, 39, 37), photo(16, 38, 36)},
         "joelhosintligcolmed.JPG",
         collateralLigamentText("medial", "valgo")},
        {"Ligamento colateral lateral",
         "Option21",
         "Option15",
         "Option16",
         24,
         "Text1(7)",
         "Combo21",
         usualResults,
         {photo(17, 20, 22), photo(18, 21, 23)},
         "joelhosintligcollat.JPG",
         collateralLigamentText("lateral", "varo")},
        {"Teste de Compressão",
         "Option22",
         "Option23",
         "Option24",
         25,
         "Text1(6)",
         "Combo19",
         usualResults,
         {photo(19, 27, 25), photo(20, 26, 24)},
         "joelhoscomp.JPG",
         "Teste de Compressão: detecta lesões meniscais. O paciente deita-se em DV com os joelhos "
         "fletidos a 90º. O examinador aplica uma força compressora na planta do pé. O teste é "
         "positivo se o paciente relata dor em qualquer lado do joelho, sendo indicador de lesão "
         "meniscal no respectivo lado."},
        {"Teste da Descompressão",
         "Option31",
         "Option34",
         "Option33",
         26,
         "Text1(8)",
         "Combo26",
         usualResults,
         {photo(21, 12, 14), photo(22, 13, 15)},
         "joelhosdescomp.JPG",
         "Teste da Descompressão: detecta lesões meniscais. O paciente deita-se em DV com os "
         "joelhos fletidos a 90º. O examinador aplica uma força descompressora na planta do pé. O "
         "teste é positivo se o paciente relata dor em qualquer lado do joelho, sendo indicador "
         "de lesão meniscal no respectivo lado."},
        {"Teste de compressão de Apley",
         "Option32",
         "Option35",
         "Option36",
         27,
         "Text1(9)",
         "Combo27",
         usualResults,
         {photo(23, 19, 17), photo(24, 18, 16)},
         "joelhosapley.JPG",
         "Teste de compressão de Apley: detecta lesões meniscais. O paciente deita-se em DV com o "
         "joelho fletido a 90º. O examinador aplica uma força compressora na planta do pé, no "
         "eixo da perna, enquanto realiza a rotação interna e a rotação externa da tíbia. O teste "
         "é positivo se o paciente relata dor em qualquer lado do joelho, sendo indicador de "
         "lesão meniscal no respectivo lado."},
    };
    return tests;
}

const OtherTests& otherTests() {
    // The button, the box and the stored column of the extra-tests entry.
    static const OtherTests o{"Option6", "Text2", "maistestejoelho"};
    return o;
}

const ExamScreen& examScreen() {
    // The lambda runs once, on the first call, and initialisation of a function-local static is
    // thread-safe in C++11. Every later call returns the same screen.
    static const ExamScreen s = [] {
        ExamBuilder b("JOELHO");
        // The pair's two controls are followed by the inspection photos in the same part.
        std::vector<Control> part1 = choicePair(inspection());
        part1.push_back(b.photos(inspectionPhotos()));
        b.part("INSPEÇÃO", std::move(part1));

        // "Parte 2" shows the choice first; "CONTINUAR ->" turns to the points.
        std::vector<Control> choice = choicePair(palpation());
        choice.push_back(button(continueButton, "CONTINUAR ->"));
        // Both frames share the part. The points frame starts hidden, so the part opens on the
        // choice, and the rules below swap the two frames.
        b.part("PALPAÇÃO",
               {frame(palpationChoiceFrame, {}, std::move(choice)),
                frame(palpationPointsFrame, {},
                      {button(returnButton, "<- RETORNAR"),
                       b.picture(names::picture(palpationPointsFrame), palpationFigure),
                       frame("Frame[FaceAnterior]",
                             "FACE ANTERIOR:", pointLists(frontPoints(), pointEntries())),
                       frame("Frame[FaceLateral]",
                             "FACE LATERAL:", pointLists(sidePoints(), pointEntries()))
                           .inRow(),
                       frame("Frame[Derrame]", "PESQUISA DE DERRAME ARTICULAR:",
                             pointLists(effusionPoints(), pointEntries())),
                       frame("Frame[Resultado]", "RESULTADO:",
                             {fixed("Combo20", {}, effusionResults()).chars(26).stores("p18")})
                           .inRow(),
                       b.photos(palpationPhotos())})
                    .hidden()});

        // The movements picture is named after the choice group and comes before the pair's
        // controls.
        std::vector<Control> part3{
            b.picture(names::picture("Escolha[Movimentos]"), movementsFigure)};
        for (Control& c : choicePair(movements()))
            part3.push_back(std::move(c));
        part3.push_back(b.photos(movementPhotos()));
        b.part("MOVIMENTOS", std::move(part3));

        // Thigh measurements allow up to ten characters each, shown with a cm unit. The left thigh
        // sits on the same row as the right.
        b.part("TROFISMO MUSCULAR",
               {b.freeText(trophism()), label("Label[Medidas]", "Medidas:"),
                text("Text1(3)", "Coxa direita:").max(10).chars(10).unit("cm").stores("coxadir"),
                text("Text1(5)", "Coxa esquerda:")
                    .max(10)
                    .chars(10)
                    .unit("cm")
                    .inRow()
                    .stores("coxaesq"),
                b.photos(trophismPhotos())});

        b.tests(specialTests(), otherTests(), std::nullopt, true);

        // The three functional lists have two fixed entries each, are 20 characters wide, and are
        // stored in andarjoelho, subirjoelho and agacharjoelho.
        b.part("TESTES FUNCIONAIS SEQUENCIAIS PARA O JOELHO:",
               {fixed("Combo28", "Andar:", {"Marcha normal", "Marcha alterada"})
                    .chars(20)
                    .stores("andarjoelho"),
                fixed("Combo29", "Subir e descer escadas:", {"Sem alterações", "Incapacidade"})
                    .chars(20)
                    .stores("subirjoelho"),
                fixed("Combo30", "Agachamento:", {"Sem alterações", "Incapacidade"})
                    .chars(20)
                    .stores("agacharjoelho"),
                b.photos(functionalPhotos())},
               "Testes funcionais sequenciais");

        // One visibility rule per choice pair; the pairs share no state.
        for (const ChoicePair* p : {&inspection(), &palpation(), &movements()})
            choicePairRule(b, *p);
        b.rule([](Form& form) {
            // Each of the three handlers leaves exactly one palpation frame visible.
            form.on(continueButton, [](Form& fm) {
                fm.setVisible(palpationChoiceFrame, false);
                fm.setVisible(palpationPointsFrame, true);
            });
            form.on(returnButton, [](Form& fm) {
                fm.setVisible(palpationPointsFrame, false);
                fm.setVisible(palpationChoiceFrame, true);
            });
            // Choosing "Parte 2" always shows the choice first.
            form.on(names::selector, [](Form& fm) {
                // The selector fires for any part, so other parts return here without touching the
                // frames.
                if (!fm.isChosen(names::partOption(2)))
                    return;
                fm.setVisible(palpationPointsFrame, false);
                fm.setVisible(palpationChoiceFrame, true);
            });
        });
        // The second functional-tests photo has its columns in cap83.
        b.storeIn("cap83",
                  {functionalPhotos().back().titleColumn, functionalPhotos().back().pathColumn});
        // finish is called on an rvalue, so the builder is not used after this point.
        return std::move(b).finish();
    }();
    return s;
}

const Screen* screen() {
    // The pointer is owned by the static ExamScreen and stays valid after the call.
    return examScreen().screen.get();
}

void writeSection(const Form& form, int pass, ReportContext& context) {
    // The knee section belongs only to the third pass; every other pass writes nothing.
    if (pass != 3)
        return;
    SectionWriter s(form, context);
    document::DocumentWriter& w = s.writer();
    s.heading("JOELHOS", "INSPEÇÃO:");
    writeChoice(form, w, inspection());
    s.photos(inspectionPhotos());

    s.subheading("PALPAÇÃO:");
    writeChoice(form, w, palpation());
    s.centredFigure(palpationFigure);
    subheading(w, Alignment::Left, "FACE ANTERIOR:");
    const auto& front = frontPoints();
    // A paragraph goes between front points but not after the last one, so the palpation photos
    // follow the tenth point's line directly.
    for (size_t i = 0; i < front.size(); ++i) {
        writePoint(form, w, front[i]);
        if (i + 1 < front.size())
            w.typeParagraph();
    }
    s.photos(palpationPhotos());
    subheading(w, Alignment::Left, "FACE LATERAL:");
    // Unlike the front list, each side point ends its own line; the extra paragraph after the loop
    // then opens a blank line.
    for (const PalpationPoint& p : sidePoints()) {
        writePoint(form, w, p);
        w.typeParagraph();
    }
    w.typeParagraph();
    w.typeText("PESQUISA DE DERRAME ARTICULAR:");
    w.typeParagraph();
    w.typeParagraph();
    // front is the right knee and back the left, in the order effusionPoints declares.
    writePoint(form, w, effusionPoints().front());
    w.typeParagraph();
    writePoint(form, w, effusionPoints().back());
    w.typeParagraph();
    w.typeParagraph();
    // Only the result text is read, so an unselected Combo20 writes "RESULTADO: ".
    w.typeText("RESULTADO: " + form.text("Combo20"));

    subheading(w, Alignment::Left, "MOVIMENTOS:");
    writeChoice(form, w, movements());
    s.centredFigure(movementsFigure);
    s.photos(movementPhotos());

    s.subheading("TROFISMO MUSCULAR:");
    s.freeText(trophism());
    w.typeParagraph();
    w.typeParagraph();
    w.typeText("MEDIDAS:");
    w.typeParagraph();
    // "cm" is appended with no space, e.g. "Coxa direita: 42cm". An empty box writes "Coxa
    // direita: cm".
    w.typeText("Coxa direita: " + form.text("Text1(3)") + "cm");
    w.typeParagraph();
    w.typeText("Coxa esquerda: " + form.text("Text1(5)") + "cm");
    s.photos(trophismPhotos());

    // The tests are written from the same list and extra-tests entry that examScreen gave
    // ExamBuilder::tests.
    s.specialTests(specialTests(), otherTests());

    subheading(w, Alignment::Left, "TESTES FUNCIONAIS SEQUENCIAIS PARA O JOELHO:");
    w.typeText("Andar: " + form.text("Combo28"));
    w.typeParagraph();
    w.typeText("Subir e descer escadas: " + form.text("Combo29"));
    w.typeParagraph();
    // The last list line is followed directly by the functional photos, with no paragraph in
    // between.
    w.typeText("Agachamento: " + form.text("Combo30"));
    s.photos(functionalPhotos());
}

} // namespace exams::knees
