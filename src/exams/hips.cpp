#include "exams/hips.h"

#include "exams/section_writer.h"

#include <QDir>

namespace exams::hips {

using namespace forms;

namespace {

QString campo(int i) {
    return QStringLiteral("campo(%1)").arg(i);
}
// Photo row n of the module: title column fotoquadrilN, path column localquadrilN.
Photo photo(int n, int title, int path) {
    return {campo(title), campo(path), QStringLiteral("fotoquadril%1").arg(n),
            QStringLiteral("localquadril%1").arg(n)};
}

const QString negativity =
    QStringLiteral("O(A) Periciando(a) apresentou NEGATIVIDADE em todos os testes realizados");
const QString notPerformed = QStringLiteral("Testes não realizados, pois foram prejudicados");
const QString alterationsCaption = QStringLiteral("Digitação livre para descrever as alterações:");
const QString neurologicalChoice = QStringLiteral("EscolhaNeuro");
const QString palpationPicture = names::picture(QStringLiteral("Combo3"));

QString introductionFrame(const QString& list) {
    return QStringLiteral("Introducao[%1]").arg(list);
}
QString limitationsFrame() {
    return QStringLiteral("Limitacoes[Combo10]");
}

// An introduction list and the free text shown while a not-performed entry is chosen.
struct Introduction {
    QString list, listColumn, box, boxColumn;
};
const Introduction testsIntroduction{"Combo8", "espq1", "Text1(9)", "espq2"};
const Introduction neurologicalIntroduction{"Combo7", "neuquadril", "Text1(8)", "neuquadrildigi"};

std::vector<Control> introductionControls(const Introduction& i) {
    return {fixed(i.list, {}, introductionEntries()).stores(i.listColumn),
            memo(i.box, alterationsCaption).height(4).hidden().stores(i.boxColumn)};
}

void introductionRule(Form& form, const Introduction& i) {
    form.on(i.list, [i](Form& fm) {
        const bool free = isNotPerformed(fm.text(i.list));
        fm.setVisible(i.box, free);
        if (free)
            fm.focus(i.box);
    });
}

const QString motorParagraph = QStringLiteral(
    "Testes Motores: os músculos são testados por grupos , conforme descrito anteriormente. "
    "Flexores (L1 a L3): com o paciente sentado na borda da mesa de exame, o examinador "
    "estabiliza a pelve com uma das mãos sobre a crista ilíaca e, com a outra apoiada na face "
    "anterior da coxa, pede ao paciente que eleve a coxa contra a resistência. Extensores (S1): "
    "com o paciente em decúbito ventral e o joelho fletido, pede-se que estenda o quadril, "
    "elevando a coxa da mesa, contra a resistência aplicada na face posterior da coxa. Abdutores "
    "(L5): com o paciente em decúbito lateral, pede-se que afaste o membro inferior contra a "
    "resistência aplicada na face lateral da coxa. Adutores (L2 a L4): com o paciente em "
    "decúbito dorsal e os membros inferiores afastados, o examinador aplica resistência na face "
    "medial da coxa e pede ao paciente para realizar o movimento de adução.");

// The motor tests' box shows the grading after the description.
QString motorScreenText() {
    return motorParagraph + "\n\n" + asiaSentence() + "\n\n" + gradeLines().join('\n');
}

// "Digitação livre": the box's text with a full stop; otherwise the entry with one.
QString withFullStop(const Form& form, const FreeText& f) {
    const QString chosen = form.text(f.list);
    return (chosen == freeTyping ? form.text(f.box) : chosen) + QLatin1Char('.');
}

} // namespace

const QStringList& introductionEntries() {
    static const QStringList e{
        " ", negativity,
        notPerformed + " devido às limitações funcionais do membro inferior direito",
        notPerformed + " devido às limitações funcionais do membro inferior esquerdo",
        notPerformed + " devido às limitações funcionais de ambos os membros inferiores"};
    return e;
}

bool isNotPerformed(const QString& entry) {
    return entry.startsWith(notPerformed);
}

const QString& asiaSentence() {
    static const QString s = QStringLiteral(
        "Para cada grupo muscular a força é então classificada, de acordo com o sistema proposto "
        "pela ASIA (American Spine Injury Association):");
    return s;
}

const QStringList& gradeLines() {
    static const QStringList g{
        "Grau 0: não há contração visível ou palpável",
        "Grau 1: contração visível e/ou palpável, mas que não produz movimento",
        "Grau 2: movimentação completa do membro desde que eliminada a força contrária da "
        "gravidade",
        "Grau 3: movimentação completa do membro contra a força da gravidade",
        "Grau 4: movimentação completa contra a força da gravidade e uma pequena resistência "
        "imposta pelo examinador",
        "Grau 5: movimentação completa contra a força da gravidade e uma grande resistência "
        "imposta pelo examinador"};
    return g;
}

const FreeText& inspection() {
    static const FreeText f{"Combo1",
                            "inspequadril",
                            {"Não foram observadas anormalidades. Membros inferiores simétricos e "
                             "eutróficos",
                             "Observa-se assimetria de membros",
                             "Observa-se anormalidade de contornos ósseos e tecidos moles",
                             "Observa-se varizes", "Observa-se fístulas"},
                            "Text1(0)",
                            "inspequadrildigi"};
    return f;
}

const FreeText& palpation() {
    static const FreeText f{
        "Combo3",
        "palpaquadril",
        {"Indolor à palpação em sua face anterior e posterior",
         "Palpação dolorosa de trocanter maior", "Palpação dolorosa de sínfise púbica",
         "Palpação dolorosa de crista ilíaca", "Palpação dolorosa de articulações sacroilíacas",
         "Palpação dolorosa de articulações lombossacrais"},
        "Text1(4)",
        "palpaquadrildigi"};
    return f;
}

const FreeText& sensitiveResult() {
    static const FreeText f{
        "Combo6", "resulteste34", {"Sem alterações sensitivas"}, "Text1(7)", "resulteste34digi"};
    return f;
}

const std::vector<Photo>& inspectionPhotos() {
    static const std::vector<Photo> p{photo(1, 107, 109), photo(2, 108, 110)};
    return p;
}
const std::vector<Photo>& palpationPhotos() {
    static const std::vector<Photo> p{photo(3, 0, 2), photo(4, 1, 3)};
    return p;
}
const std::vector<Photo>& functionalPhotos() {
    static const std::vector<Photo> p{photo(11, 24, 26), photo(12, 25, 27)};
    return p;
}

const MovementGroup& movementGroup() {
    static const MovementGroup g = [] {
        MovementGroup m;
        m.list = "Combo2";
        m.listColumn = "moviquadril";
        m.preserved = "Movimentos indolores e preservados bilateralmente no quadril do Examinando.";
        m.rightCaption = "Membro inferior direito";
        m.leftCaption = "Membro inferior esquerdo";
        m.rightHeading = "QUADRIL - MEMBRO INFERIOR DIREITO:";
        m.leftHeading = "QUADRIL - MEMBRO INFERIOR ESQUERDO: ";
        struct Row {
            const char* caption;
            const char* report;
            const char* figure;
        };
        const Row rows[] = {{"Extensão", "Extensão", "quadrilext.JPG"},
                            {"Flexão", "Flexão", "quadrilflex.JPG"},
                            {"Adução", "Adução", "quadriladu.JPG"},
                            {"Abdução", "Abdução", "quadrilabdu.JPG"},
                            {"Rotação Externa", "Rotação externa", "quadrilrotext.JPG"},
                            {"Rotação Interna", "Rotação interna", "quadrilrotint.JPG"}};
        // Right boxes Check1..Check6 (qq1..qq6); left boxes run backwards,
        // Check16..Check11 (qq7..qq12).
        for (int i = 0; i < 6; ++i)
            m.movements.push_back(
                {QString::fromUtf8(rows[i].caption), QString::fromUtf8(rows[i].report),
                 QString::fromUtf8(rows[i].figure), QStringLiteral("Check%1").arg(i + 1),
                 QStringLiteral("Check%1").arg(16 - i), QStringLiteral("qq%1").arg(i + 1),
                 QStringLiteral("qq%1").arg(i + 7)});
        m.description = "Text1(2)";
        m.descriptionColumn = "lesaoquadril";
        m.photos = {photo(5, 4, 6),  photo(6, 5, 7),   photo(7, 8, 10),
                    photo(8, 9, 11), photo(9, 12, 14), photo(10, 13, 15)};
        return m;
    }();
    return g;
}

const std::vector<FunctionalBox>& functionalBoxes() {
    static const std::vector<FunctionalBox> b{
        {"Check7", "cf1", "Agachar-se"},
        {"Check8", "cf2", "Cruzar as pernas"},
        {"Check9", "cf3", "Subir e descer escadas um degrau de cada vez"},
        {"Check10", "cf4", "Subir e descer escadas 2 ou mais degraus de cada vez"},
        {"Check17", "cf5", "Correr reto à frente"},
        {"Check18", "cf6", "Correr e desacelerar"},
        {"Check19", "cf7", "Correr e fazer voltas"},
        {"Check20", "cf8", "Pular em uma perna"},
        {"Check21", "cf9", "Saltar"}};
    return b;
}

const QStringList& functionalSentences() {
    static const QStringList s{"O(A) Reclamante não apresentou limitações aos testes funcionais",
                               "Observou-se as seguintes limitações:"};
    return s;
}

const std::vector<SpecialTest>& specialTests() {
    static const std::vector<SpecialTest> tests{
        {"Sinal de Trendelenburg",
         "Option20",
         "Option19",
         "Option10",
         28,
         "Text1(13)",
         "Combo13",
         usualResults,
         {photo(13, 40, 42), photo(14, 41, 43)},
         "quadriltrende.JPG",
         "Sinal de Trendelenburg: Com o paciente em pé. O examinador, posicionado atrás do "
         "paciente, coloca as mãos em sua cintura, com os polegares sobre as espinhas ilíacas "
         "póstero-superiores, e solicita que ele se apoie em um membro inferior de cada vez, "
         "elevando o outro do solo. Normalmente, a pelve do lado elevado sobe, pela ação do "
         "músculo glúteo médio do lado de apoio. O sinal é positivo quando o apoio provoca dor ou "
         "quando o paciente não consegue elevar o membro, com queda da pelve do lado não apoiado, "
         "o que indica insuficiência do glúteo médio do lado de apoio.",
         "Text3",
         "alterquadril28"},
        {"Teste de Thomas",
         "Option14",
         "Option15",
         "Option16",
         29,
         "Text1(10)",
         "Combo9",
         usualResults,
         {photo(15, 31, 29), photo(16, 30, 28)},
         "quadrilthomas.JPG",
         "Teste de Thomas: este teste destina-se a avaliar a presença de contratura (fenômeno "
         "patológico onde este músculo está em estado de encurtamento , invadido por tecido "
         "fibroso) em flexão do quadril. Com o paciente em decúbito dorsal, o examinador flete ao "
         "máximo ambos os quadris, levando os joelhos em direção ao tórax, o que retifica a "
         "lordose lombar. Mantendo um dos quadris em flexão, estende o outro até a mesa de exame. "
         "Se a coxa examinada não alcançar a mesa, o ângulo que resta entre ela e a mesa "
         "corresponde à contratura em flexão do quadril. São exemplos de causas de contratura em "
         "flexão a psoíte, a artrose e a artrite séptica do quadril.",
         "Text4",
         "alterquadril29"},
        {"Teste de Patrick",
         "Option13",
         "Option9",
         "Option8",
         30,
         "Text1(11)",
         "Combo11",
         usualResults,
         {photo(17, 32, 34), photo(18, 33, 35)},
         "quadrilpatrick.JPG",
         "Teste de Patrick: este teste destina-se a detectar tanto as patologias do quadril, como "
         "as da articulação sacro-ilíaca. Com o paciente em decúbito dorsal, o calcanhar do membro "
         "examinado é apoiado sobre o joelho do lado oposto, ficando o quadril em flexão, abdução "
         "e rotação externa. O examinador estabiliza a pelve sobre a espinha ilíaca "
         "ântero-superior "
         "do lado oposto e força o joelho do lado examinado em direção à mesa, como quem abre um "
         "livro. A dor na região inguinal aponta para patologia do quadril; a dor na região "
         "posterior, para comprometimento da articulação sacro-ilíaca. É também conhecido como "
         "teste de Fabere (flexão, abdução e rotação externa).",
         "Text7",
         "alterquadril30"},
        {"Teste de Ober",
         "Option12",
         "Option17",
         "Option18",
         31,
         "Text1(12)",
         "Combo12",
         usualResults,
         {photo(19, 39, 37), photo(20, 38, 36)},
         "quadrilober.JPG",
         "Teste de Ober: este teste destina-se a detectar a presença de contratura em abdução do "
         "quadril. Com o paciente em decúbito lateral sobre o lado não examinado, o examinador "
         "flete a 90 graus o joelho do membro examinado e abduz o quadril o máximo possível, "
         "mantendo-o em extensão. Ao ser solto, o membro normal cai em adução; na presença de "
         "contratura do trato iliotibial, o membro permanece abduzido.",
         "Text6",
         "alterquadril31"},
        {"Medida do comprimento dos membros",
         "Option4",
         "Option6",
         "Option5",
         32,
         "Text1(3)",
         "Combo4",
         usualResults,
         {photo(21, 16, 18), photo(22, 17, 19)},
         "quadrilmedcom.JPG",
         "Medida do comprimento dos membros: é realizada para verificarmos se existe discrepância "
         "de comprimento de um membro em relação ao outro. Com o paciente em decúbito dorsal, a "
         "pelve nivelada e os membros inferiores em posição simétrica, mede-se de cada lado a "
         "distância da espinha ilíaca ântero-superior ao maléolo medial, que revela a discrepância "
         "real (fig. 1). A distância da cicatriz umbilical ao maléolo medial revela a discrepância "
         "aparente (fig. 2), própria da obliquidade pélvica ou das contraturas do quadril, quando "
         "as medidas reais são iguais.",
         "Text5",
         "alterquadril32"},
    };
    return tests;
}

const OtherTests& otherTests() {
    static const OtherTests o{"Option11", "Text2", "maistestequadril"};
    return o;
}

const SpecialTest& motorTests() {
    static const SpecialTest t{
        "Testes motores",
        "Option27",
        "Option22",
        "Option24",
        33,
        "Text1(5)",
        "Combo5",
        {"Prejudicado", "Grau 0", "Grau 1", "Grau 2", "Grau 3", "Grau 4", "Grau 5"},
        {},
        {},
        motorParagraph};
    return t;
}

const SpecialTest& sensitiveTests() {
    static const SpecialTest t{
        "Testes sensitivos",
        "Option26",
        "Option25",
        "Option28",
        34,
        "Text1(6)",
        "Combo6",
        {"Sem alterações sensitivas", freeTyping},
        {photo(23, 23, 21), photo(24, 22, 20)},
        "quadrilsensi.JPG",
        "Testes Sensitivos: as raízes que suprem sensitivamente a pele da região do quadril e coxa "
        "são: T12(área do ligamento inguinal), L1(terço superior da coxa), L2(terço médio da "
        "coxa),L3(terço inferior da coxa), todos estes na face anterior do membro.Na face "
        "posterior do membro, as raízes de S1 e S2 suprem a sensibilidade de extensa área que vai "
        "desde a prega glútea até a fossa poplítea."};
    return t;
}

namespace {

// The movements page adds "Descrição das alterações:" after the lesions.
Control withAlterations(Control group) {
    for (Control& c : group.children)
        if (c.name == names::movementFrame(movementGroup().list))
            for (auto it = c.children.begin(); it != c.children.end(); ++it)
                if (it->name == movementGroup().description) {
                    c.children.insert(it + 1, memo("Text1(1)", "Descrição das alterações:")
                                                  .height(4)
                                                  .stores("maislesaoquadril"));
                    return group;
                }
    return group;
}

Control functionalPage(ExamBuilder& b) {
    std::vector<Control> boxes;
    for (const FunctionalBox& f : functionalBoxes())
        boxes.push_back(check(f.box, f.caption).stores(f.column));
    boxes.push_back(
        memo("Text1(14)", "Descrição das lesões:").height(4).stores("descrilesaoquadril"));
    b.rule([](Form& form) {
        form.on("Combo10", [](Form& fm) {
            const QString chosen = fm.text("Combo10");
            fm.setVisible(limitationsFrame(),
                          !chosen.isEmpty() && chosen != functionalSentences().first());
        });
    });
    return frame("Frame[Combo10]", {},
                 {fixed("Combo10", {}, functionalSentences()).stores("funcionalquadril"),
                  frame(limitationsFrame(), {}, std::move(boxes)).hidden(),
                  b.photos(functionalPhotos())});
}

std::vector<Control> neurologicalPage(ExamBuilder& b) {
    const SpecialTest& motor = motorTests();
    const SpecialTest& sensitive = sensitiveTests();
    Control motorPage = b.test(motor);
    forms::Control& motorBox = motorPage.children.at(1).children.front();
    motorBox.initial = motorScreenText();
    motorBox.lines = 20; // the description and the whole grading
    const FreeText& result = sensitiveResult();
    Control sensitivePage =
        b.test(sensitive, {memo(result.box).height(3).hidden().stores(result.boxColumn)});
    const QString introduction = introductionFrame(neurologicalIntroduction.list);
    b.rule([motor, sensitive, result, introduction](Form& form) {
        introductionRule(form, neurologicalIntroduction);
        form.on(result.list, [result](Form& fm) {
            const bool free = fm.text(result.list) == freeTyping;
            fm.setVisible(result.box, free);
            if (free)
                fm.focus(result.box);
        });
        const QStringList pages{introduction, names::testFrame(motor.number),
                                names::testFrame(sensitive.number)};
        const QStringList buttons{"Option23", motor.option, sensitive.option};
        form.on(neurologicalChoice, [pages, buttons](Form& fm) {
            for (int i = 0; i < pages.size(); ++i)
                fm.setVisible(pages[i], fm.isChosen(buttons[i]));
        });
        // Choosing the page in the selector starts it with no sub-page open.
        form.on(names::selector, [pages](Form& fm) {
            if (!fm.isChosen(names::partOption(5)))
                return;
            fm.clearChoice(neurologicalChoice);
            fm.hide(pages);
        });
    });
    return {
        options(neurologicalChoice, {},
                {option("Option23", "Introdução"), option(motor.option, motor.caption),
                 option(sensitive.option, sensitive.caption)})
            .across(),
        frame(introduction, "Introdução", introductionControls(neurologicalIntroduction)).hidden(),
        std::move(motorPage), std::move(sensitivePage)};
}

} // namespace

const ExamScreen& examScreen() {
    static const ExamScreen s = [] {
        ExamBuilder b("QUADRIL");
        b.part("INSPEÇÃO", {b.freeText(inspection()), b.photos(inspectionPhotos())});
        b.part("PALPAÇÃO",
               {b.freeText(palpation()), label(palpationPicture, {}), b.photos(palpationPhotos())});
        b.part("MOVIMENTOS", {withAlterations(b.movements(movementGroup()))});
        b.part("TESTES FUNCIONAIS", {functionalPage(b)}, "Testes funcionais");
        b.rule([](Form& form) { introductionRule(form, testsIntroduction); });
        b.tests(specialTests(), otherTests(),
                TestsIntroduction{"Option29", frame(introductionFrame(testsIntroduction.list), {},
                                                    introductionControls(testsIntroduction))});
        b.part("EXAME NEUROLÓGICO", neurologicalPage(b), "Exame neurológico");
        ExamScreen out = std::move(b).finish();
        out.pictures.push_back({palpationPicture, "quadrilpalp.JPG"});
        return out;
    }();
    return s;
}

const Screen* screen() {
    return examScreen().screen.get();
}

namespace {

// The hips section's own report steps, over the shared rules.
class HipsWriter {
public:
    HipsWriter(const Form& form, ReportContext& context)
        : f_(form)
        , c_(context)
        , s_(form, context)
        , w_(context.writer) {}

    void firstPart() {
        s_.heading("QUADRIL", "INSPEÇÃO:");
        w_.typeText(withFullStop(f_, inspection()));
        s_.photos(inspectionPhotos());
        s_.subheading("PALPAÇÃO:");
        s_.freeText(palpation());
        s_.centredFigure("quadrilpalp.JPG");
        s_.photos(palpationPhotos());
        s_.line("MOVIMENTOS:");
        movements();
    }

    void secondPart() {
        w_.setFont(c_.fontName, c_.fontSize);
        functional();
        s_.line("TESTES ESPECIAIS:");
        if (introduction(testsIntroduction)) {
            for (const SpecialTest& t : specialTests())
                if (applyState(f_, t) == 1)
                    test(t);
            const QString others = f_.text(otherTests().box);
            if (!others.isEmpty()) {
                s_.subheading("OUTROS TESTES:");
                w_.typeText(others);
            }
        }
        s_.line("EXAME NEUROLÓGICO:");
        if (!introduction(neurologicalIntroduction))
            return;
        if (applyState(f_, motorTests()) == 1)
            motor();
        if (applyState(f_, sensitiveTests()) == 1)
            sensitive();
    }

private:
    void blank() {
        w_.typeParagraph();
        w_.typeParagraph();
    }
    void inlineFigure(const QString& file) { w_.addPicture(QDir(c_.programFolder).filePath(file)); }

    void movements() {
        const MovementGroup& g = movementGroup();
        const QString sentence = f_.text(g.list);
        s_.line(sentence);
        if (sentence != limitedMovements)
            return; // the preserved sentence alone, whatever the page still holds
        for (const bool right : {true, false}) {
            s_.line(right ? g.rightHeading : g.leftHeading);
            w_.typeParagraph();
            for (const Movement& m : g.movements) {
                if (!f_.checked(right ? m.right : m.left))
                    continue;
                w_.typeParagraph();
                w_.typeText(QStringLiteral("- ") + m.reportText + QLatin1Char(' '));
                inlineFigure(m.figure);
            }
        }
        s_.textIfPresent(g.description);
        s_.photos(g.photos);
        s_.textIfPresent("Text1(1)");
    }

    void functional() {
        s_.subheading("TESTES FUNCIONAIS:");
        const QString chosen = f_.text("Combo10");
        if (chosen == functionalSentences().last()) {
            s_.line(chosen);
            for (const FunctionalBox& b : functionalBoxes())
                if (f_.checked(b.box)) {
                    w_.typeParagraph();
                    w_.typeText(QStringLiteral("- ") + b.caption);
                }
            s_.textIfPresent("Text1(14)");
        } else {
            w_.typeText(chosen + QLatin1Char('.'));
        }
        s_.photos(functionalPhotos());
    }

    // The introduction sentence; false when the tests were not performed
    // (the sentence and its free text then close the block).
    bool introduction(const Introduction& i) {
        const QString chosen = f_.text(i.list);
        if (chosen == negativity) {
            s_.line(chosen + QLatin1Char('.'));
        } else if (isNotPerformed(chosen)) {
            s_.line(chosen + QLatin1Char('.'));
            s_.line(f_.text(i.box) + QLatin1Char('.'));
            return false;
        }
        return true;
    }

    // The description keeps the alignment in force, as the tests before left it.
    void test(const SpecialTest& t) {
        blank();
        w_.typeText(t.reportText);
        s_.centredFigure(t.figure);
        result(f_.text(t.result) + QLatin1Char('.'));
        for (const Photo& p : t.photos)
            s_.photo(p);
        s_.textIfPresent(t.alterations);
    }

    void result(const QString& text) {
        s_.line(QStringLiteral("Resultado:"));
        w_.typeParagraph();
        w_.typeText(text);
    }

    void motor() {
        blank();
        w_.typeText(motorTests().reportText);
        blank();
        w_.typeText(asiaSentence());
        blank();
        for (qsizetype i = 0; i < gradeLines().size(); ++i) {
            if (i > 0)
                w_.typeParagraph();
            w_.typeText(gradeLines().at(i));
        }
        blank();
        w_.typeText(QStringLiteral("Resultado: ") + f_.text(motorTests().result) +
                    QLatin1Char('.'));
    }

    void sensitive() {
        const SpecialTest& t = sensitiveTests();
        blank();
        w_.typeText(t.reportText);
        s_.centredFigure(t.figure);
        s_.line(QStringLiteral("Resultado:"));
        w_.typeParagraph();
        s_.freeText(sensitiveResult());
        for (const Photo& p : t.photos)
            s_.photo(p);
    }

    const Form& f_;
    ReportContext& c_;
    SectionWriter s_;
    document::DocumentWriter& w_;
};

} // namespace

void writeSection(const Form& form, int pass, ReportContext& context) {
    HipsWriter w(form, context);
    if (pass == 3)
        w.firstPart();
    else if (pass == 4)
        w.secondPart();
}

} // namespace exams::hips
