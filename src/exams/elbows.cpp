#include "exams/elbows.h"

#include "exams/section_writer.h"

namespace exams::elbows {

using namespace forms;

namespace {

QString campo(int i) {
    return QStringLiteral("campo(%1)").arg(i);
}
// Photo row n of the module: title column fotocotoN, path column localcotoN.
Photo photo(int n, int title, int path) {
    return {campo(title), campo(path), QStringLiteral("fotocoto%1").arg(n),
            QStringLiteral("localcoto%1").arg(n)};
}

// The movements panel, beside the typed movements text.
const QString movementResult = QStringLiteral("Combo4");
const QString movementChanges = QStringLiteral("Text1(5)");

// Ends with one full stop: the expert's own one is kept. Trailing blanks and
// line ends go, or the stop would stand apart from the sentence.
QString withFullStop(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

// The module's sentence rule: the typed text (for "Digitação livre") or the
// chosen sentence, ending with exactly one full stop.
QString sentence(const Form& form, const FreeText& f) {
    const QString chosen = form.text(f.list);
    return withFullStop(chosen == freeTyping ? form.text(f.box) : chosen);
}

} // namespace

const FreeText& inspection() {
    static const FreeText f{
        "Combo1",
        "inspecoto",
        {"Não foram observadas retrações, abaulamentos e deformidades em ambos os cotovelos",
         "Observa-se anormalidade de contornos ósseos e tecidos moles", "Observa-se retrações",
         "Observa-se abaulamentos"},
        "Text1(0)",
        "inspecotodigi"};
    return f;
}

const FreeText& palpation() {
    static const FreeText f{"Combo3",
                            "palpacoto",
                            {"Palpação indolor de ambos. Não são observados sinais flogísticos "
                             "locais. Nervo cubital palpável e indolor. Reflexos presentes"},
                            "Text1(4)",
                            "palpacotodigi"};
    return f;
}

const FreeText& movements() {
    static const FreeText f{"Combo2",
                            "movicoto",
                            {"Os movimentos de Flexão e Extensão são indolores e estão presevados "
                             "bilateralmente."},
                            "Text1(2)",
                            "movicotodigi",
                            "cotovelosmovi.JPG"};
    return f;
}

const std::vector<Photo>& inspectionPhotos() {
    static const std::vector<Photo> p{photo(1, 107, 109), photo(2, 108, 110)};
    return p;
}

const std::vector<Photo>& palpationPhotos() {
    static const std::vector<Photo> p{photo(3, 16, 18), photo(4, 17, 19)};
    return p;
}

const std::vector<Photo>& movementPhotos() {
    static const std::vector<Photo> p{photo(5, 4, 6), photo(6, 5, 7)};
    return p;
}

const std::vector<SpecialTest>& specialTests() {
    static const std::vector<SpecialTest> tests = [] {
        std::vector<SpecialTest> t{
            {"Teste de Cozen",
             "Option20",
             "Option19",
             "Option10",
             15,
             "Text1(13)",
             "Combo13",
             usualResults,
             {photo(7, 40, 42), photo(8, 0, 1)},
             "cotoveloscozen.JPG",
             "Teste de Cozen: Extensão do punho ''fechado'' contra resistência, com o cotovelo "
             "em 90°, junto ao corpo. O paciente tenta realizar a flexão dorsal do punho "
             "enquanto o examinador se opõe ao movimento, fazendo alavanca entre o punho e o "
             "antebraço para impedi-lo. A manobra desencadeia dor no epicôndilo lateral quando "
             "este se encontra inflamado."},
            {"Teste de Mill",
             "Option14",
             "Option15",
             "Option16",
             16,
             "Text1(10)",
             "Combo9",
             usualResults,
             {photo(9, 31, 29), photo(10, 3, 2)},
             "cotovelosmill.JPG",
             "Teste de Mill: Com o paciente sentado, instrui-lo a pronar o braço e flexionar o "
             "punho. Em seguida, o paciente realiza a supinação do antebraço contra a "
             "resistência oferecida pelo examinador. Como o tendão do músculo supinador se fixa "
             "no epicôndilo lateral, a supinação contra resistência reproduz a irritação do "
             "epicôndilo ou do tendão inflamado, e a dor nessa região levanta a suspeita de "
             "processo inflamatório."},
        };
        // The boxes quote with double quotes where the report has two apostrophes.
        for (SpecialTest& test : t)
            test.boxText =
                QString(test.reportText).replace(QStringLiteral("''"), QStringLiteral("\""));
        return t;
    }();
    return tests;
}

const OtherTests& otherTests() {
    static const OtherTests o{"Option11", "Text2", "maistestecoto"};
    return o;
}

const ExamScreen& examScreen() {
    static const ExamScreen s = [] {
        ExamBuilder b("COTOVELOS");
        b.part("INSPEÇÃO",
               {b.freeText(inspection()), b.photos(inspectionPhotos()),
                memo("Text1(1)", "Descrição das lesões:").height(4).stores("lesaocoto")});
        b.part("PALPAÇÃO",
               {b.freeText(palpation()), b.photos(palpationPhotos()),
                memo("Text1(3)", "Descrição das lesões:").height(4).stores("lesaopalpacoto")});
        // Typing the movements opens the panel: result, photos, description.
        FreeText typed = movements();
        typed.alsoShown = {
            fixed(movementResult, QStringLiteral("Resultado:"),
                  {"Positivo bilateralmente", "Negativo bilateralmente", "Positivo direita",
                   "Negativo direita", "Positivo esquerda", "Negativo esquerda"})
                .stores("resulmovicoto"),
            b.photos(movementPhotos()),
            memo(movementChanges, QStringLiteral("Descrição das alterações:"))
                .height(4)
                .stores("lesaomovicoto")};
        b.part("MOVIMENTOS", {b.freeText(typed)});
        b.tests(specialTests(), otherTests());
        return std::move(b).finish();
    }();
    return s;
}

const Screen* screen() {
    return examScreen().screen.get();
}

void writeSection(const Form& form, int pass, ReportContext& context) {
    if (pass != 4)
        return;
    SectionWriter s(form, context);
    auto write = [&](const FreeText& f) { s.writer().typeText(sentence(form, f)); };
    s.heading("COTOVELOS", "INSPEÇÃO:");
    write(inspection());
    s.photos(inspectionPhotos());
    s.textIfPresent("Text1(1)");
    s.subheading("PALPAÇÃO:");
    write(palpation());
    s.photos(palpationPhotos());
    s.textIfPresent("Text1(3)");
    s.subheading("MOVIMENTOS:");
    write(movements());
    // The panel counts only while the movements are typed.
    if (form.text(movements().list) == freeTyping) {
        s.centredFigure(movements().picture);
        s.line(QStringLiteral("Resultado: ") + form.text(movementResult) + QLatin1Char('.'));
        s.photos(movementPhotos());
        s.textIfPresent(movementChanges);
    }
    s.specialTests(specialTests(), otherTests());
}

} // namespace exams::elbows
