// The "COLUNA CERVICAL" section of the report, written in the third pass from
// the cervical-spine screen's Form as the report generator finds it.
#include "cervical_fixture.h"
#include "hands_fixture.h" // paragraphsAfter

#include "exams/exam_conventions.h"

#include <QFile>

using namespace exams_tests;

namespace {

// These are exact report paragraphs compared whole, so any change of wording or punctuation fails
// the tests.
const QString limited = QStringLiteral("Estão limitados os seguintes movimentos:");
const QString preserved = QStringLiteral(
    "Observa-se a preservação de todos os movimentos da coluna cervical do(a) Reclamante.");
const QString inspectionSentence =
    QStringLiteral("Ausência de retrações musculares e abaulamentos ou desvios em coluna cervical");
const QString palpationSentence =
    QStringLiteral("Palpação indolor dos processos espinhosos e musculatura paravertebral. "
                   "Ausência de espasticidade muscular local.");
const QString sensibilitySentence =
    QStringLiteral("Não refere dores irradiadas e/ou parestesias em membros superiores");
const QString spurling = QStringLiteral(
    "Manobra de Spurling: Realizado com compressão progressiva da cabeça; ocasiona um aumento da "
    "dor cervical, devido ao estreitamento foraminal, aumento da pressão na raiz acometida, "
    "sobrecarga nas facetas articulares e sensibilização muscular.");
const QString abduction =
    QStringLiteral("Teste da abdução do ombro: Para o estudo de compressão de raízes nervosas "
                   "periféricas. O paciente refere dores cervicais quando abduz o ombro.");
const QString distractionStart = QStringLiteral(
    "Teste da distração: Para o estudo de compressão de raízes nervosas periféricas.");

// Takes the distraction text from the third entry of the tests table; only its opening sentence is
// pinned, by the check in NormalFindings.
QString distraction() {
    return exams::cervical_spine::specialTests().at(2).reportText;
}

// Returns the first paragraph matching `text` at or after index `from`, or a static empty
// paragraph when find gives a negative index, so a missing paragraph compares unequal rather than
// being indexed with -1.
const testing_support::DocxParagraph& at(const testing_support::DocxDocument& doc,
                                         const QString& text, int from = 0) {
    static const testing_support::DocxParagraph none;
    const int i = doc.find(text, from);
    return i < 0 ? none : doc.paragraphs[size_t(i)];
}

// Reads a reference figure from the build directory; empty when the file can't be opened, which is
// why MovementFigures first checks each file is not empty.
QByteArray figure(const QString& file) {
    QFile f(QStringLiteral(ZV_BIN_DIR) + "/" + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A screen never opened: the generator loads the stored row and writes it.
TEST(CervicalSection, ScreenNeverOpenedWritesManyStoredFindings) {
    CervicalFixture f;
    const QString photo = f.photo("foto.jpg");
    // "Digitação livre" values are replaced in the report by their matching ...digi text. The
    // second photo's file does not exist, so neither its picture nor its title "Frente" appears;
    // aplicar18 is 0, so the abduction test stays out though its result is Positivo; mcc1, mcc5
    // and mcc6 give Flexão and both rotations.
    f.store82({{"inspecolunac", "Digitação livre"},
               {"inspecolunacdigi", "Retificação da lordose cervical."},
               {"fotocolunac1", "Perfil"},
               {"localcolunac1", photo},
               {"fotocolunac2", "Frente"},
               {"localcolunac2", "/nao/existe/frente.jpg"},
               {"lesaocolunac", "Contratura do trapézio à direita."},
               {"movicolunac", limited},
               {"mcc1", 1}, // Flexão
               {"mcc5", 1},
               {"mcc6", 1},
               {"descricolunac", "Dor nos últimos graus da rotação."},
               {"fotocolunac3", "Rotação"},
               {"localcolunac3", photo},
               {"palpacolunac", "Digitação livre"},
               {"palpacolunacdigi", "Dor à palpação da musculatura paravertebral cervical."},
               {"fotocolunac9", "Palpação"},
               {"localcolunac9", photo},
               {"descripalpacolunac", "Ponto-gatilho no trapézio direito."},
               {"sensicolunac", "Digitação livre"},
               {"sensicolunacdigi", "Parestesia no território de C6 à direita."},
               {"aplicar17", 1},
               {"resulteste17", "Positivo"},
               {"fotocolunac10", "Spurling"},
               {"localcolunac10", photo},
               {"aplicar18", 0},
               {"resulteste18", "Positivo"},
               {"aplicar19", 1},
               {"resulteste19", "Negativo"},
               {"maistestecolunac", "Teste de Adson negativo bilateralmente."}});

    const testing_support::DocxDocument doc = f.cervicalReport();
    // The blank paragraphs that paragraphsAfter shows below are absent here, and so are the
    // pictures, so photo titles such as "Perfil" mark where photos stand.
    EXPECT_EQ(lines(doc), (QStringList{"COLUNA CERVICAL",
                                       "INSPEÇÃO:",
                                       "Retificação da lordose cervical.",
                                       "Perfil",
                                       "Contratura do trapézio à direita.",
                                       "MOVIMENTOS:",
                                       limited,
                                       "- Flexão ",
                                       "- Rotação Interna ",
                                       "- Rotação Externa ",
                                       "Dor nos últimos graus da rotação.",
                                       "Rotação",
                                       "PALPAÇÃO:",
                                       "Dor à palpação da musculatura paravertebral cervical.",
                                       "Palpação",
                                       "Ponto-gatilho no trapézio direito.",
                                       "SENSIBILIDADE:",
                                       "Parestesia no território de C6 à direita.",
                                       "TESTES ESPECIAIS:",
                                       spurling,
                                       "Resultado:",
                                       "Positivo.",
                                       "Spurling",
                                       distraction(),
                                       "Resultado:",
                                       "Negativo.",
                                       "OUTROS TESTES:",
                                       "Teste de Adson negativo bilateralmente."}));

    // The heading alone is bold, the section justified.
    const auto& heading = at(doc, "COLUNA CERVICAL");
    ASSERT_FALSE(heading.runs.empty());
    EXPECT_TRUE(heading.runs.front().bold);
    // "both" is the Office Open XML value for justified text.
    EXPECT_EQ(heading.alignment, "both");
    EXPECT_FALSE(at(doc, "INSPEÇÃO:").runs.front().bold);
    // A blank line after the sentence, each movement on its line with its figure.
    EXPECT_EQ(
        paragraphsAfter(doc, "MOVIMENTOS:", 6),
        (QStringList{"", limited, "", "- Flexão ", "- Rotação Interna ", "- Rotação Externa "}));
    EXPECT_EQ(at(doc, "- Flexão ").pictures.size(), 1u);
    // Photos: the picture centred, its title below it.
    const int title = doc.find("Perfil");
    ASSERT_GT(title, 0);
    EXPECT_EQ(doc.paragraphs[size_t(title - 1)].pictures.size(), 1u);
    EXPECT_EQ(doc.paragraphs[size_t(title - 1)].alignment, "center");
    // The test's figure stands centred between its description and its result.
    const int test = doc.find(spurling);
    ASSERT_GT(test, 0);
    EXPECT_EQ(doc.paragraphs[size_t(test)].alignment, "both");
    EXPECT_EQ(doc.paragraphs[size_t(test + 2)].pictures.size(), 1u);
    EXPECT_EQ(doc.paragraphs[size_t(test + 2)].alignment, "center");
    EXPECT_EQ(doc.paragraphs[size_t(test + 2)].pictures.front().data,
              figure("colunacspurling.JPG"));
    EXPECT_EQ(at(doc, "Resultado:", test).alignment, "both");
}

// Every standard sentence chosen, tests applied and negative.
TEST(CervicalSection, NormalFindings) {
    CervicalFixture f;
    // A standard sentence gains a full stop only when it lacks one: inspection and sensibility get
    // "."; preserved movements and palpation already end with one and stay as they are.
    f.store82({{"inspecolunac", inspectionSentence},
               {"movicolunac", preserved},
               {"palpacolunac", palpationSentence},
               {"sensicolunac", sensibilitySentence},
               {"aplicar17", 1},
               {"resulteste17", "Negativo"},
               {"aplicar18", 1},
               {"resulteste18", "Negativo"},
               {"aplicar19", 1},
               {"resulteste19", "Negativo"}});
    const testing_support::DocxDocument doc = f.cervicalReport();
    EXPECT_EQ(lines(doc),
              (QStringList{"COLUNA CERVICAL", "INSPEÇÃO:", inspectionSentence + ".",
                           "MOVIMENTOS:", preserved, "PALPAÇÃO:",
                           palpationSentence, // one full stop, not two
                           "SENSIBILIDADE:", sensibilitySentence + ".",
                           "TESTES ESPECIAIS:", spurling, "Resultado:", "Negativo.", abduction,
                           "Resultado:", "Negativo.", distraction(), "Resultado:", "Negativo."}));
    EXPECT_TRUE(distraction().startsWith(distractionStart));
    // Three pictures in all: one per applied test, with no movement figure for preserved
    // movements.
    int figures = 0;
    for (const auto& p : doc.paragraphs)
        figures += int(p.pictures.size());
    EXPECT_EQ(figures, 3); // one per test, no movement figure
    EXPECT_EQ(doc.paragraphs[size_t(doc.find(abduction) + 2)].pictures.front().data,
              figure("colunacabducao.JPG"));
    EXPECT_EQ(doc.paragraphs[size_t(doc.find(distractionStart) + 2)].pictures.front().data,
              figure("colunacdis.JPG"));
}

// Nothing stored: every sub-heading, a lone "." where the free-text rule applies.
TEST(CervicalSection, EmptyScreenWritesEverySubheading) {
    CervicalFixture f;
    // Inspection, palpation and sensibility write a lone "." when empty; movements write nothing
    // under their heading, and the tests heading stands alone.
    EXPECT_EQ(lines(f.cervicalReport()),
              (QStringList{"COLUNA CERVICAL", "INSPEÇÃO:", ".", "MOVIMENTOS:", "PALPAÇÃO:", ".",
                           "SENSIBILIDADE:", ".", "TESTES ESPECIAIS:"}));
}

TEST(CervicalSection, OnlyTheThirdPassAndOnlyWhenTicked) {
    // Passes 2 and 4 write nothing for this case.
    for (int pass : {2, 4}) {
        CervicalFixture f;
        EXPECT_EQ(lines(f.cervicalReport(pass)), QStringList()) << pass;
    }
    CervicalFixture f;
    f.cervicalReport(3, [](int) { return false; });
    EXPECT_FALSE(f.forms.isLoaded(cervicalCheck)); // not ticked: not even loaded
}

// The report reads the Form of an open screen: its current, unsaved values.
TEST(CervicalSection, OpenAndEditedScreenGivesItsUnsavedValues) {
    CervicalFixture f;
    // The stored row has the sensibility sentence and abduction not applied; the open Form
    // overrides both with free text, abduction Sim with Positivo in Combo9, and limited movements
    // with Check4.
    f.store82({{"sensicolunac", sensibilitySentence}, {"aplicar18", 0}});
    forms::Form& form = f.cervical();
    form.setText("Combo10", "Digitação livre");
    form.setText("Text1(9)", "Parestesia em face lateral do antebraço esquerdo.");
    form.choose("Option15"); // abdução do ombro: Sim
    form.setText("Combo9", "Positivo");
    form.setText("Combo2", limited);
    form.setChecked("Check4", true);

    const QStringList all = lines(f.cervicalReport());
    EXPECT_EQ(between(all, "SENSIBILIDADE:", "TESTES ESPECIAIS:"),
              QStringList{"Parestesia em face lateral do antebraço esquerdo."});
    EXPECT_EQ(between(all, "MOVIMENTOS:", "PALPAÇÃO:"),
              (QStringList{limited, "- Inclinação Lateral Esquerda "}));
    // An empty end marker takes everything to the report's end.
    EXPECT_EQ(between(all, "TESTES ESPECIAIS:", {}),
              (QStringList{abduction, "Resultado:", "Positivo."}));
    // The store still holds the old row: the report read the Form without saving it.
    const store::Row row = f.stored82(); // not saved yet
    EXPECT_EQ(row["sensicolunac"].text(), sensibilitySentence);
    EXPECT_EQ(row["aplicar18"].integer(), 0);
}

struct MovementCase {
    const char* name;
    store::Row row;
    QStringList expected; // between "MOVIMENTOS:" and "PALPAÇÃO:"
};

TEST(CervicalSection, MovementLines) {
    // With every box ticked the movements follow check-box number, Extensão (Check1) before Flexão
    // (Check2), unlike the screen, which shows Flexão first; preserved movements drop ticked boxes
    // yet keep the description and photo title; with nothing chosen the description stands alone,
    // with no lone ".".
    const std::vector<MovementCase> cases{
        {"limited, every box: the boxes' order, extension first",
         {{"movicolunac", limited},
          {"mcc1", 1},
          {"mcc2", 1},
          {"mcc3", 1},
          {"mcc4", 1},
          {"mcc5", 1},
          {"mcc6", 1}},
         {limited, "- Extensão ", "- Flexão ", "- Inclinação Lateral Direita ",
          "- Inclinação Lateral Esquerda ", "- Rotação Interna ", "- Rotação Externa "}},
        {"limited, no box ticked", {{"movicolunac", limited}}, {limited}},
        {"preserved: boxes ticked before stay out, the description and photo stay in",
         {{"movicolunac", preserved},
          {"mcc2", 1},
          {"descricolunac", "Sem dor."},
          {"fotocolunac6", "Flexão lateral"},
          {"localcolunac6", "<photo>"}},
         {preserved, "Sem dor.", "Flexão lateral"}},
        {"nothing chosen, a description", {{"descricolunac", "Dor."}}, {"Dor."}},
    };
    for (const MovementCase& c : cases) {
        // A fresh fixture per case keeps stored rows from mixing.
        CervicalFixture f;
        store::Row row = c.row;
        // "<photo>" becomes a real file, since a photo whose file is missing is left out along
        // with its title.
        if (row.contains("localcolunac6"))
            row["localcolunac6"] = f.photo("movimento.jpg");
        f.store82(row);
        EXPECT_EQ(between(lines(f.cervicalReport()), "MOVIMENTOS:", "PALPAÇÃO:"), c.expected)
            << c.name;
    }
}

// Both rotations: two lines, each followed by the same rotation figure;
// every movement line carries its own figure.
TEST(CervicalSection, MovementFigures) {
    CervicalFixture f;
    f.store82({{"movicolunac", limited},
               {"mcc1", 1},
               {"mcc2", 1},
               {"mcc3", 1},
               {"mcc4", 1},
               {"mcc5", 1},
               {"mcc6", 1}});
    const testing_support::DocxDocument doc = f.cervicalReport();
    // Both rotations share colunacrot.JPG; every other line has its own figure.
    const std::pair<const char*, const char*> expected[] = {
        {"- Extensão ", "colunacext.JPG"},
        {"- Flexão ", "colunacflex.JPG"},
        {"- Inclinação Lateral Direita ", "colunacincdir.JPG"},
        {"- Inclinação Lateral Esquerda ", "colunacincesq.JPG"},
        {"- Rotação Interna ", "colunacrot.JPG"},
        {"- Rotação Externa ", "colunacrot.JPG"}};
    for (const auto& [line, file] : expected) {
        const auto& p = at(doc, line);
        ASSERT_EQ(p.pictures.size(), 1u) << line;
        // Without this, a missing figure file would read as empty and could match an empty
        // picture.
        EXPECT_FALSE(figure(file).isEmpty()) << file;
        EXPECT_EQ(p.pictures.front().data, figure(file)) << line;
    }
}

struct TestCase {
    const char* name;
    store::Row row;
    QStringList expected; // after "TESTES ESPECIAIS:"
};

TEST(CervicalSection, TestBlocks) {
    // Sim without a result writes "." after "Resultado:", and the edited teste18 box is ignored
    // because the description comes from the tests table; aplicar values 0 and 2 both write
    // nothing; other tests alone bring their own heading; tests follow the table order 17, 18, 19
    // whatever order the row gives them.
    const std::vector<TestCase> cases{
        {"Sim without a result, box edited: fixed description, lone full stop",
         {{"aplicar18", 1}, {"teste18", "O paciente refere dores lombares quando abduz o ombro."}},
         {abduction, "Resultado:", "."}},
        {"Não and unanswered write nothing",
         {{"aplicar17", 0}, {"aplicar18", 2}, {"aplicar19", 0}},
         {}},
        {"only the other tests",
         {{"maistestecolunac", "Teste de Lhermitte negativo."}},
         {"OUTROS TESTES:", "Teste de Lhermitte negativo."}},
        {"report order follows the tests table",
         {{"aplicar19", 1},
          {"resulteste19", "Positivo"},
          {"aplicar17", 1},
          {"resulteste17", "Negativo"}},
         {spurling, "Resultado:", "Negativo.", distraction(), "Resultado:", "Positivo."}},
    };
    for (const TestCase& c : cases) {
        CervicalFixture f;
        f.store82(c.row);
        EXPECT_EQ(between(lines(f.cervicalReport()), "TESTES ESPECIAIS:", {}), c.expected)
            << c.name;
    }
}

// A test of the neck's nerve roots: the pain it reports is cervical, never lumbar.
TEST(CervicalSection, ShoulderAbductionReportsCervicalPain) {
    CervicalFixture f;
    f.store82({{"aplicar18", 1}, {"resulteste18", "Positivo"}});
    const testing_support::DocxDocument doc = f.cervicalReport();
    EXPECT_GE(doc.find("O paciente refere dores cervicais quando abduz o ombro."), 0);
    // find gives a negative index for absent text, so no paragraph mentions "lombares".
    EXPECT_LT(doc.find("lombares"), 0);
}
