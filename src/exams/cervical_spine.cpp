#include "exams/cervical_spine.h"

#include "exams/section_writer.h"

#include <QDir>

#include <algorithm>

namespace exams::cervical_spine {

using namespace forms;

namespace {

QString campo(int i) {
    return QStringLiteral("campo(%1)").arg(i);
}
// Photo row n of the module: title column fotocolunacN, path column localcolunacN.
Photo photo(int n, int title, int path) {
    return {campo(title), campo(path), QStringLiteral("fotocolunac%1").arg(n),
            QStringLiteral("localcolunac%1").arg(n)};
}

const QStringList positiveOrNegative{QStringLiteral("Positivo"), QStringLiteral("Negativo")};

// The six movement boxes in two lines of three, as the screen shows them.
Control inTwoLines(Control group) {
    const QString boxes = names::sideFrame(movementGroup().list, true);
    std::function<void(Control&)> visit = [&](Control& c) {
        if (c.name == boxes) {
            for (size_t i = 0; i < c.children.size(); ++i)
                c.children[i].sameRow = i % 3 != 0;
            return;
        }
        for (Control& child : c.children)
            visit(child);
    };
    visit(group);
    return group;
}

// The free-text rule; a standard sentence that already ends with a full stop
// (the palpation's) gets no second one.
void sentence(SectionWriter& s, const Form& form, const FreeText& f) {
    const QString chosen = form.text(f.list);
    if (chosen != freeTyping && chosen.endsWith(QLatin1Char('.')))
        s.writer().typeText(chosen);
    else
        s.freeText(f);
}

// The movements sentence; when movements are limited, a line per ticked box
// in the report's order with its figure after the text. Then the description
// and the photo rows, whatever the sentence.
void movements(SectionWriter& s, const Form& form, const ReportContext& context) {
    const MovementGroup& g = movementGroup();
    const QString chosen = form.text(g.list);
    s.line(chosen);
    if (chosen == limitedMovements) {
        document::DocumentWriter& w = s.writer();
        w.typeParagraph();
        for (const Movement* m : reportedMovements()) {
            if (!form.checked(m->right))
                continue;
            w.typeParagraph();
            w.typeText(QStringLiteral("- ") + m->reportText + QLatin1Char(' '));
            // No existence test: a missing figure inserts nothing.
            w.addPicture(QDir(context.programFolder).filePath(m->figure));
        }
    }
    s.textIfPresent(g.description);
    s.photos(g.photos);
}

} // namespace

const FreeText& inspection() {
    static const FreeText f{
        "Combo1",
        "inspecolunac",
        {"Ausência de retrações musculares e abaulamentos ou desvios em coluna cervical"},
        "Text1(0)",
        "inspecolunacdigi"};
    return f;
}

const FreeText& palpation() {
    static const FreeText f{"Combo3",
                            "palpacolunac",
                            {"Palpação indolor dos processos espinhosos e musculatura "
                             "paravertebral. Ausência de espasticidade muscular local."},
                            "Text1(4)",
                            "palpacolunacdigi",
                            {},
                            {},
                            true};
    return f;
}

const FreeText& sensibility() {
    static const FreeText f{"Combo10",
                            "sensicolunac",
                            {"Não refere dores irradiadas e/ou parestesias em membros superiores"},
                            "Text1(9)",
                            "sensicolunacdigi"};
    return f;
}

const std::vector<Photo>& inspectionPhotos() {
    static const std::vector<Photo> p{photo(1, 107, 109), photo(2, 108, 110)};
    return p;
}

const std::vector<Photo>& palpationPhotos() {
    static const std::vector<Photo> p{photo(7, 0, 2), photo(8, 1, 3), photo(9, 13, 15)};
    return p;
}

const MovementGroup& movementGroup() {
    static const MovementGroup g = [] {
        MovementGroup m;
        m.list = "Combo2";
        m.listColumn = "movicolunac";
        m.preserved =
            "Observa-se a preservação de todos os movimentos da coluna cervical do(a) Reclamante.";
        struct Row {
            const char* caption;
            const char* figure;
            int box;    // CheckN
            int column; // mccN
        };
        // The screen's order: flexion first, though Check1 is the extension.
        const Row rows[] = {{"Flexão", "colunacflex.JPG", 2, 1},
                            {"Extensão", "colunacext.JPG", 1, 2},
                            {"Inclinação Lateral Direita", "colunacincdir.JPG", 3, 3},
                            {"Inclinação Lateral Esquerda", "colunacincesq.JPG", 4, 4},
                            {"Rotação Interna", "colunacrot.JPG", 5, 5},
                            {"Rotação Externa", "colunacrot.JPG", 6, 6}};
        // The spine has no sides: one box per movement.
        for (const Row& r : rows) {
            const QString caption = QString::fromUtf8(r.caption);
            m.movements.push_back({caption, caption, QString::fromUtf8(r.figure),
                                   QStringLiteral("Check%1").arg(r.box), QString(),
                                   QStringLiteral("mcc%1").arg(r.column), QString()});
        }
        m.description = "Text1(2)";
        m.descriptionColumn = "descricolunac";
        m.photos = {photo(3, 4, 6), photo(4, 5, 7), photo(5, 8, 10), photo(6, 9, 11)};
        return m;
    }();
    return g;
}

const std::vector<const Movement*>& reportedMovements() {
    static const std::vector<const Movement*> order = [] {
        std::vector<const Movement*> out;
        for (const Movement& m : movementGroup().movements)
            out.push_back(&m);
        auto box = [](const Movement* m) { return m->right.mid(5).toInt(); }; // "CheckN"
        std::sort(out.begin(), out.end(),
                  [&](const Movement* a, const Movement* b) { return box(a) < box(b); });
        return out;
    }();
    return order;
}

const std::vector<SpecialTest>& specialTests() {
    static const std::vector<SpecialTest> tests{
        {"Manobra de Spurling",
         "Option20",
         "Option19",
         "Option10",
         17,
         "Text1(13)",
         "Combo13",
         positiveOrNegative,
         {photo(10, 40, 42)},
         "colunacspurling.JPG",
         "Manobra de Spurling: Realizado com compressão progressiva da cabeça; ocasiona um "
         "aumento da dor cervical, devido ao estreitamento foraminal, aumento da pressão na raiz "
         "acometida, sobrecarga nas facetas articulares e sensibilização muscular."},
        // A test of the neck's nerve roots: the pain reported is cervical.
        {"Teste da abdução do ombro",
         "Option14",
         "Option15",
         "Option16",
         18,
         "Text1(10)",
         "Combo9",
         positiveOrNegative,
         {photo(11, 31, 29)},
         "colunacabducao.JPG",
         "Teste da abdução do ombro: Para o estudo de compressão de raízes nervosas periféricas. "
         "O paciente refere dores cervicais quando abduz o ombro."},
        {"Teste da distração",
         "Option13",
         "Option9",
         "Option8",
         19,
         "Text1(11)",
         "Combo11",
         positiveOrNegative,
         {photo(12, 32, 34)},
         "colunacdis.JPG",
         "Teste da distração: Para o estudo de compressão de raízes nervosas periféricas. O "
         "examinador posiciona uma das mãos sob o queixo e a outra na região occipital do "
         "paciente e traciona a cabeça para cima. A presença de dor local com irradiação para os "
         "membros superiores indica compressão de raízes nervosas cervicais."},
    };
    return tests;
}

const OtherTests& otherTests() {
    static const OtherTests o{"Option11", "Text2", "maistestecolunac"};
    return o;
}

const ExamScreen& examScreen() {
    static const ExamScreen s = [] {
        ExamBuilder b("COLUNAC");
        b.part("INSPEÇÃO",
               {b.freeText(inspection()), b.photos(inspectionPhotos()),
                memo("Text1(1)", "Descrição das lesões:").height(4).stores("lesaocolunac")});
        b.part("MOVIMENTOS", {inTwoLines(b.movements(movementGroup()))});
        b.part("PALPAÇÃO",
               {b.freeText(palpation()), b.photos(palpationPhotos()),
                memo("Text1(5)", "Descrição das lesões:").height(4).stores("descripalpacolunac")});
        b.part("SENSIBILIDADE", {b.freeText(sensibility())});
        b.tests(specialTests(), otherTests());
        return std::move(b).finish();
    }();
    return s;
}

const Screen* screen() {
    return examScreen().screen.get();
}

void writeSection(const Form& form, int pass, ReportContext& context) {
    if (pass != 3)
        return;
    SectionWriter s(form, context);
    s.heading("COLUNA CERVICAL", "INSPEÇÃO:");
    sentence(s, form, inspection());
    s.photos(inspectionPhotos());
    s.textIfPresent("Text1(1)");
    s.line("MOVIMENTOS:");
    movements(s, form, context);
    s.subheading("PALPAÇÃO:");
    sentence(s, form, palpation());
    s.photos(palpationPhotos());
    s.textIfPresent("Text1(5)");
    s.subheading("SENSIBILIDADE:");
    sentence(s, form, sensibility());
    s.specialTests(specialTests(), otherTests());
}

} // namespace exams::cervical_spine
