// The "OMBROS" section of the report, written from the shoulders screen's
// Form as the report generator finds it.
#include "exam_fixture.h"

#include "exams/exam_conventions.h"

using namespace exams_tests;

namespace {

// These strings must match the stored moviombro values exactly, because the movement lines in the
// report depend on which of the two is stored.
const QString limited = QStringLiteral("Estão limitados os seguintes movimentos:");
const QString preserved = QStringLiteral(
    "Observa-se a preservação de todos os movimentos em ambas os ombros do(a) Reclamante.");
// The fixed report wording of test 6, Jobe, which the report writes in place of the edited
// description box.
const QString jobe = QStringLiteral(
    "Teste de Jobe: Ombros abduzidos a 90° e, plano de escápula. Examinador força ao nível dos "
    "cotovelos no sentido da adução. A fraqueza indica déficit de força do supraespinhoso.");

const testing_support::DocxParagraph* paragraph(const testing_support::DocxDocument& doc,
                                                const QString& text, int from = 0) {
    const int i = doc.find(text, from);
    return i < 0 ? nullptr : &doc.paragraphs[size_t(i)];
}

} // namespace

// A screen never opened: the generator loads the stored row and writes it.
TEST(ShouldersSection, ScreenNeverOpenedWritesTheStoredFindings) {
    ExamFixture f;
    const QString palpationPhoto = f.photo("palpacao.jpg");
    // The row is written straight to storage and the screen is never opened, so the report has to
    // load it itself.
    f.store({{"inspeombro", "Digitação livre"},
             {"inspedigiombro", "Pequena cicatriz no ombro direito"},
             {"lesaoombro", "Cicatriz de 3 cm."},
             {"moviombro", limited},
             {"cc1", 1},
             {"cc12", 1},
             {"lesaomoviombro", "Dor aos movimentos."},
             {"arcoombro", "Sem alterações bilateralmente"},
             {"palpaombro", "Digitação livre"},
             {"palpadigiombro", "Dor à palpação do tubérculo maior."},
             {"fotoombro23", "Palpação"},
             {"localombro23", palpationPhoto},
             {"aplicar5", 0},
             {"aplicar6", 1},
             {"resulteste6", "Positivo bilateral"},
             {"maistesteombro", "Teste de O'Brien negativo."}});

    const testing_support::DocxDocument doc = f.report();
    // The free-typing choices are replaced by their typed texts, and the arc and result texts gain
    // a closing full stop. Test 5 (aplicar5 = 0) writes nothing. The right-side heading has no
    // trailing space while the left one does.
    EXPECT_EQ(lines(doc), (QStringList{"OMBROS",
                                       "INSPEÇÃO:",
                                       "Pequena cicatriz no ombro direito",
                                       "Cicatriz de 3 cm.",
                                       "MOVIMENTOS:",
                                       limited,
                                       "OMBRO DIREITO:",
                                       "- Extensão ",
                                       "OMBRO ESQUERDO: ",
                                       "- Abdução ", // cc12 is the left Check13
                                       "Dor aos movimentos.",
                                       "ARCO DOLOSO:",
                                       "Sem alterações bilateralmente.",
                                       "PALPAÇÃO:",
                                       "Dor à palpação do tubérculo maior.",
                                       "Palpação",
                                       "TESTES ESPECIAIS:",
                                       jobe,
                                       "Resultado:",
                                       "Positivo bilateral.",
                                       "OUTROS TESTES:",
                                       "Teste de O'Brien negativo."}));

    // The heading alone is bold; movement figures stand on their lines.
    const auto* heading = paragraph(doc, "OMBROS");
    ASSERT_TRUE(heading);
    ASSERT_FALSE(heading->runs.empty());
    EXPECT_TRUE(heading->runs.front().bold);
    // The heading is justified ("both" in the DOCX paragraph alignment), while the paragraphs
    // below it are not bold.
    EXPECT_EQ(heading->alignment, "both");
    EXPECT_FALSE(paragraph(doc, "INSPEÇÃO:")->runs.front().bold);
    // Each ticked movement line carries its own figure.
    EXPECT_EQ(paragraph(doc, "- Extensão ")->pictures.size(), 1u);
    EXPECT_EQ(paragraph(doc, "- Abdução ")->pictures.size(), 1u);
    // Photo: centred picture, its title below it.
    const int title = doc.find("Palpação", doc.find("Dor à palpação"));
    // A title index above 0 keeps title - 1 a valid paragraph index.
    ASSERT_GT(title, 0);
    EXPECT_EQ(doc.paragraphs[size_t(title - 1)].pictures.size(), 1u);
    EXPECT_EQ(doc.paragraphs[size_t(title - 1)].alignment, "center");
}

TEST(ShouldersSection, FiguresOfTheArcThePalpationAndTheTestAreCentredPictures) {
    ExamFixture f;
    // Only Hawkins is answered Sim (aplicar7), so the only test figure comes from it. The arc and
    // palpation figures appear even with nothing else stored.
    f.store({{"aplicar7", 1}});
    const testing_support::DocxDocument doc = f.report();
    // Painful arc, palpation, Hawkins: three figures, none of them blank.
    std::vector<const testing_support::DocxParagraph*> figures;
    for (const auto& p : doc.paragraphs)
        if (!p.pictures.empty())
            figures.push_back(&p);
    ASSERT_EQ(figures.size(), 3u);
    for (const auto* p : figures) {
        EXPECT_EQ(p->alignment, "center");
        // The picture bytes must decode to an image wider than 100 pixels, so a placeholder or
        // broken image fails here.
        const QImage image = QImage::fromData(p->pictures.front().data);
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(image.width(), 100);
    }
    EXPECT_LT(doc.find("ARCO DOLOSO:"), doc.find("PALPAÇÃO:"));
}

// Nothing stored: every sub-heading, lone "." where the free-text rule applies.
TEST(ShouldersSection, EmptyScreenWritesEverySubheading) {
    ExamFixture f;
    // The free-text sub-headings get a lone "." when nothing is typed, MOVIMENTOS gets none, and
    // with every test unanswered nothing follows TESTES ESPECIAIS.
    EXPECT_EQ(lines(f.report()),
              (QStringList{"OMBROS", "INSPEÇÃO:", ".", "MOVIMENTOS:", "ARCO DOLOSO:", ".",
                           "PALPAÇÃO:", ".", "TESTES ESPECIAIS:"}));
}

TEST(ShouldersSection, OnlyTheSecondPassAndOnlyWhenTicked) {
    // The section is written only on pass 2, so passes 3 and 4 give an empty document.
    for (int pass : {3, 4}) {
        ExamFixture f;
        EXPECT_EQ(lines(f.report(pass)), QStringList()) << pass;
    }
    ExamFixture f;
    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    // The tick callback answers false for every module, so pass 2 skips the shoulders without ever
    // loading its form.
    exams::writePass(2, context, f.forms, [](int) { return false; });
    EXPECT_FALSE(f.forms.isLoaded(shouldersCheck)); // not ticked: not even loaded
}

struct MovementCase {
    const char* name;
    store::Row row;
    QStringList expected; // between "MOVIMENTOS:" and "ARCO DOLOSO:"
};

TEST(ShouldersSection, MovementLines) {
    // Right-side boxes are cc1 to cc8 and left-side boxes cc9 to cc16, each side in table order.
    // Once the preserved wording is chosen, earlier ticks are left out, and with no wording chosen
    // only the description is written.
    const std::vector<MovementCase> cases{
        {"limited, no box ticked",
         {{"moviombro", limited}},
         {limited, "OMBRO DIREITO:", "OMBRO ESQUERDO: "}},
        {"limited, right side and the last left box",
         {{"moviombro", limited},
          {"cc1", 1},
          {"cc2", 1},
          {"cc3", 1},
          {"cc4", 1},
          {"cc5", 1},
          {"cc6", 1},
          {"cc7", 1},
          {"cc8", 1},
          {"cc16", 1}},
         {limited, "OMBRO DIREITO:", "- Extensão ", "- Flexão ", "- Adução ", "- Abdução ",
          "- Rotação interna ", "- Rotação externa ", "- Elevação Escapular ",
          "- Flexão e Extensão Horizontal ",
          "OMBRO ESQUERDO: ", "- Flexão e Extensão Horizontal "}},
        {"left side in table order", // cc9 is the left Extensão
         {{"moviombro", limited}, {"cc9", 1}, {"cc10", 1}},
         {limited, "OMBRO DIREITO:", "OMBRO ESQUERDO: ", "- Extensão ", "- Flexão "}},
        {"preserved, boxes ticked before stay out of the report",
         {{"moviombro", preserved}, {"cc1", 1}, {"cc9", 1}, {"lesaomoviombro", "Sem dor."}},
         {preserved, "Sem dor."}},
        {"nothing chosen, a description", {{"lesaomoviombro", "Dor."}}, {"Dor."}},
    };
    for (const MovementCase& c : cases) {
        ExamFixture f;
        f.store(c.row);
        // between gives the lines strictly between the two markers.
        EXPECT_EQ(between(lines(f.report()), "MOVIMENTOS:", "ARCO DOLOSO:"), c.expected) << c.name;
    }
}

struct TestCase {
    const char* name;
    store::Row row;
    QStringList expected; // after "TESTES ESPECIAIS:"
};

TEST(ShouldersSection, TestBlocks) {
    ExamFixture f0;
    // The photo comes from a fixture that lasts for the whole test, so the Jobe photo path still
    // names an existing file while each case builds its report.
    const QString photo = f0.photo("jobe.jpg");
    const QString gerber = QStringLiteral(
        "Teste de Gerber: O paciente coloca o dorso da mão ao nível de L5 e procura ativamente "
        "afastá-la das costas com uma leve pressão do examinador contra o movimento exercido. A "
        "incapacidade de execução deste movimento indica grave lesão do subescapular.");
    // A Sim without a result still writes "Resultado:" followed by a lone ".". Gerber (aplicar9)
    // is stored first but printed after Jobe, because order follows the test table. A photo whose
    // file does not exist is dropped along with its title.
    const std::vector<TestCase> cases{
        {"Sim without a result, box edited: fixed description, lone full stop",
         {{"aplicar6", 1}, {"teste6", "texto alterado pelo perito"}},
         {jobe, "Resultado:", "."}},
        {"Não and unanswered write nothing",
         {{"aplicar5", 0}, {"aplicar6", 2}, {"aplicar7", 0}},
         {}},
        {"report order follows the table, photos with existing files only",
         {{"aplicar9", 1},
          {"resulteste9", "Negativo bilateral"},
          {"aplicar6", 1},
          {"resulteste6", "Positivo direita e negativo esquerda"},
          {"fotoombro13", "Jobe direito"},
          {"localombro13", photo},
          {"fotoombro14", "Jobe esquerdo"},
          {"localombro14", "/nao/existe/foto.jpg"}},
         {jobe, "Resultado:", "Positivo direita e negativo esquerda.", "Jobe direito", gerber,
          "Resultado:", "Negativo bilateral."}},
    };
    for (const TestCase& c : cases) {
        ExamFixture f;
        f.store(c.row);
        // An empty end marker takes every line after "TESTES ESPECIAIS:".
        EXPECT_EQ(between(lines(f.report()), "TESTES ESPECIAIS:", {}), c.expected) << c.name;
    }
}

// The report reads the Form of an open screen: its current, unsaved values.
TEST(ShouldersSection, LoadedFormGivesItsUnsavedValues) {
    ExamFixture f;
    f.store({{"arcoombro", "Sem alterações bilateralmente"}});
    forms::Form& form = f.shoulders();
    // These edits are never saved. The report still has to use them, because it reads the open
    // Form rather than the stored row.
    form.setText("Combo3", "Digitação livre");
    form.setText("Text1(3)", "Arco doloroso à direita.");
    form.choose("Option23"); // Patte: Sim
    form.setText("Combo6", "Positivo bilateral");

    const QStringList all = lines(f.report());
    EXPECT_EQ(between(all, "ARCO DOLOSO:", "PALPAÇÃO:"), QStringList{"Arco doloroso à direita."});
    ASSERT_GE(all.size(), 3);
    // Patte is the last test in table order, so its result makes up the last two lines of the
    // report.
    EXPECT_EQ(all.mid(all.size() - 2), (QStringList{"Resultado:", "Positivo bilateral."}));
    // The stored row still holds the old arc text, which shows the report did not save the open
    // form first.
    EXPECT_EQ(f.stored()["arcoombro"].text(), "Sem alterações bilateralmente"); // not saved yet
}

TEST(ShouldersSection, ReportFontIsUsed) {
    ExamFixture f;
    document::DocxWriter writer{QString()};
    // The font name and size given to the context must reach the runs the section writes.
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR), "Arial", 11};
    exams::writePass(2, context, f.forms, [](int c) { return c == shouldersCheck; });
    const QString path = f.dir.path() + "/fonte.docx";
    ASSERT_TRUE(writer.saveAs(path).ok());
    const auto doc = testing_support::readDocx(path);
    const auto* p = paragraph(doc, "TESTES ESPECIAIS:");
    ASSERT_TRUE(p && !p->runs.empty());
    EXPECT_EQ(p->runs.front().font, "Arial");
    EXPECT_EQ(p->runs.front().size, 11);
}
