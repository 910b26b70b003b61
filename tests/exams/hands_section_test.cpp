// The "MÃOS E PUNHOS" section of the report, written from the hands screen's
// Form as the report generator finds it.
#include "hands_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;

namespace {

// The movement sentence that reveals the tick boxes. It is written as stored, followed by a
// heading and lines for each hand.
const QString limited = QStringLiteral("Estão limitados os seguintes movimentos:");
// The other movement sentence. With it, no hand headings or tick lines are written, only the
// sentence and any description.
const QString preserved = QStringLiteral(
    "Observa-se a preservação de todos os movimentos em ambas as mãos do(a) Reclamante.");
// Written under the neurological heading before the first "Resultado:" whatever was stored; even
// the empty screen writes it.
const QString flexionLabel =
    QStringLiteral("Flexão dos Dedos: Flexor Profundo e Flexor Superficial.");
// The fixed descriptions of the first, second and fourth special tests, as the report writes them.
// The third test's text is read from the table by filkenstein().
const QString phalen = QStringLiteral(
    "Teste de Phalen: Avalia a compressão do nervo mediano no túnel do carpo, através da flexão "
    "dos punhos à 90º durante pelo menos 1 (um) minuto. Se estiver comprimido o paciente irá "
    "relatar parestesia (dormência) na mão em resposta.");
const QString tinel = QStringLiteral(
    "Teste de Tinel: É utilizado para detectar a presença de um neuroma ou pesquisar a "
    "recuperação de uma lesão neural, por compressão sobre o trajeto do nervo. O teste será "
    "positivo quando o paciente relatar sensação de choque no território do nervo.");
const QString durkan = QStringLiteral(
    "Teste de Durkan: É utilizado para detectar a presença de um neuroma ou pesquisar a "
    "recuperação de uma lesão neural, por compressão sobre o trajeto do nervo. O teste será "
    "positivo quando o paciente relatar sensação de dormência no território do nervo.");
// Grades are written exactly as listed, with no full stop added.
const QString grade4 =
    QStringLiteral("4- músculo contrai e é capaz de vencer uma certa resistência do examinador");
const QString grade5 = QStringLiteral(
    "5- músculo considerado normal para o biotipo do paciente. Pode-se medir a força muscular "
    "na mão utilizando diversos modelos de dinamômetros");

// Index 2 is the third test in table order.
QString filkenstein() {
    return exams::hands::specialTests().at(2).reportText;
}

// Returns the paragraph that doc.find locates from index `from`, or null when find returns a
// negative index. Callers must check for null before dereferencing.
const testing_support::DocxParagraph* paragraph(const testing_support::DocxDocument& doc,
                                                const QString& text, int from = 0) {
    const int i = doc.find(text, from);
    return i < 0 ? nullptr : &doc.paragraphs[size_t(i)];
}

// The paragraph before the one holding `title` (after `from`): the photo's picture.
const testing_support::DocxParagraph* pictureAbove(const testing_support::DocxDocument& doc,
                                                   const QString& title, const QString& from) {
    // The title is searched from one past the `from` paragraph, so a title that also occurs inside
    // an earlier paragraph is skipped. For example, "Cicatriz" also occurs in the "Cicatriz de 4
    // cm" line. If `from` is not found, find gives -1 and the search starts at 0.
    const int i = doc.find(title, doc.find(from) + 1);
    // Paragraph 0 has no paragraph above it, so i < 1 covers both "not found" and "title in the
    // first paragraph".
    return i < 1 ? nullptr : &doc.paragraphs[size_t(i - 1)];
}

} // namespace

// A screen never opened, many findings: the generator loads the stored row.
TEST(HandsSection, ManyFindingsFromAScreenNeverOpened) {
    HandsFixture f;
    const QString photo = f.photo("mao.jpg");
    // Columns are keyed by stored name. Photo 2 points at a file that doesn't exist, and the
    // expected lines hold neither its title nor any sign of it. Tinel is answered 0 and is left
    // out. Durkan is answered 1 with no result, so it writes a lone "." under its "Resultado:".
    f.store({{"inspecaomao", "Digitação livre"},
             {"inspecaodigitarmao", "Cicatriz cirúrgica longitudinal na face volar do punho."},
             {"fotomao1", "Inspeção dorsal"},
             {"localmao1", photo},
             {"fotomao2", "Inspeção palmar"},
             {"localmao2", "/nao/existe/palmar.jpg"},
             {"descrimao", "Cicatriz de 4 cm, sem sinais flogísticos."},
             {"fotomao4", "Cicatriz"},
             {"localmao4", photo},
             {"movimao", limited},
             {"che1", 1},
             {"che2", 1},
             {"che14", 1}, // the left Check11: Desvio Ulnar
             {"che16", 1}, // the left Check9: Movimentos de Pinça
             {"lesaomovimao", "Dor aos movimentos extremos do punho direito."},
             {"palpamao", "Digitação livre"},
             {"palpadigitarmao", "Dor à palpação do túnel do carpo à direita."},
             {"fotomao5", "Palpação"},
             {"localmao5", photo},
             {"forcamao", grade4},
             {"concluforcamao", "Força de preensão diminuída à direita."},
             {"fotomao8", "Dinamometria"},
             {"localmao8", photo},
             {"digiforcamao", "Dinamometria: 22 kgf à direita e 34 kgf à esquerda."},
             {"neumao", "Não foram observadas anormalidades em ambas as mãos"},
             {"fotomao9", "Flexão dos dedos"},
             {"localmao9", photo},
             {"neuresul", "Digitação livre"},
             {"neuresuldigi", "Flexor profundo do 3º dedo direito com força diminuída."},
             {"fotomao12", "Teste neurológico"},
             {"localmao12", photo},
             {"resulmao2", "Positivo"},
             {"sensimao", "Digitação livre"},
             {"sensidigimao", "Hipoestesia no território do nervo mediano à direita."},
             {"tempmao", "Sem alterações de temperatura bilateralmente"},
             {"fotomao16", "Termografia"},
             {"localmao16", photo},
             {"aplicar1", 1},
             {"resulteste1", "Positivo direita e negativo esquerda"},
             {"fotomao17", "Phalen"},
             {"localmao17", photo},
             {"aplicar2", 0},
             {"resulteste2", "Positivo bilateral"}, // answered "Não": left out
             {"aplicar3", 1},
             {"resulteste3", "Negativo bilateral"},
             {"fotomao22", "Filkenstein à esquerda"},
             {"localmao22", photo},
             {"aplicar4", 1}, // no result chosen
             {"maistestemao", "Teste de Froment negativo bilateralmente."}});

    // Writes pass 2 with only the hands box ticked (the defaults), then reads the saved file back.
    const testing_support::DocxDocument doc = f.handsReport();
    // Several sentences gain a full stop, such as the neurological one and "Positivo". The
    // right-hand heading has no trailing space, while the left-hand heading and each movement line
    // end in one.
    EXPECT_EQ(lines(doc), (QStringList{"MÃOS E PUNHOS",
                                       "INSPEÇÃO:",
                                       "Cicatriz cirúrgica longitudinal na face volar do punho.",
                                       "Inspeção dorsal",
                                       "Cicatriz de 4 cm, sem sinais flogísticos.",
                                       "Cicatriz",
                                       "MOVIMENTOS:",
                                       limited,
                                       "MÃO DIREITA:",
                                       "- Extensão ",
                                       "- Flexão ",
                                       "MÃO ESQUERDA: ",
                                       "- Desvio Ulnar ",
                                       "- Movimentos de Pinça ",
                                       "Dor aos movimentos extremos do punho direito.",
                                       "PALPAÇÃO:",
                                       "Dor à palpação do túnel do carpo à direita.",
                                       "Palpação",
                                       "FORÇA MUSCULAR:",
                                       grade4,
                                       "Força de preensão diminuída à direita.",
                                       "Dinamometria",
                                       "Dinamometria: 22 kgf à direita e 34 kgf à esquerda.",
                                       "EXAME NEUROLÓGICO:",
                                       "Não foram observadas anormalidades em ambas as mãos.",
                                       flexionLabel,
                                       "Flexão dos dedos",
                                       "Resultado:",
                                       "Flexor profundo do 3º dedo direito com força diminuída.",
                                       "Teste neurológico",
                                       "Resultado:",
                                       "Positivo.",
                                       "SENSIBILIDADE TÁCTIL:",
                                       "Hipoestesia no território do nervo mediano à direita.",
                                       "TEMPERATURA:",
                                       "Sem alterações de temperatura bilateralmente.",
                                       "Termografia",
                                       "TESTES ESPECIAIS:",
                                       phalen,
                                       "Resultado:",
                                       "Positivo direita e negativo esquerda.",
                                       "Phalen",
                                       filkenstein(),
                                       "Resultado:",
                                       "Negativo bilateral.",
                                       "Filkenstein à esquerda",
                                       durkan,
                                       "Resultado:",
                                       ".",
                                       "OUTROS TESTES:",
                                       "Teste de Froment negativo bilateralmente."}));

    // The heading alone is bold; each movement line carries its figure.
    const auto* heading = paragraph(doc, "MÃOS E PUNHOS");
    // ASSERT stops the test here if the heading is missing or has no runs, before the runs are
    // read.
    ASSERT_TRUE(heading && !heading->runs.empty());
    EXPECT_TRUE(heading->runs.front().bold);
    // "both" is the WordprocessingML alignment value for justified text.
    EXPECT_EQ(heading->alignment, "both");
    // Each ticked movement's line holds exactly one picture in its own paragraph.
    for (const char* line :
         {"- Extensão ", "- Flexão ", "- Desvio Ulnar ", "- Movimentos de Pinça "})
        EXPECT_EQ(paragraph(doc, line)->pictures.size(), 1u) << line;
    // Photos: a centred picture with its title below it.
    for (const auto& [title, after] : std::vector<std::pair<QString, QString>>{
             {"Inspeção dorsal", "INSPEÇÃO:"},
             {"Cicatriz", "Cicatriz de 4 cm"},
             {"Dinamometria", "FORÇA MUSCULAR:"},
             {"Teste neurológico", "Flexor profundo"},
             {"Phalen", "Positivo direita e negativo esquerda."}}) {
        const auto* picture = pictureAbove(doc, title, after);
        ASSERT_TRUE(picture) << title.toStdString();
        EXPECT_EQ(picture->pictures.size(), 1u) << title.toStdString();
        EXPECT_EQ(picture->alignment, "center") << title.toStdString();
    }
    // The test figures: centred drawings of the manoeuvres.
    for (const QString& description : {phalen, filkenstein(), durkan}) {
        const int i = doc.find(description);
        ASSERT_GE(i, 0);
        // The drawing is taken two paragraphs after the description's paragraph. The paragraph
        // between them is not checked here.
        const auto& figure = doc.paragraphs[size_t(i + 2)];
        ASSERT_EQ(figure.pictures.size(), 1u) << description.toStdString();
        EXPECT_EQ(figure.alignment, "center");
        // Decodes the embedded bytes with QImage and requires a width above 100 pixels, so an
        // empty or undecodable picture fails.
        EXPECT_GT(QImage::fromData(figure.pictures.front().data).width(), 100);
    }
}

// The first sentences everywhere: what a normal examination reads like.
TEST(HandsSection, NormalFindings) {
    HandsFixture f;
    // A stored row with every section at its first sentence or a plain grade, and every test
    // answered 0.
    f.store({{"inspecaomao", "Ausência de retrações, abaulamentos ou deformidades em ambas as "
                             "mãos na visão macro"},
             {"movimao", preserved},
             {"che3", 1}, // ticked before the sentence changed: hidden, not written
             {"palpamao", "Sem alterações bilateralmente"},
             {"forcamao", grade5},
             {"neumao", "Não foram observadas anormalidades em ambas as mãos"},
             {"neuresul", "Flexor superficial e profundo íntegros"},
             {"resulmao2", "Negativo"},
             {"sensimao", "Sem alterações tácteis bilaterais"},
             {"tempmao", "Sem alterações de temperatura bilateralmente"},
             {"aplicar1", 0},
             {"aplicar2", 0},
             {"aplicar3", 0},
             {"aplicar4", 0}});
    // No hand headings or tick lines appear, because the movement sentence is the preserved one.
    // The tests heading is the last line, because all four tests are answered 0 and nothing else
    // is stored for that part.
    EXPECT_EQ(lines(f.handsReport()),
              (QStringList{"MÃOS E PUNHOS",
                           "INSPEÇÃO:",
                           "Ausência de retrações, abaulamentos ou deformidades em ambas as mãos "
                           "na visão macro.",
                           "MOVIMENTOS:",
                           preserved,
                           "PALPAÇÃO:",
                           "Sem alterações bilateralmente.",
                           "FORÇA MUSCULAR:",
                           grade5, // as listed, no full stop added
                           "EXAME NEUROLÓGICO:",
                           "Não foram observadas anormalidades em ambas as mãos.",
                           flexionLabel,
                           "Resultado:",
                           "Flexor superficial e profundo íntegros", // as listed
                           "Resultado:",
                           "Negativo.",
                           "SENSIBILIDADE TÁCTIL:",
                           "Sem alterações tácteis bilaterais.",
                           "TEMPERATURA:",
                           "Sem alterações de temperatura bilateralmente.",
                           "TESTES ESPECIAIS:"}));
}

// Nothing stored: every sub-heading, lone "." where the free-text rule
// applies, an empty grade line and an empty first result.
TEST(HandsSection, EmptyScreenWritesEverySubheading) {
    HandsFixture f;
    const testing_support::DocxDocument doc = f.handsReport();
    // lines() leaves out blank paragraphs, so the blank ones are checked below with
    // paragraphsAfter.
    EXPECT_EQ(lines(doc),
              (QStringList{"MÃOS E PUNHOS", "INSPEÇÃO:", ".", "MOVIMENTOS:", "PALPAÇÃO:", ".",
                           "FORÇA MUSCULAR:", "EXAME NEUROLÓGICO:", ".", flexionLabel,
                           "Resultado:", "Resultado:", ".", "SENSIBILIDADE TÁCTIL:", ".",
                           "TEMPERATURA:", ".", "TESTES ESPECIAIS:"}));
    // No grade: the line after the sub-heading is empty, not a lone ".".
    EXPECT_EQ(paragraphsAfter(doc, "FORÇA MUSCULAR:", 4),
              (QStringList{"", "", "", "EXAME NEUROLÓGICO:"}));
    // The first result is an empty line; the second a lone ".".
    const int first = doc.find("Resultado:");
    EXPECT_EQ(paragraphsAfter(doc, "Resultado:", 4, first),
              (QStringList{"", "", "Resultado:", "."}));
}

// Only the fourth inspection photo: written after the description of lesions.
TEST(HandsSection, FourthInspectionPhotoFollowsTheLesions) {
    HandsFixture f;
    const QString photo = f.photo("lesao.jpg");
    // Only the lesion description and photo 4 are stored; the inspection sentence itself stays
    // empty.
    f.store(
        {{"descrimao", "Calosidade palmar."}, {"fotomao4", "Calosidade"}, {"localmao4", photo}});
    const testing_support::DocxDocument doc = f.handsReport();
    // The inspection part reads: the lone "." for the empty sentence, then the description, then
    // photo 4's title.
    EXPECT_EQ(between(lines(doc), "INSPEÇÃO:", "MOVIMENTOS:"),
              (QStringList{".", "Calosidade palmar.", "Calosidade"}));
    EXPECT_EQ(pictureAbove(doc, "Calosidade", "Calosidade palmar.")->pictures.size(), 1u);
}

struct MovementCase {
    const char* name;
    // Stored columns for the case, written to the store before the report is made.
    store::Row row;
    QStringList expected; // between "MOVIMENTOS:" and "PALPAÇÃO:"
};

TEST(HandsSection, MovementLines) {
    // The left-side case stores che12 before che9 but expects Extensão before Supinação, so lines
    // follow table order, not storage order.
    const std::vector<MovementCase> cases{
        {"limited, no box ticked",
         {{"movimao", limited}},
         {limited, "MÃO DIREITA:", "MÃO ESQUERDA: "}},
        {"limited, every right box in the table's order",
         {{"movimao", limited},
          {"che1", 1},
          {"che2", 1},
          {"che3", 1},
          {"che4", 1},
          {"che5", 1},
          {"che6", 1},
          {"che7", 1},
          {"che8", 1}},
         {limited, "MÃO DIREITA:", "- Extensão ", "- Flexão ", "- Pronação ", "- Supinação ",
          "- Desvio Radial ", "- Desvio Ulnar ", "- Preensão ", "- Movimentos de Pinça ",
          "MÃO ESQUERDA: "}},
        {"left side: che9 is Extensão, che12 Supinação",
         {{"movimao", limited}, {"che12", 1}, {"che9", 1}},
         {limited, "MÃO DIREITA:", "MÃO ESQUERDA: ", "- Extensão ", "- Supinação "}},
        {"preserved with a description",
         {{"movimao", preserved}, {"lesaomovimao", "Sem crepitações."}},
         {preserved, "Sem crepitações."}},
    };
    // Each case uses a fresh fixture, so ticks stored by one case never reach the next.
    for (const MovementCase& c : cases) {
        HandsFixture f;
        f.store(c.row);
        // between() returns the lines strictly between the two labels; both labels are left out.
        EXPECT_EQ(between(lines(f.handsReport()), "MOVIMENTOS:", "PALPAÇÃO:"), c.expected)
            << c.name;
    }
}

struct TestCase {
    const char* name;
    // Stored columns for the case. aplicarN answers test N and resultesteN holds its result.
    store::Row row;
    QStringList expected; // after "TESTES ESPECIAIS:"
};

TEST(HandsSection, TestBlocks) {
    const std::vector<TestCase> cases{
        {"Sim with the description box edited: the fixed description",
         {{"aplicar2", 1}, {"teste2", "texto alterado"}, {"resulteste2", "Positivo bilateral"}},
         {tinel, "Resultado:", "Positivo bilateral."}},
        {"Não and unanswered write nothing", {{"aplicar1", 0}, {"aplicar3", 2}}, {}},
        {"the table's order whatever was answered first",
         {{"aplicar4", 1},
          {"resulteste4", "Negativo bilateral"},
          {"aplicar1", 1},
          {"resulteste1", "Positivo bilateral"}},
         {phalen, "Resultado:", "Positivo bilateral.", durkan,
          "Resultado:", "Negativo bilateral."}},
        {"other tests alone",
         {{"maistestemao", "Teste de Allen normal."}},
         {"OUTROS TESTES:", "Teste de Allen normal."}},
    };
    for (const TestCase& c : cases) {
        HandsFixture f;
        f.store(c.row);
        // With an empty end label the lines run to the last one. With only hands ticked, that is
        // the end of this section.
        EXPECT_EQ(between(lines(f.handsReport()), "TESTES ESPECIAIS:", {}), c.expected) << c.name;
    }
    // Filkenstein's full text is not spelled out in this file; only its opening is checked.
    EXPECT_TRUE(filkenstein().startsWith(
        "Manobra de Filkenstein: Avalia a presença de tenossinovite de De Quervain. "));
}

// The report reads the Form of an open screen: its current, unsaved values.
TEST(HandsSection, OpenedAndEditedNotClosed) {
    HandsFixture f;
    // The stored row holds the first temperature sentence. The screen is opened after it is stored
    // and edited without saving.
    f.store({{"tempmao", "Sem alterações de temperatura bilateralmente"}});
    forms::Form& form = f.hands();
    form.setText("Combo8", "Digitação livre");
    form.setText("Text1(6)", "Mão direita mais fria que a esquerda.");
    form.setText("Combo5", "Digitação livre");
    form.setText("Text1(8)", "Flexor superficial do 5º dedo ausente.");
    // The result typed into Combo12 is expected under Durkan's block below.
    form.choose("Option17"); // Durkan: Sim
    form.setText("Combo12", "Positivo esquerda e negativo direita");

    const QStringList all = lines(f.handsReport());
    EXPECT_EQ(between(all, "TEMPERATURA:", "TESTES ESPECIAIS:"),
              QStringList{"Mão direita mais fria que a esquerda."});
    EXPECT_EQ(
        between(all, flexionLabel, "SENSIBILIDADE TÁCTIL:"),
        (QStringList{"Resultado:", "Flexor superficial do 5º dedo ausente.", "Resultado:", "."}));
    EXPECT_EQ(between(all, "TESTES ESPECIAIS:", {}),
              (QStringList{durkan, "Resultado:", "Positivo esquerda e negativo direita."}));
    // The edits reach the report but not the store: the stored row keeps the old sentence, and the
    // form is still loaded.
    EXPECT_EQ(f.stored()["tempmao"].text(), "Sem alterações de temperatura bilateralmente");
    EXPECT_TRUE(f.forms.isLoaded(handsCheck));
}

// The first section of the second pass, before the shoulders; no other pass.
TEST(HandsSection, FirstInTheSecondPass) {
    HandsFixture f;
    // With every box ticked, hands comes first in pass 2 and the shoulders follow it.
    const QStringList all = lines(f.handsReport(2, [](int) { return true; }));
    const qsizetype hands = all.indexOf("MÃOS E PUNHOS");
    EXPECT_EQ(hands, 0);
    EXPECT_GT(all.indexOf("OMBROS"), hands);
    // Passes 3 and 4, with only hands ticked, write no lines at all, so hands belongs to no other
    // pass.
    for (int pass : {3, 4}) {
        HandsFixture g;
        EXPECT_EQ(lines(g.handsReport(pass)), QStringList()) << pass;
    }
    HandsFixture unticked;
    // With nothing ticked, writing pass 2 never loads the hands form.
    unticked.handsReport(2, [](int) { return false; });
    EXPECT_FALSE(unticked.forms.isLoaded(handsCheck));
}
