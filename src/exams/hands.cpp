#include "exams/hands.h"

#include "exams/section_writer.h"

namespace exams::hands {

using namespace forms;

namespace {

QString campo(int i) {
    return QStringLiteral("campo(%1)").arg(i);
}
// Photo row n of the module: title column fotomaoN, path column localmaoN.
Photo photo(int n, int title, int path) {
    return {campo(title), campo(path), QStringLiteral("fotomao%1").arg(n),
            QStringLiteral("localmao%1").arg(n)};
}

const QString fingerFlexionLabel =
    QStringLiteral("Flexão dos Dedos: Flexor Profundo e Flexor Superficial.");
const QString resultCaption = QStringLiteral("Resultado:");

// A free-text choice whose list carries a caption of its own ("Resultado:").
Control captioned(Control freeTextFrame, const QString& caption) {
    freeTextFrame.children.front().caption = caption;
    return freeTextFrame;
}

// Blank line, justified, "Resultado:", a paragraph end and the result as given.
void result(SectionWriter& s, const QString& text) {
    s.line(resultCaption);
    s.writer().typeParagraph();
    s.writer().typeText(text);
}

} // namespace

const FreeText& inspection() {
    static const FreeText f{
        "Combo1",
        "inspecaomao",
        {"Ausência de retrações, abaulamentos ou deformidades em ambas as mãos na visão macro"},
        "Text1(0)",
        "inspecaodigitarmao"};
    return f;
}

const FreeText& palpation() {
    static const FreeText f{
        "Combo3", "palpamao", {"Sem alterações bilateralmente"}, "Text1(4)", "palpadigitarmao"};
    return f;
}

const FreeText& neurological() {
    static const FreeText f{"Combo6",
                            "neumao",
                            {"Não foram observadas anormalidades em ambas as mãos"},
                            "Text1(7)",
                            "neudigitarmao"};
    return f;
}

const FreeText& fingerFlexion() {
    static const FreeText f{"Combo5",
                            "neuresul",
                            {"Flexor superficial e profundo íntegros"},
                            "Text1(8)",
                            "neuresuldigi"};
    return f;
}

const FreeText& sensibility() {
    static const FreeText f{
        "Combo10", "sensimao", {"Sem alterações tácteis bilaterais"}, "Text1(9)", "sensidigimao"};
    return f;
}

const FreeText& temperature() {
    static const FreeText f{"Combo8",
                            "tempmao",
                            {"Sem alterações de temperatura bilateralmente"},
                            "Text1(6)",
                            "tempdigimao"};
    return f;
}

const std::vector<Photo>& inspectionPhotos() {
    static const std::vector<Photo> p{photo(1, 107, 109), photo(2, 108, 110)};
    return p;
}
const std::vector<Photo>& lesionPhotos() {
    static const std::vector<Photo> p{photo(3, 0, 2), photo(4, 1, 3)};
    return p;
}
const std::vector<Photo>& palpationPhotos() {
    static const std::vector<Photo> p{photo(5, 11, 9), photo(6, 10, 8)};
    return p;
}
const std::vector<Photo>& strengthPhotos() {
    static const std::vector<Photo> p{photo(7, 7, 5), photo(8, 6, 4)};
    return p;
}
const std::vector<Photo>& fingerFlexionPhotos() {
    static const std::vector<Photo> p{photo(9, 12, 14), photo(10, 13, 15)};
    return p;
}
const std::vector<Photo>& neurologicalPhotos() {
    static const std::vector<Photo> p{photo(11, 16, 18), photo(12, 17, 19)};
    return p;
}
const std::vector<Photo>& sensibilityPhotos() {
    static const std::vector<Photo> p{photo(13, 27, 25), photo(14, 26, 24)};
    return p;
}
const std::vector<Photo>& temperaturePhotos() {
    static const std::vector<Photo> p{photo(15, 20, 22), photo(16, 21, 23)};
    return p;
}

const QStringList& strengthGrades() {
    static const QStringList g{
        "0- músculo paralisado",
        "1- músculo apresentando contração, porém sem produzir movimento",
        "2- músculo contrai e produz movimento incapaz de vencer a força da gravidade",
        "3- músculo contrai e produz movimento capaz de vencer a força da gravidade, mas incapaz "
        "de vencer uma pequena resistência do examinador",
        "4- músculo contrai e é capaz de vencer uma certa resistência do examinador",
        "5- músculo considerado normal para o biotipo do paciente. Pode-se medir a força "
        "muscular na mão utilizando diversos modelos de dinamômetros"};
    return g;
}

const QStringList& secondResults() {
    static const QStringList r{"Negativo", "Positivo"};
    return r;
}

const MovementGroup& movementGroup() {
    static const MovementGroup g = [] {
        MovementGroup m;
        m.list = "Combo2";
        m.listColumn = "movimao";
        m.preserved =
            "Observa-se a preservação de todos os movimentos em ambas as mãos do(a) Reclamante.";
        m.rightCaption = "Mão direita";
        m.leftCaption = "Mão esquerda";
        m.rightHeading = "MÃO DIREITA:";
        m.leftHeading = "MÃO ESQUERDA: ";
        struct Row {
            const char* caption;
            const char* figure;
        };
        const Row rows[] = {{"Extensão", "maoextensao.JPG"},
                            {"Flexão", "maoflexao.JPG"},
                            {"Pronação", "maopronacao.JPG"},
                            {"Supinação", "maosupinacao.JPG"},
                            {"Desvio Radial", "maodesvioradial.JPG"},
                            {"Desvio Ulnar", "maodesvioulnar.JPG"},
                            {"Preensão", "maopreensao.JPG"},
                            {"Movimentos de Pinça", "maomovimentosdepinca.JPG"}};
        // Right boxes Check1..Check8 (che1..che8); left boxes run backwards,
        // Check16..Check9 (che9..che16).
        for (int i = 0; i < 8; ++i) {
            const QString caption = QString::fromUtf8(rows[i].caption);
            m.movements.push_back(
                {caption, caption, QString::fromUtf8(rows[i].figure),
                 QStringLiteral("Check%1").arg(i + 1), QStringLiteral("Check%1").arg(16 - i),
                 QStringLiteral("che%1").arg(i + 1), QStringLiteral("che%1").arg(i + 9)});
        }
        m.description = "Text1(2)";
        m.descriptionColumn = "lesaomovimao";
        return m; // this page has no photo rows
    }();
    return g;
}

const std::vector<SpecialTest>& specialTests() {
    static const std::vector<SpecialTest> tests{
        {"Teste de Phalen",
         "Option20",
         "Option19",
         "Option10",
         1,
         "Text1(13)",
         "Combo13",
         usualResults,
         {photo(17, 40, 42), photo(18, 41, 43)},
         "maophalen.JPG",
         "Teste de Phalen: Avalia a compressão do nervo mediano no túnel do carpo, através da "
         "flexão dos punhos à 90º durante pelo menos 1 (um) minuto. Se estiver comprimido o "
         "paciente irá relatar parestesia (dormência) na mão em resposta."},
        {"Teste de Tinel",
         "Option14",
         "Option15",
         "Option16",
         2,
         "Text1(10)",
         "Combo9",
         usualResults,
         {photo(19, 31, 29), photo(20, 30, 28)},
         "maotinel.JPG",
         "Teste de Tinel: É utilizado para detectar a presença de um neuroma ou pesquisar a "
         "recuperação de uma lesão neural, por compressão sobre o trajeto do nervo. O teste será "
         "positivo quando o paciente relatar sensação de choque no território do nervo."},
        {"Manobra de Filkenstein",
         "Option13",
         "Option9",
         "Option8",
         3,
         "Text1(11)",
         "Combo11",
         usualResults,
         {photo(21, 32, 34), photo(22, 33, 35)},
         "maofilkenstein.JPG",
         "Manobra de Filkenstein: Avalia a presença de tenossinovite de De Quervain. O paciente "
         "fecha a mão com o polegar envolvido pelos demais dedos; o examinador estabiliza o "
         "antebraço com uma das mãos e, com a outra, realiza o desvio ulnar do punho. A dor na "
         "face lateral da extremidade distal do rádio, sobre o processo estiloide, indica "
         "tenossinovite de De Quervain."},
        {"Teste de Durkan",
         "Option12",
         "Option17",
         "Option18",
         4,
         "Text1(12)",
         "Combo12",
         usualResults,
         {photo(23, 39, 37), photo(24, 38, 36)},
         "maodurkan.JPG",
         "Teste de Durkan: É utilizado para detectar a presença de um neuroma ou pesquisar a "
         "recuperação de uma lesão neural, por compressão sobre o trajeto do nervo. O teste será "
         "positivo quando o paciente relatar sensação de dormência no território do nervo."},
    };
    return tests;
}

const OtherTests& otherTests() {
    static const OtherTests o{"Option11", "Text2", "maistestemao"};
    return o;
}

const ExamScreen& examScreen() {
    static const ExamScreen s = [] {
        ExamBuilder b("MAO");
        b.part("INSPEÇÃO", {b.freeText(inspection()), b.photos(inspectionPhotos()),
                            memo("Text1(1)", "Descrição das lesões:").height(4).stores("descrimao"),
                            b.photos(lesionPhotos())});
        b.part("MOVIMENTOS", {b.movements(movementGroup())});
        b.part("PALPAÇÃO",
               {b.freeText(palpation()), b.photos(palpationPhotos()),
                frame("Frame[ForcaMuscular]", "FORÇA MUSCULAR",
                      {fixed("Combo4", {}, strengthGrades()).stores("forcamao"),
                       memo("Text1(3)", "Conclusão:").height(3).stores("concluforcamao"),
                       b.photos(strengthPhotos()),
                       memo("Text1(5)", "Digitação livre:").height(3).stores("digiforcamao")})});
        b.part("EXAME NEUROLÓGICO",
               {b.freeText(neurological()), label("Label[FlexaoDedos]", fingerFlexionLabel),
                b.photos(fingerFlexionPhotos()),
                captioned(b.freeText(fingerFlexion()), resultCaption),
                b.photos(neurologicalPhotos()),
                fixed("Combo7", resultCaption, secondResults()).stores("resulmao2")});
        b.part("SENSIBILIDADE TÁCTIL", {b.freeText(sensibility()), b.photos(sensibilityPhotos())});
        b.part("TEMPERATURA", {b.freeText(temperature()), b.photos(temperaturePhotos())});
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
    s.heading("MÃOS E PUNHOS", "INSPEÇÃO:");
    s.freeText(inspection());
    s.photos(inspectionPhotos());
    s.textIfPresent("Text1(1)");
    s.photos(lesionPhotos());
    s.line("MOVIMENTOS:");
    s.movements(movementGroup());

    s.subheading("PALPAÇÃO:");
    s.freeText(palpation());
    s.photos(palpationPhotos());

    // The grade is written as listed: it is not a sentence of its own.
    s.subheading("FORÇA MUSCULAR:");
    s.writer().typeText(form.text("Combo4"));
    s.textIfPresent("Text1(3)");
    s.photos(strengthPhotos());
    s.textIfPresent("Text1(5)");

    s.subheading("EXAME NEUROLÓGICO:");
    s.freeText(neurological());
    s.line(fingerFlexionLabel);
    s.photos(fingerFlexionPhotos());
    const FreeText& flexion = fingerFlexion();
    result(s, form.text(flexion.list) == freeTyping ? form.text(flexion.box)
                                                    : form.text(flexion.list));
    s.photos(neurologicalPhotos());
    result(s, form.text("Combo7") + QLatin1Char('.'));

    s.subheading("SENSIBILIDADE TÁCTIL:");
    s.freeText(sensibility());
    s.photos(sensibilityPhotos());
    s.subheading("TEMPERATURA:");
    s.freeText(temperature());
    s.photos(temperaturePhotos());
    s.specialTests(specialTests(), otherTests());
}

} // namespace exams::hands
