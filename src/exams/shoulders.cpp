#include "exams/shoulders.h"

#include "exams/section_writer.h"

namespace exams::shoulders {

using namespace forms;

namespace {

QString campo(int i) {
    return QStringLiteral("campo(%1)").arg(i);
}
// Photo row n of the module: title column fotoombroN, path column localombroN.
Photo photo(int n, int title, int path) {
    return {campo(title), campo(path), QStringLiteral("fotoombro%1").arg(n),
            QStringLiteral("localombro%1").arg(n)};
}

const QString noChanges = QStringLiteral("Sem alterações bilateralmente");

} // namespace

const FreeText& inspection() {
    static const FreeText f{
        "Combo1",
        "inspeombro",
        {"Ausência de retrações, abaulamentos ou deformidades em ambos ombros na visão macro"},
        "Text1(0)",
        "inspedigiombro"};
    return f;
}

const FreeText& painfulArc() {
    static const FreeText f{"Combo3",   "arcoombro",     {noChanges},
                            "Text1(3)", "arcodigiombro", "ombrosarcodol.JPG"};
    return f;
}

// Stored with the case since the palpation findings were lost on reopening.
const FreeText& palpation() {
    static const FreeText f{"Combo4",   "palpaombro",     {noChanges},
                            "Text1(4)", "palpadigiombro", "ombrospalp.JPG"};
    return f;
}

const std::vector<Photo>& inspectionPhotos() {
    static const std::vector<Photo> p{photo(1, 107, 109), photo(2, 108, 110)};
    return p;
}

const std::vector<Photo>& palpationPhotos() {
    static const std::vector<Photo> p{photo(23, 16, 18), photo(24, 17, 19)};
    return p;
}

const MovementGroup& movementGroup() {
    static const MovementGroup g = [] {
        MovementGroup m;
        m.list = "Combo2";
        m.listColumn = "moviombro";
        m.preserved = "Observa-se a preservação de todos os movimentos em ambas os ombros do(a) "
                      "Reclamante.";
        m.rightCaption = "Ombro direito";
        m.leftCaption = "Ombro esquerdo";
        m.rightHeading = "OMBRO DIREITO:";
        m.leftHeading = "OMBRO ESQUERDO: ";
        struct Row {
            const char* caption;
            const char* report;
            const char* figure;
        };
        const Row rows[] = {
            {"Extensão", "Extensão", "ombroextensao.JPG"},
            {"Flexão", "Flexão", "ombroflexao.JPG"},
            {"Adução", "Adução", "ombroaducao.JPG"},
            {"Abdução", "Abdução", "ombrosabducao.JPG"},
            {"Rotação Interna", "Rotação interna", "ombrosrotin.JPG"},
            {"Rotação Externa", "Rotação externa", "ombrosrotex.JPG"},
            {"Elevação Escapular", "Elevação Escapular", "ombroselevesc.JPG"},
            {"Flexão e Extensão Horizontal", "Flexão e Extensão Horizontal", "ombrosfleext.JPG"}};
        // Right boxes Check1..Check8 (cc1..cc8); left boxes run backwards,
        // Check16..Check9 (cc9..cc16).
        for (int i = 0; i < 8; ++i)
            m.movements.push_back(
                {QString::fromUtf8(rows[i].caption), QString::fromUtf8(rows[i].report),
                 QString::fromUtf8(rows[i].figure), QStringLiteral("Check%1").arg(i + 1),
                 QStringLiteral("Check%1").arg(16 - i), QStringLiteral("cc%1").arg(i + 1),
                 QStringLiteral("cc%1").arg(i + 9)});
        m.description = "Text1(2)";
        m.descriptionColumn = "lesaomoviombro";
        m.photos = {photo(3, 0, 2),  photo(4, 1, 3),  photo(5, 4, 6),   photo(6, 5, 7),
                    photo(7, 8, 10), photo(8, 9, 11), photo(9, 12, 14), photo(10, 13, 15)};
        return m;
    }();
    return g;
}

const std::vector<SpecialTest>& specialTests() {
    static const std::vector<SpecialTest> tests{
        {"Teste do impacto de Neer",
         "Option20",
         "Option19",
         "Option10",
         5,
         "Text1(13)",
         "Combo13",
         usualResults,
         {photo(11, 40, 42), photo(12, 41, 43)},
         "ombrosneer.JPG",
         "Teste do impacto de Neer: Paciente sentado ou em pé. O examinador, posicionado atrás "
         "do paciente, apoia uma das mãos na parte superior da escápula e a outra no cotovelo, "
         "e eleva passivamente o membro superior em pronação completa, com a escápula "
         "estabilizada. A dor indica impacto subacromial ou ruptura dos tendões do manguito "
         "rotador."},
        {"Teste de Jobe",
         "Option14",
         "Option15",
         "Option16",
         6,
         "Text1(10)",
         "Combo9",
         usualResults,
         {photo(13, 31, 29), photo(14, 30, 28)},
         "ombrosjobe.JPG",
         "Teste de Jobe: Ombros abduzidos a 90° e, plano de escápula. Examinador força ao nível "
         "dos cotovelos no sentido da adução. A fraqueza indica déficit de força do "
         "supraespinhoso."},
        {"Teste de Hawkins",
         "Option13",
         "Option9",
         "Option8",
         7,
         "Text1(11)",
         "Combo11",
         usualResults,
         {photo(15, 32, 34), photo(16, 33, 35)},
         "ombroshawkins.JPG",
         "Teste de Hawkins: Ombro abduzido a 90° e cotovelo fletido a 90°. O Examinador "
         "sustenta pelo cotovelo e roda internamente. A dor indica impacto subacromial ou "
         "ruptura dos tendões da bainha rotatória."},
        {"Teste do Yergason",
         "Option12",
         "Option17",
         "Option18",
         8,
         "Text1(12)",
         "Combo12",
         usualResults,
         {photo(17, 39, 37), photo(18, 38, 36)},
         "ombrosyergason.JPG",
         "Teste do Yergason: Paciente com ombro em posição neutra e cotovelo em flexão de 90°. "
         "O examinador solicita supinação ativa do paciente contra resistência e ao mesmo tempo "
         "faz rotação externa passiva do ombro. Indica tenossinovite e/ou subluxação da cabeça "
         "longa do bíceps."},
        {"Teste de Gerber",
         "Option21",
         "Option6",
         "Option5",
         9,
         "Text1(5)",
         "Combo5",
         usualResults,
         {photo(19, 20, 22), photo(20, 21, 23)},
         "ombrosgerber.JPG",
         "Teste de Gerber: O paciente coloca o dorso da mão ao nível de L5 e procura ativamente "
         "afastá-la das costas com uma leve pressão do examinador contra o movimento exercido. "
         "A incapacidade de execução deste movimento indica grave lesão do subescapular."},
        {"Teste de Patte",
         "Option22",
         "Option23",
         "Option24",
         10,
         "Text1(6)",
         "Combo6",
         usualResults,
         {photo(21, 27, 25), photo(22, 26, 24)},
         "ombrospatte.JPG",
         "Teste de Patte: Exclusivo para avaliação do infraespinal, solicita-se ao paciente que "
         "resista à força de rotação interna feita pelo examinador. A resistência diminuída do "
         "lado acometido indica provável ruptura do tendão do infraespinal. A incapacidade de "
         "manter o membro na posição do teste, com queda do antebraço em rotação interna "
         "(''drop arm''), por não vencer a gravidade, indica lesão extensa do manguito rotador "
         "com comprometimento completo do infraespinal."},
    };
    return tests;
}

const OtherTests& otherTests() {
    static const OtherTests o{"Option11", "Text2", "maistesteombro"};
    return o;
}

const ExamScreen& examScreen() {
    static const ExamScreen s = [] {
        ExamBuilder b("OMBROS");
        b.part("INSPEÇÃO",
               {b.freeText(inspection()), b.photos(inspectionPhotos()),
                memo("Text1(1)", "Descrição das lesões:").height(4).stores("lesaoombro")});
        b.part("MOVIMENTOS", {b.movements(movementGroup())});
        b.part("ARCO DOLOSO", {b.freeText(painfulArc())});
        b.part("PALPAÇÃO", {b.freeText(palpation()), b.photos(palpationPhotos())});
        b.tests(specialTests(), otherTests());
        return std::move(b).finish();
    }();
    return s;
}

const Screen* screen() {
    return examScreen().screen.get();
}

void writeSection(const Form& form, int pass, ReportContext& context) {
    if (pass != 2)
        return;
    SectionWriter s(form, context);
    s.heading("OMBROS", "INSPEÇÃO:");
    s.freeText(inspection());
    s.photos(inspectionPhotos());
    s.textIfPresent("Text1(1)");
    s.line("MOVIMENTOS:");
    s.movements(movementGroup());
    s.subheading("ARCO DOLOSO:");
    s.freeText(painfulArc());
    s.centredFigure(painfulArc().picture);
    s.subheading("PALPAÇÃO:");
    s.freeText(palpation());
    s.centredFigure(palpation().picture);
    s.photos(palpationPhotos());
    s.specialTests(specialTests(), otherTests());
}

} // namespace exams::shoulders
