// The "JOELHOS" section of the report, written in the third pass from the
// knees screen's Form as the report generator finds it.
#include "knees_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace knees = exams::knees;

namespace {

// Returns the pair's standard sentence, which the report writes as it stands when code 1 is
// stored.
QString sentence(const knees::ChoicePair& p) {
    return p.sentence;
}

// Returns null when `text` is not found at or after index `from`. Only the heading lookup below
// asserts before dereferencing.
const testing_support::DocxParagraph* paragraph(const testing_support::DocxDocument& doc,
                                                const QString& text, int from = 0) {
    const int i = doc.find(text, from);
    return i < 0 ? nullptr : &doc.paragraphs[size_t(i)];
}

// "label: entry" for each point, entries given in order.
QStringList points(const std::vector<knees::PalpationPoint>& points, const QStringList& entries) {
    QStringList out;
    for (size_t i = 0; i < points.size(); ++i)
        out << points[i].label + ": " + entries.value(qsizetype(i));
    return out;
}

// These are indices 2 and 5 of the test table, Sinal da Gaveta and Teste de Compressão, the two
// tests applied in the first section test.
const QString gaveta = knees::specialTests().at(2).reportText;
const QString compression = knees::specialTests().at(5).reportText;

} // namespace

// A screen never opened, with many findings: the generator loads both rows.
TEST(KneesSection, ScreenNeverOpenedWritesTheStoredFindings) {
    // Inspection has code 2, so its free text is written and gains a full stop. Palpation has code
    // 1, so the standard sentence is written.
    KneesFixture f;
    const QString photo = f.photo("joelho.jpg");
    const QStringList front{"Indolor",
                            "Doloroso Joelho Direito",
                            "Indolor",
                            "Doloroso Bilateral",
                            "Indolor",
                            "Doloroso Joelho Esquerdo",
                            "Indolor",
                            "Indolor",
                            "Doloroso Joelho Direito",
                            "Indolor"};
    const QStringList side{"Indolor", "Indolor", "Doloroso Joelho Direito", "Indolor",
                           "Doloroso Bilateral"};
    // Keys p16 and p17 are the effusion points A and B, and p18 is their result. Photo 5 names a
    // file that does not exist, so neither its picture nor its caption appears in the report.
    store::Row cap82{{"inspecaojoelho", 2},
                     {"inspecaojoelhodigi",
                      "Cicatriz cirúrgica longitudinal de 8 cm na face anterior do joelho direito"},
                     {"fotojoelho1", "Joelho direito"},
                     {"localjoelho1", photo},
                     {"palpacaojoelho", 1},
                     {"fotojoelho3", "Palpação"},
                     {"localjoelho3", photo},
                     {"p16", "Doloroso Joelho Direito"},
                     {"p17", "Indolor"},
                     {"p18", "Positivo direita"},
                     {"movimentojoelho", 2},
                     {"movimentojoelhodigi", "Flexão do joelho direito limitada a 100º"},
                     {"fotojoelho5", "Flexão"},
                     {"localjoelho5", f.dir.path() + "/sem-arquivo.jpg"},
                     {"trofismojoelho", "Digitação livre"},
                     {"trofismojoelhodigi", "Hipotrofia do quadríceps direito."},
                     {"coxadir", "45"},
                     {"coxaesq", "48"},
                     {"aplicar20", 0},
                     {"aplicar22", 1},
                     {"resulteste22", "Alterado bilateral"},
                     {"aplicar25", 1},
                     {"resulteste25", "Positivo direita e negativo esquerda"},
                     {"fotojoelho19", "Compressão"},
                     {"localjoelho19", photo},
                     {"aplicar27", 2},
                     {"maistestejoelho", "Teste de McMurray positivo à direita."},
                     {"andarjoelho", "Marcha alterada"},
                     {"subirjoelho", "Incapacidade"},
                     {"agacharjoelho", "Sem alterações"}};
    // Front points fill p1 to p10 and side points p11 to p15, in the order `points()` lists them.
    for (int i = 0; i < 10; ++i)
        cap82.insert(QStringLiteral("p%1").arg(i + 1), front[i]);
    for (int i = 0; i < 5; ++i)
        cap82.insert(QStringLiteral("p%1").arg(i + 11), side[i]);
    f.storeIn("cap82", cap82);
    // The cap83 row only holds the 26th photo, which is written last, after the functional tests.
    f.storeIn("cap83", {{"fotojoelho26", "Agachamento"}, {"localjoelho26", photo}});

    // Pass 3 with only the knees box ticked, so this section is the only one in the report.
    const testing_support::DocxDocument doc = f.kneesReport();
    // Test 20 (state 0) and test 27 (state 2) are absent, while tests 22 and 25 (state 1) appear
    // with their results. A free text already ending in "." gets no second one. Each photo caption
    // follows the part it belongs to.
    const QStringList expected =
        QStringList{"JOELHOS",
                    "INSPEÇÃO:",
                    "Cicatriz cirúrgica longitudinal de 8 cm na face anterior do joelho direito.",
                    "Joelho direito",
                    "PALPAÇÃO:",
                    sentence(knees::palpation()),
                    "FACE ANTERIOR:"} +
        points(knees::frontPoints(), front) + QStringList{"Palpação", "FACE LATERAL:"} +
        points(knees::sidePoints(), side) +
        QStringList{"PESQUISA DE DERRAME ARTICULAR:",
                    "A- Joelho Direito: Doloroso Joelho Direito",
                    "B- Joelho Esquerdo: Indolor",
                    "RESULTADO: Positivo direita",
                    "MOVIMENTOS:",
                    "Flexão do joelho direito limitada a 100º.",
                    "TROFISMO MUSCULAR:",
                    "Hipotrofia do quadríceps direito.",
                    "MEDIDAS:",
                    "Coxa direita: 45cm",
                    "Coxa esquerda: 48cm",
                    "TESTES ESPECIAIS:",
                    gaveta,
                    "Resultado:",
                    "Alterado bilateral.",
                    compression,
                    "Resultado:",
                    "Positivo direita e negativo esquerda.",
                    "Compressão",
                    "OUTROS TESTES:",
                    "Teste de McMurray positivo à direita.",
                    "TESTES FUNCIONAIS SEQUENCIAIS PARA O JOELHO:",
                    "Andar: Marcha alterada",
                    "Subir e descer escadas: Incapacidade",
                    "Agachamento: Sem alterações",
                    "Agachamento"};
    // Unlike the layout test, which reads raw paragraphs and sees blank ones, this expected list
    // holds no blank entries.
    EXPECT_EQ(lines(doc), expected);

    // Heading bold; the points, movements and functional tests left; the rest justified.
    const auto* heading = paragraph(doc, "JOELHOS");
    // Guards the dereference below; the later lookups assume their text is present.
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->runs.front().bold);
    EXPECT_FALSE(paragraph(doc, "INSPEÇÃO:")->runs.front().bold);
    // "left" and "both" are the alignment values read back from the saved document; "both" is
    // justified text.
    for (const char* left :
         {"FACE ANTERIOR:", "A - Vasto Medial: Indolor", "FACE LATERAL:",
          "PESQUISA DE DERRAME ARTICULAR:", "RESULTADO: Positivo direita", "MOVIMENTOS:",
          "TESTES FUNCIONAIS SEQUENCIAIS PARA O JOELHO:", "Agachamento: Sem alterações"})
        EXPECT_EQ(paragraph(doc, left)->alignment, "left") << left;
    for (const QString& justified :
         {QStringLiteral("PALPAÇÃO:"), QStringLiteral("TROFISMO MUSCULAR:"),
          QStringLiteral("Coxa esquerda: 48cm"), QStringLiteral("TESTES ESPECIAIS:"), gaveta,
          compression, QStringLiteral("OUTROS TESTES:")})
        EXPECT_EQ(paragraph(doc, justified)->alignment, "both") << justified.toStdString();

    // Figures (palpation, movements, two tests) and the four photos found:
    // centred pictures; the photo with a missing file is left out.
    int pictures = 0;
    // Eight pictures: four figures (palpation, movements, tests 22 and 25) plus the four photos
    // whose files exist (1, 3, 19 and 26). Each must decode as an image.
    for (const auto& p : doc.paragraphs)
        if (!p.pictures.empty()) {
            ++pictures;
            EXPECT_EQ(p.alignment, "center");
            EXPECT_FALSE(QImage::fromData(p.pictures.front().data).isNull());
        }
    EXPECT_EQ(pictures, 8);
}

// Paragraph by paragraph, blank lines included, through the palpation points.
TEST(KneesSection, PalpationPointsLayout) {
    KneesFixture f;
    // Only p16 and p18 are stored, so point B is written with nothing after its label.
    f.storeIn("cap82", {{"p18", "Negativo bilateralmente"}, {"p16", "Indolor"}});
    const testing_support::DocxDocument doc = f.kneesReport();
    const int start = doc.find("FACE ANTERIOR:");
    // The heading must come after the section heading, so index 0 is also rejected.
    ASSERT_GT(start, 0);
    QStringList got;
    // Collects paragraphs up to and including the first "RESULTADO:" line, blank ones kept.
    for (size_t i = size_t(start); i < doc.paragraphs.size(); ++i) {
        got << doc.paragraphs[i].text;
        if (doc.paragraphs[i].text.startsWith("RESULTADO:"))
            break;
    }
    const QStringList expected =
        QStringList{"FACE ANTERIOR:", ""} + points(knees::frontPoints(), {}) +
        QStringList{"", "FACE LATERAL:", ""} + points(knees::sidePoints(), {}) +
        QStringList{"",
                    "PESQUISA DE DERRAME ARTICULAR:",
                    "",
                    "A- Joelho Direito: Indolor",
                    "B- Joelho Esquerdo: ",
                    "",
                    "RESULTADO: Negativo bilateralmente"};
    EXPECT_EQ(got, expected);
    // The palpation figure stands centred between the sentence and the points.
    const int figure = start - 2;
    EXPECT_EQ(doc.paragraphs[size_t(figure)].pictures.size(), 1u);
    EXPECT_EQ(doc.paragraphs[size_t(figure)].alignment, "center");
}

// Normal findings: the standard sentences as they stand (no second full stop).
TEST(KneesSection, NormalFindings) {
    KneesFixture f;
    // All three choices have code 1, so standard sentences are written. Every test has state 0, so
    // no test is written and "TESTES ESPECIAIS:" is followed directly by the functional heading.
    store::Row row{{"inspecaojoelho", 1},
                   {"palpacaojoelho", 1},
                   {"movimentojoelho", 1},
                   {"trofismojoelho", "Observa-se eutrofismo muscular em ambos as coxas"},
                   {"coxadir", "47"},
                   {"coxaesq", "47"},
                   {"p18", "Negativo bilateralmente"},
                   {"andarjoelho", "Marcha normal"},
                   {"subirjoelho", "Sem alterações"},
                   {"agacharjoelho", "Sem alterações"}};
    // p1 to p17 cover the 10 front points, the 5 side points and effusion points A and B. That
    // gives the 17 "Indolor" lines counted at the end.
    for (int i = 1; i <= 17; ++i)
        row.insert(QStringLiteral("p%1").arg(i), "Indolor");
    for (int i = 20; i <= 27; ++i)
        row.insert(QStringLiteral("aplicar%1").arg(i), 0);
    f.storeIn("cap82", row);
    const QStringList all = lines(f.kneesReport());
    // The standard sentences gain no extra full stop, whereas the trophism entry from the list
    // does get one.
    EXPECT_EQ(all.mid(0, 4),
              (QStringList{"JOELHOS", "INSPEÇÃO:", sentence(knees::inspection()), "PALPAÇÃO:"}));
    EXPECT_EQ(all.at(4), sentence(knees::palpation()));
    EXPECT_EQ(between(all, "MOVIMENTOS:", "TESTES FUNCIONAIS SEQUENCIAIS PARA O JOELHO:"),
              (QStringList{sentence(knees::movements()), "TROFISMO MUSCULAR:",
                           "Observa-se eutrofismo muscular em ambos as coxas.", "MEDIDAS:",
                           "Coxa direita: 47cm", "Coxa esquerda: 47cm", "TESTES ESPECIAIS:"}));
    EXPECT_EQ(between(all, "TESTES FUNCIONAIS SEQUENCIAIS PARA O JOELHO:", ""),
              (QStringList{"Andar: Marcha normal", "Subir e descer escadas: Sem alterações",
                           "Agachamento: Sem alterações"}));
    EXPECT_EQ(all.filter("Indolor").size(), 17);
}

// Nothing stored: lone full stops, labels with nothing after them, "cm" alone.
TEST(KneesSection, EmptyScreenWritesEverySubheading) {
    // With nothing stored, each choice writes a lone ".", each label is followed by nothing, and
    // the measures print "cm" alone. No test lines appear under "TESTES ESPECIAIS:".
    KneesFixture f;
    const QStringList expected =
        QStringList{"JOELHOS", "INSPEÇÃO:", ".", "PALPAÇÃO:", ".", "FACE ANTERIOR:"} +
        points(knees::frontPoints(), {}) + QStringList{"FACE LATERAL:"} +
        points(knees::sidePoints(), {}) +
        QStringList{"PESQUISA DE DERRAME ARTICULAR:",
                    "A- Joelho Direito: ",
                    "B- Joelho Esquerdo: ",
                    "RESULTADO: ",
                    "MOVIMENTOS:",
                    ".",
                    "TROFISMO MUSCULAR:",
                    ".",
                    "MEDIDAS:",
                    "Coxa direita: cm",
                    "Coxa esquerda: cm",
                    "TESTES ESPECIAIS:",
                    "TESTES FUNCIONAIS SEQUENCIAIS PARA O JOELHO:",
                    "Andar: ",
                    "Subir e descer escadas: ",
                    "Agachamento: "};
    EXPECT_EQ(lines(f.kneesReport()), expected);
}

// Every test answered "Sim": the table's order, each with its figure; a
// test without a result writes a lone ".".
TEST(KneesSection, EveryTestInOrderWithItsFigure) {
    KneesFixture f;
    store::Row row;
    // Every test from 20 to 27 is applied, but only test 21 has a result.
    for (int i = 20; i <= 27; ++i)
        row.insert(QStringLiteral("aplicar%1").arg(i), 1);
    row.insert("resulteste21", "Normal bilateral");
    f.storeIn("cap82", row);
    const testing_support::DocxDocument doc = f.kneesReport();
    int at = doc.find("TESTES ESPECIAIS:");
    ASSERT_GT(at, 0);
    for (const exams::SpecialTest& t : knees::specialTests()) {
        // Searching from the previous test's position checks that the tests appear in the table's
        // order.
        const int description = doc.find(t.reportText, at);
        ASSERT_GT(description, at) << t.caption.toStdString();
        // The figure is two paragraphs below the description, "Resultado:" four, and the result
        // five. A width above 100 pixels checks that a real figure was embedded.
        const auto& figure = doc.paragraphs[size_t(description + 2)];
        ASSERT_EQ(figure.pictures.size(), 1u) << t.caption.toStdString();
        const QImage image = QImage::fromData(figure.pictures.front().data);
        EXPECT_GT(image.width(), 100) << t.figure.toStdString();
        EXPECT_EQ(doc.paragraphs[size_t(description + 4)].text, "Resultado:");
        EXPECT_EQ(doc.paragraphs[size_t(description + 5)].text,
                  t.number == 21 ? "Normal bilateral." : ".");
        at = description;
    }
}

// The section belongs to the third pass, after the sections before it, and
// only when its box is ticked.
TEST(KneesSection, OnlyTheThirdPassAndOnlyWhenTicked) {
    const auto all = [](int) { return true; };
    // Even with every box ticked, passes 2 and 4 never write the knees section.
    for (int pass : {2, 4}) {
        KneesFixture f;
        EXPECT_EQ(lines(f.kneesReport(pass, all)).filter("JOELHOS").size(), 0) << pass;
    }
    {
        KneesFixture f;
        // After the spine sections of the same pass; hands and shoulders wrote in pass 2.
        const QStringList third = lines(f.kneesReport(3, all));
        // In pass 3 the knees section follows "COLUNA CERVICAL", and the shoulders section is
        // absent from this pass.
        const qsizetype knees = third.indexOf("JOELHOS");
        EXPECT_GT(knees, third.indexOf("COLUNA CERVICAL"));
        EXPECT_GE(third.indexOf("COLUNA CERVICAL"), 0);
        EXPECT_EQ(third.filter("OMBROS").size(), 0);
    }
    KneesFixture f;
    // With every box but the knees one ticked, the section is left out and the knees form is never
    // loaded.
    EXPECT_EQ(lines(f.kneesReport(3, [](int c) { return c != kneesCheck; })).indexOf("JOELHOS"),
              -1);
    EXPECT_FALSE(f.forms.isLoaded(kneesCheck));
}
