// The "COLUNA LOMBAR" section of the report: inspection and movements at the
// end of the second writing pass, the rest at the start of the third.
#include "hands_fixture.h" // paragraphsAfter
#include "lumbar_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;

namespace {

const QString limited = QStringLiteral("Estão limitados os seguintes movimentos:");
const QString preserved = QStringLiteral(
    "Observa-se a preservação de todos os movimentos da coluna lombar do(a) Reclamante.");
const QString inspection =
    QStringLiteral("Ausência de retrações, abaulamentos ou desvios em coluna lombar");
const QString palpation =
    QStringLiteral("Palpação indolor dos processos espinhosos e musculatura paravertebral. "
                   "Ausência de espasticidade muscular local");
const QString sensibility =
    QStringLiteral("Não refere dores irradiadas e/ou parestesias em membros inferiores");
const QString lasegue = QStringLiteral(
    "Sinal de Lasègue: Para o estudo de compressão de raízes periféricas (ciática). O paciente "
    "deve referir dor durante a elevação até 30°.");
const QString valsalva = QStringLiteral(
    "Manobra de Valsalva: Para o estudo de compressão de raízes periféricas (ciática). O "
    "paciente refere dores lombares quando flexiona a coluna.");
const QString derrear = QStringLiteral(
    "Teste de Derrear-se: Para o estudo de compressão de raízes periféricas (ciática). O "
    "paciente refere dores lombares quando flexiona a coluna e ergue um dos membros inferiores.");
const QString inclination = QStringLiteral(
    "Teste da Inclinação Lateral: Para o estudo de compressão de raízes periféricas (ciática). O "
    "paciente refere dores lombares quando inclina a coluna lateralmente.");

const testing_support::DocxParagraph* paragraph(const testing_support::DocxDocument& doc,
                                                const QString& text, int from = 0) {
    const int i = doc.find(text, from);
    return i < 0 ? nullptr : &doc.paragraphs[size_t(i)];
}

// The paragraph before the one holding `title` (after `from`): the photo's picture.
const testing_support::DocxParagraph* pictureAbove(const testing_support::DocxDocument& doc,
                                                   const QString& title, const QString& from) {
    const int i = doc.find(title, doc.find(from) + 1);
    return i < 1 ? nullptr : &doc.paragraphs[size_t(i - 1)];
}

} // namespace

// A screen never opened, many findings in both rows: the generator loads
// them, writes the first half in pass 2 and the rest in pass 3.
TEST(LumbarSection, ManyFindingsFromAScreenNeverOpened) {
    LumbarFixture f;
    const QString photo = f.photo("coluna.jpg");
    f.store(
        {{"inspecaocoluna", "Digitação livre"},
         {"inspecaodigitarcoluna", "Retificação da lordose lombar."},
         {"fotocoluna1", "Vista posterior"},
         {"localcoluna1", photo},
         {"fotocoluna2", "Vista lateral"},
         {"localcoluna2", "/nao/existe/lateral.jpg"},
         {"descricoluna", "Cicatriz cirúrgica mediana lombar de 8 cm."},
         {"fotocoluna4", "Cicatriz"},
         {"localcoluna4", photo},
         {"movicoluna", limited},
         {"co2", 1},
         {"co4", 1},
         {"co6", 1},
         {"descrilesaocoluna", "Dor aos movimentos extremos da coluna lombar."},
         {"fotocoluna5", "Flexão limitada"},
         {"localcoluna5", photo},
         {"fotocoluna10", "Rotação"},
         {"localcoluna10", photo},
         {"palpacoluna", "Digitação livre"},
         {"palpadigicoluna", "Dor à palpação da musculatura paravertebral à direita."},
         {"fotocoluna13", "Palpação"},
         {"localcoluna13", photo},
         {"lesaopalpacoluna", "Contratura muscular paravertebral em L4-L5."},
         {"sensicoluna", "Digitação livre"},
         {"sensidigicoluna", "Refere parestesias em face lateral da perna direita."},
         {"aplicar11", 1},
         {"resulteste11", "Positivo membro inferior direito e negativo membro inferior esquerdo"},
         {"fotocoluna15", "Lasègue à direita"},
         {"localcoluna15", photo},
         {"aplicar12", 0},
         {"resulteste12", "Positivo bilateral"}}); // answered "Não": left out
    f.store82({{"aplicar13", 1},
               {"resulteste13", "Positivo direita e negativo esquerda"},
               {"fotocoluna18", "Derrear-se"},
               {"localcoluna18", photo},
               {"aplicar14", 1}, // no result chosen
               {"maistestecoluna", "Teste de Schober: 10 cm para 13 cm."}});

    const testing_support::DocxDocument doc = f.lumbarReport({2, 3, 4}, {}, true);
    EXPECT_EQ(lines(doc), (QStringList{"<passe 2>",
                                       "COLUNA LOMBAR",
                                       "INSPEÇÃO:",
                                       "Retificação da lordose lombar.",
                                       "Vista posterior",
                                       "Cicatriz cirúrgica mediana lombar de 8 cm.",
                                       "Cicatriz",
                                       "MOVIMENTOS:",
                                       limited,
                                       "- Flexão ",
                                       "- Inclinação Lateral Esquerda ",
                                       "- Rotação Externa ",
                                       "Dor aos movimentos extremos da coluna lombar.",
                                       "Flexão limitada",
                                       "Rotação",
                                       "<passe 3>",
                                       "PALPAÇÃO:",
                                       "Dor à palpação da musculatura paravertebral à direita.",
                                       "Palpação",
                                       "Contratura muscular paravertebral em L4-L5.",
                                       "SENSIBILIDADE:",
                                       "Refere parestesias em face lateral da perna direita.",
                                       "TESTES ESPECIAIS:",
                                       lasegue,
                                       "Resultado:",
                                       "Positivo membro inferior direito e negativo membro "
                                       "inferior esquerdo.",
                                       "Lasègue à direita",
                                       derrear,
                                       "Resultado:",
                                       "Positivo direita e negativo esquerda.",
                                       "Derrear-se",
                                       inclination,
                                       "Resultado:",
                                       ".",
                                       "OUTROS TESTES:",
                                       "Teste de Schober: 10 cm para 13 cm.",
                                       "<passe 4>"}));

    // The heading alone is bold; each movement line carries its figure.
    const auto* heading = paragraph(doc, "COLUNA LOMBAR");
    ASSERT_TRUE(heading && !heading->runs.empty());
    EXPECT_TRUE(heading->runs.front().bold);
    EXPECT_EQ(heading->alignment, "both");
    EXPECT_FALSE(paragraph(doc, "PALPAÇÃO:")->runs.front().bold);
    for (const char* line : {"- Flexão ", "- Inclinação Lateral Esquerda ", "- Rotação Externa "})
        EXPECT_EQ(paragraph(doc, line)->pictures.size(), 1u) << line;
    // A blank line between the sentence and the first movement.
    EXPECT_EQ(paragraphsAfter(doc, limited, 2), (QStringList{"", "- Flexão "}));
    // Photos: a centred picture with its title below it.
    for (const auto& [title, after] : std::vector<std::pair<QString, QString>>{
             {"Vista posterior", "INSPEÇÃO:"},
             {"Cicatriz", "Cicatriz cirúrgica"},
             {"Flexão limitada", "Dor aos movimentos"},
             {"Palpação", "Dor à palpação"},
             {"Lasègue à direita", "Positivo membro inferior direito"},
             {"Derrear-se", "Positivo direita e negativo esquerda."}}) {
        const auto* picture = pictureAbove(doc, title, after);
        ASSERT_TRUE(picture) << title.toStdString();
        EXPECT_EQ(picture->pictures.size(), 1u) << title.toStdString();
        EXPECT_EQ(picture->alignment, "center") << title.toStdString();
    }
    // The test figures: centred drawings of the manoeuvres.
    for (const QString& description : {lasegue, derrear, inclination}) {
        const int i = doc.find(description);
        ASSERT_GE(i, 0);
        const auto& figure = doc.paragraphs[size_t(i + 2)];
        ASSERT_EQ(figure.pictures.size(), 1u) << description.toStdString();
        EXPECT_EQ(figure.alignment, "center");
        EXPECT_GT(QImage::fromData(figure.pictures.front().data).width(), 100);
    }
}

// The first sentences everywhere, every test answered "Não".
TEST(LumbarSection, NormalFindings) {
    LumbarFixture f;
    f.store({{"inspecaocoluna", inspection},
             {"movicoluna", preserved},
             {"co1", 1}, // ticked before the sentence changed: hidden, not written
             {"palpacoluna", palpation},
             {"sensicoluna", sensibility},
             {"aplicar11", 0},
             {"aplicar12", 0}});
    f.store82({{"aplicar13", 0}, {"aplicar14", 0}});
    EXPECT_EQ(lines(f.lumbarReport()),
              (QStringList{"COLUNA LOMBAR", "INSPEÇÃO:", inspection + ".", "MOVIMENTOS:",
                           preserved, // as listed: it ends with its own full stop
                           "PALPAÇÃO:", palpation + ".", "SENSIBILIDADE:", sensibility + ".",
                           "TESTES ESPECIAIS:"}));
}

// Nothing stored: every sub-heading, lone "." where the free-text rule
// applies, an empty line after "MOVIMENTOS:".
TEST(LumbarSection, EmptyScreenWritesEverySubheading) {
    LumbarFixture f;
    const testing_support::DocxDocument doc = f.lumbarReport();
    EXPECT_EQ(lines(doc),
              (QStringList{"COLUNA LOMBAR", "INSPEÇÃO:", ".", "MOVIMENTOS:", "PALPAÇÃO:", ".",
                           "SENSIBILIDADE:", ".", "TESTES ESPECIAIS:"}));
    EXPECT_EQ(paragraphsAfter(doc, "MOVIMENTOS:", 4), (QStringList{"", "", "", "PALPAÇÃO:"}));
}

// Ticked alone: every paragraph of the document, blank ones included. The
// second half follows the first directly, its blank line before "PALPAÇÃO:"
// being all that stands between them.
TEST(LumbarSection, TickedAloneBothHalvesAndNothingBetween) {
    LumbarFixture f;
    f.store({{"inspecaocoluna", inspection},
             {"movicoluna", limited},
             {"co1", 1},
             {"descrilesaocoluna", "Dor à extensão."},
             {"palpacoluna", palpation},
             {"sensicoluna", sensibility}});
    const testing_support::DocxDocument doc = f.lumbarReport();
    EXPECT_EQ(doc.texts(), (QStringList{"",
                                        "",
                                        "COLUNA LOMBAR",
                                        "",
                                        "INSPEÇÃO:",
                                        "",
                                        inspection + ".",
                                        "",
                                        "MOVIMENTOS:",
                                        "",
                                        limited,
                                        "",
                                        "- Extensão ",
                                        "",
                                        "Dor à extensão.",
                                        "",
                                        "PALPAÇÃO:",
                                        "",
                                        palpation + ".",
                                        "",
                                        "SENSIBILIDADE:",
                                        "",
                                        sensibility + ".",
                                        "",
                                        "TESTES ESPECIAIS:"}));
    // Pass 2 alone ends with the movements; pass 3 alone starts at the palpation.
    EXPECT_EQ(lines(f.lumbarReport({2}, {}, false, "passe2.docx")).last(), "Dor à extensão.");
    EXPECT_EQ(lines(f.lumbarReport({3}, {}, false, "passe3.docx")).first(), "PALPAÇÃO:");
    EXPECT_EQ(lines(f.lumbarReport({4}, {}, false, "passe4.docx")), QStringList());
}

// With every box ticked: after the shoulders in pass 2, first in pass 3.
TEST(LumbarSection, AfterTheShouldersAndFirstInTheThirdPass) {
    LumbarFixture f;
    f.store({{"descrilesaocoluna", "Fim da primeira parte."}});
    const QStringList all = lines(f.lumbarReport(
        {2, 3, 4}, [](int) { return true; }, true));
    const qsizetype pass3 = all.indexOf("<passe 3>");
    ASSERT_GT(pass3, 0);
    EXPECT_LT(all.indexOf("OMBROS"), all.indexOf("COLUNA LOMBAR"));
    EXPECT_LT(all.indexOf("COLUNA LOMBAR"), pass3);
    EXPECT_EQ(all.at(pass3 - 1), "Fim da primeira parte.");
    EXPECT_EQ(all.at(pass3 + 1), "PALPAÇÃO:");
}

// Each half tests the box itself when its pass begins.
TEST(LumbarSection, EachPassTestsTheBoxItself) {
    for (bool tickedInPass2 : {true, false}) {
        LumbarFixture f;
        document::DocxWriter writer{QString()};
        exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
        exams::writePass(2, context, f.forms,
                         [&](int c) { return c == lumbarCheck && tickedInPass2; });
        writer.typeParagraph();
        writer.typeText("<passe 3>");
        exams::writePass(3, context, f.forms,
                         [&](int c) { return c == lumbarCheck && !tickedInPass2; });
        const QString path = f.dir.path() + "/caixa.docx";
        ASSERT_TRUE(writer.saveAs(path).ok());
        const QStringList all = lines(testing_support::readDocx(path));
        if (tickedInPass2)
            EXPECT_EQ(all,
                      (QStringList{"COLUNA LOMBAR", "INSPEÇÃO:", ".", "MOVIMENTOS:", "<passe 3>"}));
        else
            EXPECT_EQ(all, (QStringList{"<passe 3>", "PALPAÇÃO:", ".", "SENSIBILIDADE:", ".",
                                        "TESTES ESPECIAIS:"}));
    }
    LumbarFixture unticked;
    unticked.lumbarReport({2, 3}, [](int) { return false; });
    EXPECT_FALSE(unticked.forms.isLoaded(lumbarCheck));
}

struct MovementCase {
    const char* name;
    store::Row row;
    QStringList expected; // between "MOVIMENTOS:" and "PALPAÇÃO:"
};

TEST(LumbarSection, MovementLines) {
    LumbarFixture f0;
    const QString photo = f0.photo("movimento.jpg");
    const std::vector<MovementCase> cases{
        {"limited, no box ticked", {{"movicoluna", limited}}, {limited}},
        {"limited, every box in the table's order",
         {{"movicoluna", limited},
          {"co6", 1},
          {"co5", 1},
          {"co4", 1},
          {"co3", 1},
          {"co2", 1},
          {"co1", 1}},
         {limited, "- Extensão ", "- Flexão ", "- Inclinação Lateral Direita ",
          "- Inclinação Lateral Esquerda ", "- Rotação Interna ", "- Rotação Externa "}},
        {"preserved: the boxes stay out, the description and photos do not",
         {{"movicoluna", preserved},
          {"co1", 1},
          {"co5", 1},
          {"descrilesaocoluna", "Sem dor aos movimentos."},
          {"fotocoluna9", "Flexão completa"},
          {"localcoluna9", photo}},
         {preserved, "Sem dor aos movimentos.", "Flexão completa"}},
        {"nothing chosen, a description", {{"descrilesaocoluna", "Dor."}}, {"Dor."}},
    };
    for (const MovementCase& c : cases) {
        LumbarFixture f;
        f.store(c.row);
        EXPECT_EQ(between(lines(f.lumbarReport()), "MOVIMENTOS:", "PALPAÇÃO:"), c.expected)
            << c.name;
    }
}

// The two rotations insert different figures.
TEST(LumbarSection, EachMovementHasItsOwnFigure) {
    LumbarFixture f;
    store::Row row{{"movicoluna", limited}};
    for (int i = 1; i <= 6; ++i)
        row.insert(QStringLiteral("co%1").arg(i), 1);
    f.store(row);
    const testing_support::DocxDocument doc = f.lumbarReport();
    QSet<QByteArray> figures;
    for (const exams::Movement& m : exams::lumbar::movementGroup().movements) {
        const auto* p = paragraph(doc, "- " + m.reportText + " ");
        ASSERT_TRUE(p && p->pictures.size() == 1u) << m.caption.toStdString();
        EXPECT_GT(QImage::fromData(p->pictures.front().data).width(), 100);
        figures.insert(p->pictures.front().data);
    }
    EXPECT_EQ(figures.size(), 6);
}

struct TestCase {
    const char* name;
    store::Row cap8, cap82;
    QStringList expected; // after "TESTES ESPECIAIS:"
};

TEST(LumbarSection, TestBlocks) {
    const std::vector<TestCase> cases{
        {"Sim with the description box edited: the fixed description",
         {{"aplicar12", 1}, {"teste12", "texto alterado"}, {"resulteste12", "Positivo bilateral"}},
         {},
         {valsalva, "Resultado:", "Positivo bilateral."}},
        {"Não and unanswered write nothing",
         {{"aplicar11", 0}, {"aplicar12", 2}},
         {{"aplicar13", 0}},
         {}},
        {"the table's order, across both rows",
         {{"aplicar11", 1}, {"resulteste11", "Negativo bilateral"}},
         {{"aplicar14", 1},
          {"resulteste14", "Positivo esquerda e negativo direita"},
          {"aplicar13", 1},
          {"resulteste13", "Negativo bilateral"}},
         {lasegue, "Resultado:", "Negativo bilateral.", derrear,
          "Resultado:", "Negativo bilateral.", inclination,
          "Resultado:", "Positivo esquerda e negativo direita."}},
        {"other tests alone",
         {},
         {{"maistestecoluna", "Teste de Schober normal."}},
         {"OUTROS TESTES:", "Teste de Schober normal."}},
    };
    for (const TestCase& c : cases) {
        LumbarFixture f;
        if (!c.cap8.isEmpty())
            f.store(c.cap8);
        if (!c.cap82.isEmpty())
            f.store82(c.cap82);
        EXPECT_EQ(between(lines(f.lumbarReport()), "TESTES ESPECIAIS:", {}), c.expected) << c.name;
    }
}

// The report reads the Form of an open screen: its current, unsaved values.
TEST(LumbarSection, OpenedAndEditedNotClosed) {
    LumbarFixture f;
    f.store({{"sensicoluna", sensibility}});
    forms::Form& form = f.lumbar();
    form.setText("Combo2", limited);
    form.setChecked("Check3", true);
    form.setText("Combo4", "Digitação livre");
    form.setText("Text1(6)", "Hipoestesia no dermátomo de L5 à esquerda.");
    form.choose("Option9"); // Derrear-se: Sim
    form.setText("Combo11", "Positivo esquerda e negativo direita");
    form.setText("Text2", "Marcha na ponta dos pés e nos calcanhares sem alterações.");

    const QStringList all = lines(f.lumbarReport());
    EXPECT_EQ(between(all, "MOVIMENTOS:", "PALPAÇÃO:"),
              (QStringList{limited, "- Inclinação Lateral Direita "}));
    EXPECT_EQ(between(all, "SENSIBILIDADE:", "TESTES ESPECIAIS:"),
              QStringList{"Hipoestesia no dermátomo de L5 à esquerda."});
    EXPECT_EQ(between(all, "TESTES ESPECIAIS:", {}),
              (QStringList{
                  derrear, "Resultado:", "Positivo esquerda e negativo direita.",
                  "OUTROS TESTES:", "Marcha na ponta dos pés e nos calcanhares sem alterações."}));
    EXPECT_EQ(f.stored()["sensicoluna"].text(), sensibility); // not saved yet
    EXPECT_TRUE(f.stored82()["aplicar13"].isNull());
    EXPECT_TRUE(f.forms.isLoaded(lumbarCheck));
}

TEST(LumbarSection, ReportFontInBothHalves) {
    LumbarFixture f;
    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR), "Arial", 11};
    for (int pass : {2, 3})
        exams::writePass(pass, context, f.forms, [](int c) { return c == lumbarCheck; });
    const QString path = f.dir.path() + "/fonte.docx";
    ASSERT_TRUE(writer.saveAs(path).ok());
    const auto doc = testing_support::readDocx(path);
    for (const char* text : {"MOVIMENTOS:", "PALPAÇÃO:", "TESTES ESPECIAIS:"}) {
        const auto* p = paragraph(doc, text);
        ASSERT_TRUE(p && !p->runs.empty()) << text;
        EXPECT_EQ(p->runs.front().font, "Arial") << text;
        EXPECT_EQ(p->runs.front().size, 11) << text;
    }
}
