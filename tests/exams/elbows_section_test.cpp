// The "COTOVELOS" section of the report, written from the elbows screen's
// Form as the report generator finds it.
#include "elbows_fixture.h"

#include "exams/exam_conventions.h"

#include <QFile>

using namespace exams_tests;

namespace {

// The first special test's description as the report prints it, compared as one whole line; it
// writes two apostrophes around fechado where the on-screen box shows a double quote.
const QString cozen = QStringLiteral(
    "Teste de Cozen: Extensão do punho ''fechado'' contra resistência, com o cotovelo em 90°, "
    "junto ao corpo. O paciente tenta realizar a flexão dorsal do punho enquanto o examinador se "
    "opõe ao movimento, fazendo alavanca entre o punho e o antebraço para impedi-lo. A manobra "
    "desencadeia dor no epicôndilo lateral quando este se encontra inflamado.");
// The second special test's description, expected word for word as one report line ahead of its
// "Resultado:" line.
const QString mill = QStringLiteral(
    "Teste de Mill: Com o paciente sentado, instrui-lo a pronar o braço e flexionar o punho. Em "
    "seguida, o paciente realiza a supinação do antebraço contra a resistência oferecida pelo "
    "examinador. Como o tendão do músculo supinador se fixa no epicôndilo lateral, a supinação "
    "contra resistência reproduz a irritação do epicôndilo ou do tendão inflamado, e a dor nessa "
    "região levanta a suspeita de processo inflamatório.");
// A standard inspection sentence with no full stop of its own, so NormalFindings expects it back
// with exactly one "." added.
const QString normalInspection = QStringLiteral(
    "Não foram observadas retrações, abaulamentos e deformidades em ambos os cotovelos");
// Ends without a full stop as well, so the report line is this text plus ".".
const QString normalPalpation =
    QStringLiteral("Palpação indolor de ambos. Não são observados sinais flogísticos locais. "
                   "Nervo cubital palpável e indolor. Reflexos presentes");

using testing_support::DocxDocument;
using testing_support::DocxParagraph;

// Returns the paragraph that doc.find locates at or after from. A miss is recorded as a test
// failure naming the text, and paragraph 0 is handed back so the caller still gets a reference.
const DocxParagraph& at(const DocxDocument& doc, const QString& text, int from = 0) {
    const int i = doc.find(text, from);
    EXPECT_GE(i, 0) << text.toStdString();
    // std::max turns a failed search (-1) into 0, so the index can't wrap to a huge size_t; the
    // EXPECT above has already reported the miss.
    return doc.paragraphs.at(size_t(std::max(i, 0)));
}

// The pictures between two paragraphs, as the files they were read from.
QList<QByteArray> picturesBetween(const DocxDocument& doc, int from, int to) {
    // Collects paragraphs in the half-open range [from, to), stopping at the paragraph count.
    // Returns the raw picture bytes so they can be compared byte for byte with the source files
    // read by figure().
    QList<QByteArray> out;
    for (int i = from; i < to && i < int(doc.paragraphs.size()); ++i)
        for (const auto& p : doc.paragraphs[size_t(i)].pictures)
            out << p.data;
    return out;
}

// Reads a reference drawing from the ZV_BIN_DIR folder. If the file won't open, the expectation
// fails and readAll gives an empty array, so the comparison that uses it fails too.
QByteArray figure(const char* name) {
    QFile f(QStringLiteral(ZV_BIN_DIR "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Counts every picture in the document, figures and photos alike, across all paragraphs.
int pictureCount(const DocxDocument& doc) {
    int n = 0;
    for (const auto& p : doc.paragraphs)
        n += int(p.pictures.size());
    return n;
}

} // namespace

// A screen never opened, with findings everywhere: the generator loads the
// stored row and writes all of it.
TEST(ElbowsSection, ManyFindingsFromTheStoredRow) {
    ElbowsFixture f;
    // A path to a readable photo, used in several photo rows. The row below also names
    // /nao/existe, a file that is missing and must therefore be left out.
    const QString photo = f.photo("cotovelo.jpg");
    // The three "Digitação livre" choices make the report print the typed *digi columns instead of
    // a standard sentence. Two photo rows have no picture: fotocoto2 points at a missing file and
    // fotocoto6 has no localcoto6 path. That leaves six photos (rows 1, 3, 5, 7, 8 and 10).
    f.storeElbows({{"inspecoto", "Digitação livre"},
                   {"inspecotodigi", "Cicatriz cirúrgica na face lateral do cotovelo direito"},
                   {"fotocoto1", "Cotovelo direito"},
                   {"localcoto1", photo},
                   {"fotocoto2", "Cotovelo esquerdo"},
                   {"localcoto2", "/nao/existe/cotovelo.jpg"},
                   {"lesaocoto", "Cicatriz linear de 4 cm."},
                   {"palpacoto", "Digitação livre"},
                   {"palpacotodigi", "Dor à palpação do epicôndilo lateral direito."},
                   {"fotocoto3", "Palpação"},
                   {"localcoto3", photo},
                   {"lesaopalpacoto", "Sem crepitação."},
                   {"movicoto", "Digitação livre"},
                   {"movicotodigi", "Dor à extensão completa do cotovelo direito"},
                   {"resulmovicoto", "Positivo direita"},
                   {"fotocoto5", "Extensão"},
                   {"localcoto5", photo},
                   {"fotocoto6", "Flexão"},
                   {"lesaomovicoto", "Limitação dos últimos 10° de extensão."},
                   {"aplicar15", 1},
                   {"resulteste15", "Positivo direita e negativo esquerda"},
                   {"fotocoto7", "Cozen direito"},
                   {"localcoto7", photo},
                   {"fotocoto8", "Cozen esquerdo"},
                   {"localcoto8", photo},
                   {"aplicar16", 1},
                   {"resulteste16", "Positivo bilateral"},
                   {"fotocoto10", "Mill"},
                   {"localcoto10", photo},
                   {"maistestecoto", "Teste de Tinel no cotovelo negativo."}});

    // No screen has been opened, so the report has only the stored row to work from.
    const DocxDocument doc = f.elbowsReport();
    // Typed text gains one full stop, e.g. "…cotovelo direito" becomes "…cotovelo direito.". The
    // movements result shares a line with "Resultado: ", while each test's result gets its own
    // line after "Resultado:". The titles "Cotovelo esquerdo" and "Flexão" are absent because
    // their photos are. Lines with no text, such as picture paragraphs, don't appear in
    // lines(doc).
    EXPECT_EQ(lines(doc), (QStringList{"COTOVELOS",
                                       "INSPEÇÃO:",
                                       "Cicatriz cirúrgica na face lateral do cotovelo direito.",
                                       "Cotovelo direito",
                                       "Cicatriz linear de 4 cm.",
                                       "PALPAÇÃO:",
                                       "Dor à palpação do epicôndilo lateral direito.",
                                       "Palpação",
                                       "Sem crepitação.",
                                       "MOVIMENTOS:",
                                       "Dor à extensão completa do cotovelo direito.",
                                       "Resultado: Positivo direita.",
                                       "Extensão",
                                       "Limitação dos últimos 10° de extensão.",
                                       "TESTES ESPECIAIS:",
                                       cozen,
                                       "Resultado:",
                                       "Positivo direita e negativo esquerda.",
                                       "Cozen direito",
                                       "Cozen esquerdo",
                                       mill,
                                       "Resultado:",
                                       "Positivo bilateral.",
                                       "Mill",
                                       "OUTROS TESTES:",
                                       "Teste de Tinel no cotovelo negativo."}));

    // The heading alone is bold.
    const DocxParagraph& heading = at(doc, "COTOVELOS");
    // Asserted rather than expected, because front() on an empty runs vector would be undefined.
    ASSERT_FALSE(heading.runs.empty());
    EXPECT_TRUE(heading.runs.front().bold);
    // "both" is the justified paragraph alignment in the docx format, and "center" is centred.
    EXPECT_EQ(heading.alignment, "both");
    // Sub-headings like "PALPAÇÃO:" are plain text; only "COTOVELOS" is bold.
    EXPECT_FALSE(at(doc, "PALPAÇÃO:").runs.front().bold);

    // The movements figure stands centred between the typed text and the
    // result, which is justified again.
    const int typed = doc.find("Dor à extensão completa");
    const int result = doc.find("Resultado: Positivo direita.");
    // The range between the typed line and the result line must hold exactly the movements
    // drawing. The "Extensão" photo comes after the result, so it falls outside this range.
    EXPECT_EQ(picturesBetween(doc, typed, result), QList<QByteArray>{figure("cotovelosmovi.JPG")});
    EXPECT_EQ(doc.paragraphs[size_t(result)].alignment, "both");
    // The centred paragraph lies two places before the result line. Everything from the result
    // line on is justified again.
    EXPECT_EQ(doc.paragraphs[size_t(result - 2)].alignment, "center");

    // Each test: its description justified, then its own figure centred.
    const int cozenAt = doc.find("Teste de Cozen:");
    const int millAt = doc.find("Teste de Mill:");
    // find matches these by their opening words, since each description is one long paragraph.
    EXPECT_EQ(doc.paragraphs[size_t(cozenAt)].alignment, "both");
    EXPECT_EQ(doc.paragraphs[size_t(millAt)].alignment, "both");
    // The search for "Resultado:" starts at cozenAt, so it finds Cozen's own result and not
    // Mill's. Cozen's photos follow the result line and so don't count here.
    EXPECT_EQ(picturesBetween(doc, cozenAt, doc.find("Resultado:", cozenAt)),
              QList<QByteArray>{figure("cotoveloscozen.JPG")});
    EXPECT_EQ(picturesBetween(doc, millAt, doc.find("Resultado:", millAt)),
              QList<QByteArray>{figure("cotovelosmill.JPG")});

    // Photos: centred picture with the title below it; the missing file and
    // the row without a path are left out.
    const int title = doc.find("Cotovelo direito");
    // Each photo's picture is in the paragraph just before its title line.
    EXPECT_EQ(doc.paragraphs[size_t(title - 1)].pictures.size(), 1u);
    EXPECT_EQ(doc.paragraphs[size_t(title - 1)].alignment, "center");
    // The three figures are movements, Cozen and Mill; the six photos come from localcoto1, 3, 5,
    // 7, 8 and 10.
    EXPECT_EQ(pictureCount(doc), 3 + 6); // three figures, six photos
}

// Normal findings: the standard sentences, each with one full stop, and
// neither figures nor photos.
TEST(ElbowsSection, NormalFindings) {
    ElbowsFixture f;
    // Both apply states are 0 ("Não"), so the "TESTES ESPECIAIS:" heading stays but nothing
    // follows it. With no maistestecoto there is no "OUTROS TESTES:" either.
    f.storeElbows({{"inspecoto", normalInspection},
                   {"palpacoto", normalPalpation},
                   {"movicoto", elbowsNormalMovements},
                   {"aplicar15", 0},
                   {"aplicar16", 0}});
    const DocxDocument doc = f.elbowsReport();
    // elbowsNormalMovements is expected unchanged, while the other two sentences gain a full stop:
    // the one-full-stop rule applied to all three.
    EXPECT_EQ(lines(doc), (QStringList{"COTOVELOS", "INSPEÇÃO:", normalInspection + ".",
                                       "PALPAÇÃO:", normalPalpation + ".",
                                       "MOVIMENTOS:", elbowsNormalMovements, "TESTES ESPECIAIS:"}));
    // Choosing the standard movements sentence brings no movements drawing, and no photo paths are
    // stored.
    EXPECT_EQ(pictureCount(doc), 0);
}

// One scenario: a stored row, the two sub-headings that bound the lines to check, and the lines
// expected there.
struct SentenceCase {
    const char* name;
    store::Row row;
    QString from, to; // the lines between these two sub-headings
    QStringList expected;
};

// The module's sentence rule: one full stop at the end, never two.
TEST(ElbowsSection, SentencesEndWithOneFullStop) {
    // The combo value that switches a part to free typing, so the report prints the matching *digi
    // column.
    const QString typed = QStringLiteral("Digitação livre");
    // Traced cases: the blanks and newline after "direito." are trimmed; two typed lines become
    // two report lines, each ending in one "."; with nothing chosen, or typing chosen but nothing
    // typed, a lone "." is printed; typed movements always bring a "Resultado: " line, even with
    // no result; a standard movements sentence keeps the filled panel (typed text, result, photo,
    // remarks) out.
    const std::vector<SentenceCase> cases{
        {"typed without a full stop gets one",
         {{"inspecoto", typed}, {"inspecotodigi", "Cicatriz no cotovelo direito"}},
         "INSPEÇÃO:",
         "PALPAÇÃO:",
         {"Cicatriz no cotovelo direito."}},
        {"typed with a full stop keeps its one",
         {{"inspecoto", typed}, {"inspecotodigi", "Cicatriz no cotovelo direito."}},
         "INSPEÇÃO:",
         "PALPAÇÃO:",
         {"Cicatriz no cotovelo direito."}},
        {"blanks and a line end after the full stop",
         {{"inspecoto", typed}, {"inspecotodigi", "Cicatriz no cotovelo direito. \n"}},
         "INSPEÇÃO:",
         "PALPAÇÃO:",
         {"Cicatriz no cotovelo direito."}},
        {"typed over two lines",
         {{"palpacoto", typed}, {"palpacotodigi", "Dor no epicôndilo lateral.\nSem edema"}},
         "PALPAÇÃO:",
         "MOVIMENTOS:",
         {"Dor no epicôndilo lateral.", "Sem edema."}},
        {"a standard sentence",
         {{"inspecoto", "Observa-se retrações"}},
         "INSPEÇÃO:",
         "PALPAÇÃO:",
         {"Observa-se retrações."}},
        {"nothing chosen: a lone full stop", {}, "INSPEÇÃO:", "PALPAÇÃO:", {"."}},
        {"typing chosen, nothing typed", {{"palpacoto", typed}}, "PALPAÇÃO:", "MOVIMENTOS:", {"."}},
        {"movements typed with a full stop",
         {{"movicoto", typed}, {"movicotodigi", "Flexão dolorosa à direita."}},
         "MOVIMENTOS:",
         "TESTES ESPECIAIS:",
         {"Flexão dolorosa à direita.", "Resultado: ."}},
        {"movements typed without a full stop",
         {{"movicoto", typed},
          {"movicotodigi", "Flexão dolorosa à direita"},
          {"resulmovicoto", "Positivo direita"}},
         "MOVIMENTOS:",
         "TESTES ESPECIAIS:",
         {"Flexão dolorosa à direita.", "Resultado: Positivo direita."}},
        {"standard movements sentence: the filled panel stays out",
         {{"movicoto", elbowsNormalMovements},
          {"movicotodigi", "Texto do painel"},
          {"resulmovicoto", "Positivo bilateralmente"},
          {"fotocoto5", "Extensão"},
          {"localcoto5", QStringLiteral(ZV_BIN_DIR "/cotovelosmovi.JPG")},
          {"lesaomovicoto", "Alterações."}},
         "MOVIMENTOS:",
         "TESTES ESPECIAIS:",
         {elbowsNormalMovements}},
        {"movements left empty",
         {{"lesaomovicoto", "Alterações."}},
         "MOVIMENTOS:",
         "TESTES ESPECIAIS:",
         {"."}},
    };
    // All cases share one fixture. Each case calls replaceElbows with its own row and writes a
    // fresh report from it.
    ElbowsFixture f;
    for (const SentenceCase& c : cases) {
        f.replaceElbows(c.row);
        const DocxDocument doc = f.elbowsReport();
        EXPECT_EQ(between(lines(doc), c.from, c.to), c.expected) << c.name;
        // Movements cases with a single expected line are the standard sentence or a lone "".
        // These must carry no picture at all. The standard-sentence case also stores
        // cotovelosmovi.JPG as a photo path, so a count of 0 shows that photo stays out as well.
        if (c.from == "MOVIMENTOS:" && c.expected.size() == 1) {
            EXPECT_EQ(pictureCount(doc), 0) << c.name; // no movements figure
        }
    }
}

// Expected lines run from after "TESTES ESPECIAIS:" to the end of the section.
struct TestCase {
    const char* name;
    store::Row row;
    QStringList expected; // after "TESTES ESPECIAIS:"
};

TEST(ElbowsSection, TestBlocks) {
    // Apply states: 1 is "Sim", 0 is "Não" and 2 is unanswered. The edited teste15 text is
    // ignored, so the report prints the fixed description. A missing result gives a lone ".". Only
    // a non-empty maistestecoto adds "OUTROS TESTES:".
    const std::vector<TestCase> cases{
        {"Cozen Não, Mill Sim: the Mill block only",
         {{"aplicar15", 0}, {"aplicar16", 1}, {"resulteste16", "Negativo bilateral"}},
         {mill, "Resultado:", "Negativo bilateral."}},
        {"Sim without a result, box edited: the fixed description and a lone full stop",
         {{"aplicar15", 1}, {"teste15", "texto alterado"}},
         {cozen, "Resultado:", "."}},
        {"unanswered and Não write nothing", {{"aplicar15", 2}, {"aplicar16", 0}}, {}},
        {"other tests only",
         {{"maistestecoto", "Teste de Tinel negativo."}},
         {"OUTROS TESTES:", "Teste de Tinel negativo."}},
    };
    ElbowsFixture f;
    for (const TestCase& c : cases) {
        f.replaceElbows(c.row);
        // An empty to makes between() read to the last line.
        EXPECT_EQ(between(lines(f.elbowsReport()), "TESTES ESPECIAIS:", {}), c.expected) << c.name;
    }
}

TEST(ElbowsSection, OnlyTheFourthPassAndOnlyWhenTicked) {
    ElbowsFixture f;
    // Other tests are stored, so the section does have content to write in the fourth pass.
    f.storeElbows({{"maistestecoto", "Teste de Tinel negativo."}});
    // Passes 2 and 3 must write nothing, even with content stored.
    for (int pass : {2, 3})
        EXPECT_EQ(lines(f.elbowsReport(pass)), QStringList()) << pass;
    // Unloading first means the isLoaded check below shows whether writePass loaded the form
    // itself.
    ASSERT_TRUE(f.forms.unload(elbowsCheck).ok());
    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    // The predicate tells writePass which checks are ticked; here every check but the elbows is.
    exams::writePass(4, context, f.forms, [](int check) { return check != elbowsCheck; });
    // An unticked module's form isn't loaded just to decide that it writes nothing.
    EXPECT_FALSE(f.forms.isLoaded(elbowsCheck)); // not ticked: not even loaded
}

// Chapter 8 in report order: the shoulders in the second pass, the elbows in
// the fourth, after hearing loss and before the other diseases.
TEST(ElbowsSection, ReportOrder) {
    QStringList order;
    for (const exams::Module& m : exams::modules())
        order << m.screen;
    // modules() gives report order: COTOVELOS directly after PAIR and directly before OUTRAS.
    EXPECT_EQ(order.indexOf("COTOVELOS"), order.indexOf("PAIR") + 1);
    EXPECT_EQ(order.indexOf("OUTRAS"), order.indexOf("COTOVELOS") + 1);

    ElbowsFixture f;
    document::DocxWriter writer{QString()};
    exams::ReportContext context{writer, QStringLiteral(ZV_BIN_DIR)};
    // Passes 2, 3 and 4 go into one writer, with only the shoulders and elbows ticked, as a full
    // report would run.
    for (int pass : {2, 3, 4})
        exams::writePass(pass, context, f.forms,
                         [](int check) { return check == elbowsCheck || check == shouldersCheck; });
    // Saved under the fixture's folder because readDocx reads the document back from a path.
    const QString path = f.dir.path() + "/ordem.docx";
    ASSERT_TRUE(writer.saveAs(path).ok());
    const QStringList all = lines(testing_support::readDocx(path));
    // Across three passes the elbows heading appears exactly once, and after the shoulders'
    // heading written in pass 2.
    EXPECT_EQ(all.count("COTOVELOS"), 1);
    EXPECT_LT(all.indexOf("OMBROS"), all.indexOf("COTOVELOS"));
}

// The report reads the Form of a loaded screen: its current, unsaved values.
TEST(ElbowsSection, LoadedFormGivesItsUnsavedValues) {
    ElbowsFixture f;
    // The stored row says standard movements; the edits below switch the loaded Form to typed
    // movements, so the report must follow the Form.
    f.storeElbows({{"movicoto", elbowsNormalMovements}});
    forms::Form& form = f.elbows();
    // Combo2 holds the movements choice, Text1(2) the typed movements, Combo4 their result, and
    // Combo9 Mill's result (see columnsAndControls in the store test).
    form.setText("Combo2", "Digitação livre");
    form.setText("Text1(2)", "Extensão limitada a -15° à direita");
    form.setText("Combo4", "Positivo direita");
    form.choose("Option15"); // Mill: Sim
    form.setText("Combo9", "Positivo direita e negativo esquerda");

    const QStringList all = lines(f.elbowsReport());
    EXPECT_EQ(between(all, "MOVIMENTOS:", "TESTES ESPECIAIS:"),
              (QStringList{"Extensão limitada a -15° à direita.", "Resultado: Positivo direita."}));
    EXPECT_EQ(between(all, "TESTES ESPECIAIS:", {}),
              (QStringList{mill, "Resultado:", "Positivo direita e negativo esquerda."}));
    // The stored row still holds the standard sentence, so the report read the Form without saving
    // it.
    EXPECT_EQ(f.storedElbows()["movicoto"].text(), elbowsNormalMovements); // not saved yet
}
