// The "QUADRIL" section of the report: its first part closes the third
// writing pass and the rest opens the fourth, from the hips screen's Form.
#include "hips_fixture.h"

#include "hands_fixture.h" // paragraphsAfter

#include "exams/exam_conventions.h"

using namespace exams_tests;

namespace {

// The fixed sentences of the report, compared character for character; the trailing space of
// `leftSide` is part of the text.
const QString limited = QStringLiteral("Estão limitados os seguintes movimentos:");
const QString preserved =
    QStringLiteral("Movimentos indolores e preservados bilateralmente no quadril do Examinando.");
const QString rightSide = QStringLiteral("QUADRIL - MEMBRO INFERIOR DIREITO:");
const QString leftSide = QStringLiteral("QUADRIL - MEMBRO INFERIOR ESQUERDO: ");
const QString limitations = QStringLiteral("Observou-se as seguintes limitações:");
const QString negativity =
    QStringLiteral("O(A) Periciando(a) apresentou NEGATIVIDADE em todos os testes realizados");
const QString notPerformedRight =
    QStringLiteral("Testes não realizados, pois foram prejudicados devido às limitações "
                   "funcionais do membro inferior direito");
const QString notPerformedBoth =
    QStringLiteral("Testes não realizados, pois foram prejudicados devido às limitações "
                   "funcionais de ambos os membros inferiores");
const QString asia = QStringLiteral(
    "Para cada grupo muscular a força é então classificada, de acordo com o sistema proposto "
    "pela ASIA (American Spine Injury Association):");
const QStringList grades{
    "Grau 0: não há contração visível ou palpável",
    "Grau 1: contração visível e/ou palpável, mas que não produz movimento",
    "Grau 2: movimentação completa do membro desde que eliminada a força contrária da gravidade",
    "Grau 3: movimentação completa do membro contra a força da gravidade",
    "Grau 4: movimentação completa contra a força da gravidade e uma pequena resistência imposta "
    "pelo examinador",
    "Grau 5: movimentação completa contra a força da gravidade e uma grande resistência imposta "
    "pelo examinador"};
const QString sensitive = QStringLiteral(
    "Testes Sensitivos: as raízes que suprem sensitivamente a pele da região do quadril e coxa "
    "são: T12(área do ligamento inguinal), L1(terço superior da coxa), L2(terço médio da "
    "coxa),L3(terço inferior da coxa), todos estes na face anterior do membro.Na face posterior "
    "do membro, as raízes de S1 e S2 suprem a sensibilidade de extensa área que vai desde a "
    "prega glútea até a fossa poplítea.");

// The report text of the special test at that index; test 0 is the one that aplicar28 and
// resulteste28 answer, up to test 4 for aplicar32.
QString description(int test) {
    return exams::hips::specialTests().at(size_t(test)).reportText;
}
// The motor tests' report text, which comes before the ASIA sentence and grades in the
// neurological part.
QString motor() {
    return exams::hips::motorTests().reportText;
}

// Returns the paragraph `offset` places from the first paragraph whose text matches. With -1 it
// gives the photo above a title, with 2 the figure after a description. If the text is not found
// or k runs past the end, a static empty paragraph with no runs or pictures is returned, so the
// checks fail rather than index out of range.
const testing_support::DocxParagraph& at(const testing_support::DocxDocument& doc,
                                         const QString& text, int offset = 0) {
    static const testing_support::DocxParagraph none;
    const int i = doc.find(text);
    const int k = i + offset;
    return i < 0 || k >= int(doc.paragraphs.size()) ? none : doc.paragraphs[size_t(k)];
}

} // namespace

// A screen never opened, many findings: the generator loads the stored row.
TEST(HipsSection, ManyFindingsFromAScreenNeverOpened) {
    // Only the stored row exists: the form is never opened, so the default passes 3 and 4 load it
    // from cap83.
    HipsFixture f;
    const QString photo = f.photo("quadril.jpg");
    f.storeHips(
        {{"inspequadril", "Digitação livre"},
         {"inspequadrildigi", "Assimetria de membros inferiores, com hipotrofia da coxa direita"},
         {"fotoquadril1", "Inspeção anterior"},
         {"localquadril1", photo},
         {"fotoquadril2", "Inspeção posterior"},
         {"localquadril2", "/nao/existe/posterior.jpg"},
         {"palpaquadril", "Palpação dolorosa de trocanter maior"},
         {"fotoquadril3", "Palpação do trocanter"},
         {"localquadril3", photo},
         {"moviquadril", limited},
         {"qq1", 1},
         {"qq5", 1},
         {"qq8", 1},  // the left Check15: Flexão
         {"qq12", 1}, // the left Check11: Rotação Interna
         {"lesaoquadril", "Dor à rotação interna do quadril esquerdo."},
         {"fotoquadril6", "Foto da rotação"},
         {"localquadril6", photo},
         {"maislesaoquadril", "Crepitação à flexão do quadril direito."},
         {"funcionalquadril", limitations},
         {"cf1", 1},
         {"cf3", 1},
         {"cf9", 1},
         {"descrilesaoquadril", "Marcha claudicante à direita."},
         {"fotoquadril12", "Agachamento"},
         {"localquadril12", photo},
         {"espq1", negativity},
         {"aplicar28", 1},
         {"resulteste28", "Positivo direita e negativo esquerda"},
         {"fotoquadril14", "Foto do apoio monopodal"},
         {"localquadril14", photo},
         {"alterquadril28", "Queda da pelve à esquerda no apoio sobre o membro direito."},
         {"aplicar29", 0},
         {"resulteste29", "Positivo bilateral"}, // answered "Não": left out
         {"aplicar30", 1},
         {"resulteste30", "Negativo bilateral"},
         {"aplicar32", 1}, // no result chosen
         {"maistestequadril", "Teste de FADIR positivo à direita."},
         {"neuquadril", " "},
         {"aplicar33", 1},
         {"resulteste33", "Grau 4"},
         {"aplicar34", 1},
         {"resulteste34", "Digitação livre"},
         {"resulteste34digi", "Hipoestesia na face anterior da coxa direita (L2)."},
         {"fotoquadril23", "Foto dos dermátomos"},
         {"localquadril23", photo}});

    // Compared with the expected lines below, "Inspeção posterior" is absent because its photo
    // path does not exist. Test 1 is absent because aplicar29 is 0, and test 4 (aplicar32, no
    // result) writes "Resultado:" then a lone ".".
    const testing_support::DocxDocument doc = f.hipsReport();
    // Right-side ticks qq1 and qq5 give Extensão and Rotação externa; left-side qq8 and qq12 give
    // Flexão and Rotação interna. Each side is written in the table's order, not the row's.
    QStringList expected{"QUADRIL",
                         "INSPEÇÃO:",
                         "Assimetria de membros inferiores, com hipotrofia da coxa direita.",
                         "Inspeção anterior",
                         "PALPAÇÃO:",
                         "Palpação dolorosa de trocanter maior.",
                         "Palpação do trocanter",
                         "MOVIMENTOS:",
                         limited,
                         rightSide,
                         "- Extensão ",
                         "- Rotação externa ",
                         leftSide,
                         "- Flexão ",
                         "- Rotação interna ",
                         "Dor à rotação interna do quadril esquerdo.",
                         "Foto da rotação",
                         "Crepitação à flexão do quadril direito.",
                         "TESTES FUNCIONAIS:",
                         limitations,
                         "- Agachar-se",
                         "- Subir e descer escadas um degrau de cada vez",
                         "- Saltar",
                         "Marcha claudicante à direita.",
                         "Agachamento",
                         "TESTES ESPECIAIS:",
                         negativity + ".",
                         description(0),
                         "Resultado:",
                         "Positivo direita e negativo esquerda.",
                         "Foto do apoio monopodal",
                         "Queda da pelve à esquerda no apoio sobre o membro direito.",
                         description(2),
                         "Resultado:",
                         "Negativo bilateral.",
                         description(4),
                         "Resultado:",
                         ".",
                         "OUTROS TESTES:",
                         "Teste de FADIR positivo à direita.",
                         "EXAME NEUROLÓGICO:",
                         motor(),
                         asia};
    // The motor result shares its line with "Resultado:", while the sensitive result is a separate
    // paragraph after a bare "Resultado:".
    expected << grades << "Resultado: Grau 4." << sensitive << "Resultado:"
             << "Hipoestesia na face anterior da coxa direita (L2)."
             << "Foto dos dermátomos";
    EXPECT_EQ(lines(doc), expected);

    // The heading alone is bold; each movement line carries its figure.
    ASSERT_FALSE(at(doc, "QUADRIL").runs.empty());
    EXPECT_TRUE(at(doc, "QUADRIL").runs.front().bold);
    EXPECT_FALSE(at(doc, "INSPEÇÃO:").runs.front().bold);
    for (const char* line :
         {"- Extensão ", "- Rotação externa ", "- Flexão ", "- Rotação interna "})
        EXPECT_EQ(at(doc, line).pictures.size(), 1u) << line;
    // Each side heading, then an empty paragraph, then its lines.
    EXPECT_EQ(paragraphsAfter(doc, rightSide, 5),
              (QStringList{"", "- Extensão ", "- Rotação externa ", "", leftSide}));
    // The palpation drawing after the sentence; the test figures after their descriptions.
    EXPECT_EQ(at(doc, "Palpação dolorosa de trocanter maior.", 2).pictures.size(), 1u);
    // The drawing two paragraphs after the palpation sentence is centred.
    EXPECT_EQ(at(doc, "Palpação dolorosa de trocanter maior.", 2).alignment, "center");
    for (const QString& text : {description(0), description(2), description(4), sensitive}) {
        const auto& figure = at(doc, text, 2);
        ASSERT_EQ(figure.pictures.size(), 1u) << text.left(30).toStdString();
        EXPECT_EQ(figure.alignment, "center");
        // A width above 100 pixels shows that the embedded bytes decode to an actual image.
        EXPECT_GT(QImage::fromData(figure.pictures.front().data).width(), 100);
    }
    // The photos: a centred picture above each title.
    for (const char* title : {"Inspeção anterior", "Palpação do trocanter", "Foto da rotação",
                              "Agachamento", "Foto do apoio monopodal", "Foto dos dermátomos"}) {
        // The paragraph just before each photo title holds that photo, centred.
        EXPECT_EQ(at(doc, title, -1).pictures.size(), 1u) << title;
        EXPECT_EQ(at(doc, title, -1).alignment, "center") << title;
    }
    // The alterations after a centred photo are justified again.
    EXPECT_EQ(at(doc, "Queda da pelve").alignment, "both");
    // The motor tests: no figure, the grades one per paragraph.
    const int from = doc.find(motor());
    // From the motor description through its result, no paragraph carries a picture, unlike the
    // special tests and sensitive tests.
    const int to = doc.find("Resultado: Grau 4.");
    for (int i = from; i <= to; ++i)
        EXPECT_TRUE(doc.paragraphs[size_t(i)].pictures.empty()) << i;
    // Nine paragraphs after the ASIA sentence: one blank, the six grades, another blank, then the
    // result.
    EXPECT_EQ(paragraphsAfter(doc, asia, 9),
              (QStringList{""} + grades + QStringList{"", "Resultado: Grau 4."}));
}

// The first sentences everywhere: what a normal examination reads like.
TEST(HipsSection, NormalFindings) {
    // A normal examination: cf2 is ticked but not written because the no-limitations sentence is
    // chosen. Every aplicar value of 0 writes nothing, and each sentence ends with an added full
    // stop.
    HipsFixture f;
    f.storeHips(
        {{"inspequadril", "Não foram observadas anormalidades. Membros inferiores "
                          "simétricos e eutróficos"},
         {"palpaquadril", "Indolor à palpação em sua face anterior e posterior"},
         {"moviquadril", preserved},
         {"funcionalquadril", "O(A) Reclamante não apresentou limitações aos testes funcionais"},
         {"cf2", 1}, // ticked before the sentence changed: hidden, not written
         {"espq1", negativity},
         {"aplicar28", 0},
         {"aplicar29", 0},
         {"aplicar30", 0},
         {"aplicar31", 0},
         {"aplicar32", 0},
         {"neuquadril", negativity},
         {"aplicar33", 0},
         {"aplicar34", 0}});
    EXPECT_EQ(lines(f.hipsReport()),
              (QStringList{"QUADRIL", "INSPEÇÃO:",
                           "Não foram observadas anormalidades. Membros inferiores simétricos e "
                           "eutróficos.",
                           "PALPAÇÃO:", "Indolor à palpação em sua face anterior e posterior.",
                           "MOVIMENTOS:", preserved, "TESTES FUNCIONAIS:",
                           "O(A) Reclamante não apresentou limitações aos testes funcionais.",
                           "TESTES ESPECIAIS:", negativity + ".",
                           "EXAME NEUROLÓGICO:", negativity + "."}));
}

// Nothing stored: every sub-heading, a lone "." where a sentence is missing.
TEST(HipsSection, EmptyScreen) {
    // With nothing stored, inspection, palpation and functional tests each write a lone "." while
    // movements, special tests and neurology write only their heading.
    HipsFixture f;
    EXPECT_EQ(lines(f.hipsReport()), (QStringList{"QUADRIL", "INSPEÇÃO:", ".", "PALPAÇÃO:", ".",
                                                  "MOVIMENTOS:", "TESTES FUNCIONAIS:", ".",
                                                  "TESTES ESPECIAIS:", "EXAME NEUROLÓGICO:"}));
}

// Opened and edited, not closed: the report reads the screen, the row is untouched.
TEST(HipsSection, OpenScreenEdited) {
    // The stored palpation sentence is overridden by the open form's free typing. The row is read
    // without unloading, so it still holds the old sentence and nulls.
    HipsFixture f;
    f.storeHips({{"palpaquadril", "Palpação dolorosa de sínfise púbica"}});
    forms::Form& form = f.hips();
    form.setText("Combo3", "Digitação livre");
    form.setText("Text1(4)", "Dor à palpação da bursa trocantérica direita");
    form.setText("Combo10", limitations);
    // Check20 prints "- Pular em uma perna".
    form.setChecked("Check20", true); // cf8
    form.choose("Option22");          // motor tests: Sim
    form.setText("Combo5", "Grau 3");
    const QStringList all = lines(f.hipsReport());
    // The free text as typed, without a full stop added.
    EXPECT_EQ(between(all, "PALPAÇÃO:", "MOVIMENTOS:"),
              QStringList{"Dor à palpação da bursa trocantérica direita"});
    EXPECT_EQ(between(all, "TESTES FUNCIONAIS:", "TESTES ESPECIAIS:"),
              (QStringList{limitations, "- Pular em uma perna"}));
    // No sensitive tests were answered, so the motor result is the last line of the document.
    EXPECT_EQ(all.last(), "Resultado: Grau 3.");
    const store::Row row = f.storedHips();
    EXPECT_EQ(row["palpaquadril"].text(), "Palpação dolorosa de sínfise púbica");
    EXPECT_TRUE(row["palpaquadrildigi"].isNull());
    EXPECT_TRUE(row["aplicar33"].isNull());
}

namespace {
// The section headings of the modules written in passes 3 and 4 besides the hips.
const QStringList thirdPass{"COLUNA LOMBAR", "COLUNA CERVICAL", "JOELHOS"};
// Headings of the other pass-4 modules, which must all come after the hips neurological heading.
const QStringList fourthPass{"DOENÇAS MENTAIS / PSICOLÓGICAS",
                             "PAIR (PERDA AUDITIVA INDUZIDA PELO RUÍDO)", "COTOVELOS",
                             "OUTRAS DOENÇAS"};
} // namespace

// Every box ticked: the first part ends pass 3, the rest starts pass 4, and
// nothing of the hips is written in any other pass.
TEST(HipsSection, SplitOverTwoPasses) {
    // Every box is ticked in every pass. cf1 under the limitations sentence prints "- Agachar-se",
    // the first line pass 4 must start with.
    HipsFixture f;
    f.storeHips({{"moviquadril", preserved}, {"funcionalquadril", limitations}, {"cf1", 1}});
    const auto all = [](int, int) { return true; };

    // Pass 2 writes nothing of the hips.
    const QStringList second = lines(f.hipsReport({2}, all, "passe2.docx"));
    EXPECT_FALSE(second.contains("QUADRIL"));
    EXPECT_FALSE(second.contains("TESTES FUNCIONAIS:"));
    EXPECT_FALSE(second.contains(preserved));

    // In pass 3 the hips come after the other pass-3 modules and run to the end of that pass,
    // stopping after the movements.
    const QStringList third = lines(f.hipsReport({3}, all, "passe3.docx"));
    const qsizetype heading = third.indexOf("QUADRIL");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(third.mid(heading), (QStringList{"QUADRIL", "INSPEÇÃO:", ".", "PALPAÇÃO:", ".",
                                               "MOVIMENTOS:", preserved}));
    for (const QString& other : thirdPass)
        EXPECT_LT(third.indexOf(other), heading) << other.toStdString();

    // Pass 4 starts straight with the functional tests, with no second "QUADRIL" heading.
    const QStringList fourth = lines(f.hipsReport({4}, all, "passe4.docx"));
    ASSERT_FALSE(fourth.isEmpty());
    EXPECT_EQ(fourth.mid(0, 3), (QStringList{"TESTES FUNCIONAIS:", limitations, "- Agachar-se"}));
    EXPECT_FALSE(fourth.contains("QUADRIL"));
    const qsizetype neurological = fourth.indexOf("EXAME NEUROLÓGICO:");
    // The movements belong to the first part (the elbows of pass 4 have theirs later).
    EXPECT_FALSE(fourth.mid(0, neurological).contains("MOVIMENTOS:"));
    for (const QString& other : fourthPass) {
        const qsizetype i = fourth.indexOf(other);
        EXPECT_TRUE(i < 0 || i > neurological) << other.toStdString();
    }

    // Passes 2 to 4 in one document: the hips after the shoulders, in one piece.
    const QStringList whole = lines(f.hipsReport({2, 3, 4}, all, "passes.docx"));
    // Written together, the functional tests follow the preserved sentence directly, so the two
    // passes join into one section.
    EXPECT_LT(whole.indexOf("OMBROS"), whole.indexOf("QUADRIL"));
    EXPECT_EQ(whole.indexOf("TESTES FUNCIONAIS:"), whole.indexOf(preserved) + 1);
}

// Each pass tests the box itself.
TEST(HipsSection, EachPassTestsTheBox) {
    // Ticking the hips only in pass 3 gives the first part alone; ticking only in pass 4 gives the
    // rest without the heading; ticking nothing writes nothing at all.
    HipsFixture f;
    const auto onlyThird = [](int pass, int c) { return pass == 3 && c == hipsCheck; };
    EXPECT_EQ(lines(f.hipsReport({3, 4}, onlyThird, "terceiro.docx")),
              (QStringList{"QUADRIL", "INSPEÇÃO:", ".", "PALPAÇÃO:", ".", "MOVIMENTOS:"}));
    const auto onlyFourth = [](int pass, int c) { return pass == 4 && c == hipsCheck; };
    EXPECT_EQ(lines(f.hipsReport({3, 4}, onlyFourth, "quarto.docx")),
              (QStringList{"TESTES FUNCIONAIS:", ".", "TESTES ESPECIAIS:", "EXAME NEUROLÓGICO:"}));
    const auto none = [](int, int) { return false; };
    EXPECT_TRUE(lines(f.hipsReport({2, 3, 4}, none, "nada.docx")).isEmpty());
}

// One movement or test case: the stored row and the lines expected after its starting heading.
struct LinesCase {
    const char* name;
    store::Row row;
    QStringList expected;
};

// The movements page, between "MOVIMENTOS:" and the end of pass 3.
TEST(HipsSection, MovementLines) {
    // Cases one and two: the preserved sentence alone writes nothing else the page holds, and
    // limited with nothing ticked still writes both side headings.
    const std::vector<LinesCase> cases{
        {"preserved: the sentence alone, whatever the page still holds",
         {{"moviquadril", preserved},
          {"qq2", 1},
          {"lesaoquadril", "Dor."},
          {"maislesaoquadril", "Crepitação."},
          {"fotoquadril5", "Movimento"},
          {"localquadril5", "%PHOTO%"}},
         {preserved}},
        {"limited with no box ticked: both side headings",
         {{"moviquadril", limited}},
         {limited, rightSide, leftSide}},
        {"every left box, in the table's order",
         {{"moviquadril", limited},
          {"qq12", 1},
          {"qq11", 1},
          {"qq10", 1},
          {"qq9", 1},
          {"qq8", 1},
          {"qq7", 1}},
         {limited, rightSide, leftSide, "- Extensão ", "- Flexão ", "- Adução ", "- Abdução ",
          "- Rotação externa ", "- Rotação interna "}},
        {"the alterations after the photos",
         {{"moviquadril", limited},
          {"qq4", 1},
          {"maislesaoquadril", "Limitação dolorosa."},
          {"fotoquadril10", "Abdução"},
          {"localquadril10", "%PHOTO%"}},
         {limited, rightSide, "- Abdução ", leftSide, "Abdução", "Limitação dolorosa."}},
    };
    for (const LinesCase& c : cases) {
        HipsFixture f;
        store::Row row = c.row;
        // Each row is copied, and any value reading %PHOTO% is set to the path of a photo that
        // this case's fixture creates, before the row is stored.
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.value().text() == "%PHOTO%")
                it.value() = store::Value(f.photo("movimento.jpg"));
        f.storeHips(row);
        // Only pass 3 is written, so the lines after "MOVIMENTOS:" run to the end of the document.
        EXPECT_EQ(between(lines(f.hipsReport({3})), "MOVIMENTOS:", {}), c.expected) << c.name;
    }
}

// The tests and the neurological examination, from "TESTES ESPECIAIS:" on.
TEST(HipsSection, IntroductionsAndTests) {
    // A not-performed sentence writes its free text, or a lone "." without it, and skips every
    // test and the other tests. The single space writes no sentence, so the tests answered yes
    // follow directly.
    const std::vector<LinesCase> cases{
        {"not performed: sentence, free text and nothing of the tests",
         {{"espq1", notPerformedRight},
          {"espq2", "Coxartrose avançada à direita"},
          {"aplicar28", 1},
          {"resulteste28", "Positivo bilateral"},
          {"maistestequadril", "Teste de FADIR."}},
         {notPerformedRight + ".", "Coxartrose avançada à direita.", "EXAME NEUROLÓGICO:"}},
        {"not performed with no free text: a lone full stop",
         {{"espq1", notPerformedBoth}},
         {notPerformedBoth + ".", ".", "EXAME NEUROLÓGICO:"}},
        {"the single space: the tests answered Sim follow directly",
         {{"espq1", " "}, {"aplicar31", 1}, {"resulteste31", "Negativo bilateral"}},
         {description(3), "Resultado:", "Negativo bilateral.", "EXAME NEUROLÓGICO:"}},
        {"neurological not performed ends the section",
         {{"neuquadril", notPerformedBoth},
          {"neuquadrildigi", "Paciente em cadeira de rodas"},
          {"aplicar33", 1},
          {"aplicar34", 1}},
         {"EXAME NEUROLÓGICO:", notPerformedBoth + ".", "Paciente em cadeira de rodas."}},
        {"motor tests with no grade",
         {{"aplicar33", 1}},
         QStringList{"EXAME NEUROLÓGICO:", motor(), asia} + grades + QStringList{"Resultado: ."}},
        {"sensitive tests without alterations",
         {{"aplicar34", 1}, {"resulteste34", "Sem alterações sensitivas"}},
         {"EXAME NEUROLÓGICO:", sensitive, "Resultado:", "Sem alterações sensitivas."}},
        {"Não and unanswered write nothing",
         {{"aplicar28", 0}, {"aplicar30", 2}, {"aplicar33", 0}, {"aplicar34", 2}},
         {"EXAME NEUROLÓGICO:"}},
    };
    for (const LinesCase& c : cases) {
        HipsFixture f;
        f.storeHips(c.row);
        const QStringList all = lines(f.hipsReport({4}));
        // Everything after the special-tests heading is compared. If the heading were missing,
        // indexOf gives -1 and the whole document is compared, so the case fails.
        EXPECT_EQ(all.mid(all.indexOf("TESTES ESPECIAIS:") + 1), c.expected) << c.name;
    }
}

// The description of a test keeps the alignment the test before left: a
// photo's centring carries over, alterations justify again.
TEST(HipsSection, DescriptionsKeepTheAlignmentInForce) {
    HipsFixture f;
    const QString photo = f.photo("teste.jpg");
    // Test 0 has a centred photo, test 1 has an alteration text, and test 2 follows it.
    f.storeHips({{"aplicar28", 1},
                 {"fotoquadril14", "Trendelenburg"},
                 {"localquadril14", photo},
                 {"aplicar29", 1},
                 {"alterquadril29", "Contratura de 15 graus."},
                 {"aplicar30", 1}});
    const testing_support::DocxDocument doc = f.hipsReport({4});
    // The first description is justified. The second keeps the centring left by test 0's photo.
    // The third is justified again after test 1's alteration.
    EXPECT_EQ(at(doc, description(0)).alignment, "both");
    EXPECT_EQ(at(doc, description(1)).alignment, "center");
    EXPECT_EQ(at(doc, description(2)).alignment, "both");
}

// The fixed wording the report types, as the screen's boxes start.
TEST(HipsSection, DescriptionsBeginWithTheFixedSentences) {
    const QStringList first{
        "Sinal de Trendelenburg: Com o paciente em pé.",
        "Teste de Thomas: este teste destina-se a avaliar a presença de contratura (fenômeno "
        "patológico onde este músculo está em estado de encurtamento , invadido por tecido "
        "fibroso) em flexão do quadril.",
        "Teste de Patrick: este teste destina-se a detectar tanto as patologias do quadril, como "
        "as da articulação sacro-ilíaca.",
        "Teste de Ober: este teste destina-se a detectar a presença de contratura em abdução do "
        "quadril.",
        "Medida do comprimento dos membros: é realizada para verificarmos se existe discrepância "
        "de comprimento de um membro em relação ao outro."};
    HipsFixture f;
    forms::Form& form = f.hips();
    // Each of the five special tests' report text starts with its fixed sentence plus a space and
    // has no line break. The form's description box opens holding the same text.
    for (int i = 0; i < 5; ++i) {
        const exams::SpecialTest& t = exams::hips::specialTests().at(size_t(i));
        EXPECT_TRUE(t.reportText.startsWith(first[i] + " ")) << i;
        EXPECT_FALSE(t.reportText.contains('\n')) << i;
        EXPECT_EQ(form.text(t.description), t.reportText) << i;
    }
    EXPECT_TRUE(motor().startsWith(
        "Testes Motores: os músculos são testados por grupos , conforme descrito anteriormente. "));
    EXPECT_TRUE(motor().endsWith("realizar o movimento de adução."));
    // The motor box shows the grading after the description.
    EXPECT_EQ(form.text("Text1(5)"), motor() + "\n\n" + asia + "\n\n" + grades.join('\n'));
    EXPECT_EQ(form.text("Text1(6)"), sensitive);
}
