/*
 * Builds the lumbar spine exam's screen and writes its report section over two writing passes. The
 * accessors return function-local statics that examScreen and writeSection both read. examScreen
 * lays out inspection, movements, palpation, sensibility and the special tests. It sends the
 * columns of tests numbered 13 and above, plus the extra tests, to cap82. Only after finishing
 * does it fold the two rotation pictures into one. writeSection writes inspection and movements on
 * pass 2, and palpation, sensibility and the tests on pass 3.
 */
#include "exams/lumbar_spine.h"

#include "exams/section_writer.h"

#include <QDir>

#include <vector>

namespace exams::lumbar {

using namespace forms;

namespace {

// Control name for index i, e.g. campo(20) gives "campo(20)".
QString campo(int i) {
    return QStringLiteral("campo(%1)").arg(i);
}
// Photo row n of the module: title column fotocolunaN, path column localcolunaN.
Photo photo(int n, int title, int path) {
    // Columns are fotocolunaN and localcolunaN. For example, photo(14, 40, 42) gives fotocoluna14
    // and localcoluna14 for controls campo(40) and campo(42).
    return {campo(title), campo(path), QStringLiteral("fotocoluna%1").arg(n),
            QStringLiteral("localcoluna%1").arg(n)};
}

// Only the Lasègue test uses these four side-specific results; the others use usualResults.
const QStringList lasegueResults{
    QStringLiteral("Positivo membro inferior direito e negativo membro inferior esquerdo"),
    QStringLiteral("Positivo membro inferior esquerdo e negativo membro inferior direito"),
    QStringLiteral("Positivo bilateral"), QStringLiteral("Negativo bilateral")};

// The trailing space lets each test's own sentence follow directly, as in "Sinal de Lasègue: Para
// o estudo ... (ciática). O paciente ...".
const QString sciatica =
    QStringLiteral("Para o estudo de compressão de raízes periféricas (ciática). ");

} // namespace

const FreeText& inspection() {
    // Combo1, Combo3 and Combo4 are the free-text lists; Combo2 is the movements list.
    static const FreeText f{"Combo1",
                            "inspecaocoluna",
                            {"Ausência de retrações, abaulamentos ou desvios em coluna lombar"},
                            "Text1(0)",
                            "inspecaodigitarcoluna"};
    return f;
}

const FreeText& palpation() {
    static const FreeText f{"Combo3",
                            "palpacoluna",
                            {"Palpação indolor dos processos espinhosos e musculatura "
                             "paravertebral. Ausência de espasticidade muscular local"},
                            "Text1(4)",
                            "palpadigicoluna"};
    return f;
}

const FreeText& sensibility() {
    static const FreeText f{"Combo4",
                            "sensicoluna",
                            {"Não refere dores irradiadas e/ou parestesias em membros inferiores"},
                            "Text1(6)",
                            "sensidigicoluna"};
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
    // Palpation has three photo rows (11 to 13), unlike the pairs used elsewhere.
    static const std::vector<Photo> p{photo(11, 16, 18), photo(12, 17, 19), photo(13, 20, 22)};
    return p;
}

// One column of six boxes: the spine has no sides.
const MovementGroup& movementGroup() {
    static const MovementGroup g = [] {
        MovementGroup m;
        m.list = "Combo2";
        m.listColumn = "movicoluna";
        m.preserved =
            "Observa-se a preservação de todos os movimentos da coluna lombar do(a) Reclamante.";
        struct Row {
            const char* caption;
            const char* figure;
        };
        const Row rows[] = {{"Extensão", "colunaext.JPG"},
                            {"Flexão", "colunaflex.JPG"},
                            {"Inclinação Lateral Direita", "colunainclatdir.JPG"},
                            {"Inclinação Lateral Esquerda", "colunainclatesq.JPG"},
                            {"Rotação Interna", "colunarotin.JPG"},
                            {"Rotação Externa", "colunarotex.JPG"}};
        // The loop bound 6 matches the number of rows. Row i becomes box Check(i+1) stored in
        // co(i+1), e.g. Extensão uses Check1, co1 and colunaext.JPG. The two empty fields leave no
        // second side, and the report reads only the box in m.right.
        for (int i = 0; i < 6; ++i) {
            const QString caption = QString::fromUtf8(rows[i].caption);
            m.movements.push_back({caption,
                                   caption,
                                   QString::fromUtf8(rows[i].figure),
                                   QStringLiteral("Check%1").arg(i + 1),
                                   {},
                                   QStringLiteral("co%1").arg(i + 1),
                                   {}});
        }
        m.description = "Text1(2)";
        m.descriptionColumn = "descrilesaocoluna";
        // Six photo rows, 5 to 10, belong to the movements group.
        m.photos = {photo(5, 4, 6),  photo(6, 5, 7),   photo(7, 8, 10),
                    photo(8, 9, 11), photo(9, 12, 14), photo(10, 13, 15)};
        return m;
    }();
    return g;
}

const std::vector<SpecialTest>& specialTests() {
    static const std::vector<SpecialTest> tests{
        {"Sinal de Lasègue",
         "Option20",
         "Option19",
         "Option10",
         11,
         "Text1(13)",
         "Combo13",
         lasegueResults,
         {photo(14, 40, 42), photo(15, 41, 43)},
         "colunalasegue.JPG",
         "Sinal de Lasègue: " + sciatica +
             "O paciente deve referir dor durante a elevação até 30°."},
        {"Manobra de Valsalva",
         "Option14",
         "Option15",
         "Option16",
         12,
         "Text1(10)",
         "Combo9",
         usualResults,
         {photo(16, 31, 29), photo(17, 30, 28)},
         "colunavalsalva.JPG",
         "Manobra de Valsalva: " + sciatica +
             "O paciente refere dores lombares quando flexiona a coluna."},
        {"Teste de Derrear-se",
         "Option13",
         "Option9",
         "Option8",
         13,
         "Text1(11)",
         "Combo11",
         usualResults,
         {photo(18, 32, 34), photo(19, 33, 35)},
         "colunaderrear.JPG",
         "Teste de Derrear-se: " + sciatica +
             "O paciente refere dores lombares quando flexiona a coluna e ergue um dos membros "
             "inferiores."},
        {"Teste da Inclinação Lateral",
         "Option12",
         "Option17",
         "Option18",
         14,
         "Text1(12)",
         "Combo12",
         usualResults,
         {photo(20, 39, 37), photo(21, 38, 36)},
         "colunainclat.JPG",
         "Teste da Inclinação Lateral: " + sciatica +
             "O paciente refere dores lombares quando inclina a coluna lateralmente."},
    };
    return tests;
}

const OtherTests& otherTests() {
    static const OtherTests o{"Option11", "Text2", "maistestecoluna"};
    return o;
}

namespace {

// The last two tests and the other tests live in the case's cap82 row.
QStringList secondRowColumns() {
    // The extra-tests column comes first. Each test numbered 13 or more then adds aplicarN, testeN
    // and resulteste N plus its two photos' columns. Test 13 adds fotocoluna18, localcoluna18,
    // fotocoluna19 and localcoluna19, so the total is 1 + 2 × 7 = 15 columns.
    QStringList columns{otherTests().column};
    for (const SpecialTest& t : specialTests()) {
        if (t.number < 13)
            continue;
        columns << QStringLiteral("aplicar%1").arg(t.number)
                << QStringLiteral("teste%1").arg(t.number)
                << QStringLiteral("resulteste%1").arg(t.number);
        for (const Photo& p : t.photos)
            columns << p.titleColumn << p.pathColumn;
    }
    return columns;
}

// Both rotation boxes show one picture of the trunk turning either way.
void shareRotationPicture(ExamScreen& s) {
    const QString inward = names::picture(QStringLiteral("Check5"));
    const QString outward = names::picture(QStringLiteral("Check6"));
    // Hover entries that pointed at the Check6 picture are redirected to the Check5 picture before
    // the Check6 picture is erased, so none of them is left pointing at a removed control.
    for (auto& [box, picture] : s.hover)
        if (picture == outward)
            picture = inward;
    for (ScreenPicture& p : s.pictures)
        if (p.control == inward)
            p.file = rotationPicture;
    std::erase_if(s.pictures, [&](const ScreenPicture& p) { return p.control == outward; });
}

} // namespace

const ExamScreen& examScreen() {
    static const ExamScreen s = [] {
        ExamBuilder b("COLUNA");
        b.part("INSPEÇÃO",
               {b.freeText(inspection()), b.photos(inspectionPhotos()),
                memo("Text1(1)", "Descrição das lesões:").height(4).stores("descricoluna"),
                b.photos(lesionPhotos())});
        // The whole movements group, with its list, boxes, description and photos, is a single
        // control built by the builder.
        b.part("MOVIMENTOS", {b.movements(movementGroup())});
        b.part("PALPAÇÃO",
               {b.freeText(palpation()), b.photos(palpationPhotos()),
                memo("Text1(3)", "Descrição das lesões:").height(4).stores("lesaopalpacoluna")});
        b.part("SENSIBILIDADE", {b.freeText(sensibility())});
        b.tests(specialTests(), otherTests());
        // Sends these columns to the cap82 row; everything else stays where the builder puts it.
        b.storeIn("cap82", secondRowColumns());
        ExamScreen out = std::move(b).finish();
        // This runs after finish because it edits the finished screen's hover map and picture
        // list.
        shareRotationPicture(out);
        return out;
    }();
    return s;
}

const Screen* screen() {
    return examScreen().screen.get();
}

namespace {

// The movements sentence as chosen; under the limited-movements sentence a
// blank line, then one line per ticked box with its figure after the text.
void movements(SectionWriter& s, const Form& form, const ReportContext& context) {
    const MovementGroup& g = movementGroup();
    // The report compares the list's text exactly with limitedMovements; any other sentence skips
    // the per-box lines.
    const QString sentence = form.text(g.list);
    s.line(sentence);
    if (sentence == limitedMovements) {
        document::DocumentWriter& w = s.writer();
        w.typeParagraph();
        for (const Movement& m : g.movements) {
            if (!form.checked(m.right))
                continue;
            w.typeParagraph();
            // Each ticked box writes, for example, "- Flexão " followed by colunaflex.JPG from the
            // program folder. Unticked boxes write nothing.
            w.typeText(QStringLiteral("- ") + m.reportText + QLatin1Char(' '));
            // No existence test: a missing figure simply inserts nothing.
            w.addPicture(QDir(context.programFolder).filePath(m.figure));
        }
    }
    // The description and photos follow whichever sentence was chosen.
    s.textIfPresent(g.description);
    s.photos(g.photos);
}

} // namespace

void writeSection(const Form& form, int pass, ReportContext& context) {
    // A SectionWriter is built for every pass, but only passes 2 and 3 write anything.
    SectionWriter s(form, context);
    if (pass == 2) {
        s.heading("COLUNA LOMBAR", "INSPEÇÃO:");
        s.freeText(inspection());
        s.photos(inspectionPhotos());
        // The inspection lesion description goes between the two photo groups and only when
        // present.
        s.textIfPresent("Text1(1)");
        s.photos(lesionPhotos());
        s.line("MOVIMENTOS:");
        movements(s, form, context);
    } else if (pass == 3) {
        // The third pass continues where the second left the document.
        s.writer().setFont(context.fontName, context.fontSize);
        // The palpation description memo, Text1(3), is written after the palpation photos.
        s.subheading("PALPAÇÃO:");
        s.freeText(palpation());
        s.photos(palpationPhotos());
        s.textIfPresent("Text1(3)");
        s.subheading("SENSIBILIDADE:");
        s.freeText(sensibility());
        s.specialTests(specialTests(), otherTests());
    }
}

} // namespace exams::lumbar
