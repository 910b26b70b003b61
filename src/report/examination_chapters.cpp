// Chapter 7, the general physical examination, and the general part of
// chapter 8, the special one.
#include "report/report_chapters.h"
#include "report/report_primitives.h"

namespace report::chapters {

namespace {
// Reads item i of the Combo19 lists, the general-examination answers; index 0 is the sex that
// claimant_words also reads.
QString c19(const forms::Form& f, int i) {
    return f.text(QStringLiteral("Combo19(%1)").arg(i));
}
} // namespace

void generalExamination(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    // Built with run.photos so that photoRow can place the examination photos.
    ReportText r(run.writer, run.photos);
    r.chapter("7 - EXAME FÍSICO GERAL");
    r.blankLine();
    // Combo19(23) is written second, right after the sex, although it is the last of the lists.
    r.text("O paciente ao exame é do sexo " + c19(f, 0) + ", " + c19(f, 23) + ", cor " + c19(f, 1) +
           ", olhos " + c19(f, 2) + ", cabelos " + c19(f, 3) + ", estatura de " +
           f.text("campo(114)") + "m e peso de " + f.text("campo(115)") + "kg.");
    r.blankLine();
    r.text("Deu entrada " + c19(f, 4) + " " + c19(f, 5) + ".");
    r.blankLine();
    r.text("Está em " + c19(f, 6) + " estado físico, " + c19(f, 7) + " e " + c19(f, 8) +
           " uma idade física compatível com a idade cronológica.");
    r.blankLine();
    r.text(c19(f, 9) + ", " + c19(f, 10) + " no tempo e no espaço, o pensamento " + c19(f, 11) +
           " forma, curso e conteúdo normal, a memória " + c19(f, 12) + " preservada, " +
           c19(f, 13) + " depressivo, " + c19(f, 14) + " ansiedade e " + c19(f, 15) +
           " colaborativo nas respostas dadas.");
    r.textAfterBlank(f.text("campo(26)"));
    // Photos come in pairs: campo(27) with campo(29), then campo(30) with campo(28).
    r.photoRow(f.text("campo(27)"), f.text("campo(29)"));
    r.photoRow(f.text("campo(30)"), f.text("campo(28)"));
    r.blankLine();
    // Alignment is set to justified again after the photo rows.
    r.align(document::Alignment::Justify);
    r.text("Apresentou-se ao exame pericial " + c19(f, 16) + ", " + c19(f, 17) + ", " + c19(f, 18) +
           ", com mucosas " + c19(f, 19) + ", " + c19(f, 20) + ", " + c19(f, 21) + " e " +
           c19(f, 22) + ".");
    r.textAfterBlank(f.text("campo(31)"));
}

void specialExamination(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    ReportText r(run.writer, run.photos);
    r.chapter("8 - EXAME FÍSICO ESPECIAL");
    // campo(111) opens the chapter after a blank line; the fixed sentence follows with Combo25 and
    // Combo26 as typed.
    r.textAfterBlank(f.text("campo(111)"));
    r.blankLine();
    r.text("Observa-se " + f.text("Combo25") +
           " entre tronco e membros tanto superiores quanto inferiores, com " + f.text("Combo26") +
           ".");
    r.textAfterBlank(f.text("campo(112)"));
    // Pairs here are campo(109) with campo(107), then campo(110) with campo(108).
    r.photoRow(f.text("campo(109)"), f.text("campo(107)"));
    r.photoRow(f.text("campo(110)"), f.text("campo(108)"));
}

} // namespace report::chapters
