// Chapter 10: the workplace inspection, the comparable worker and the
// ergonomic study.
#include "report/report_chapters.h"
#include "report/report_primitives.h"

namespace report::chapters {

namespace {

struct Photo {
    const char* path;
    const char* title;
};

void photos(const forms::Form& f, ReportText& r, std::initializer_list<Photo> rows) {
    for (const Photo& p : rows)
        r.photoRow(f.text(p.path), f.text(p.title));
}

QString c59(const forms::Form& f, int i) {
    return f.text(QStringLiteral("Combo59(%1)").arg(i));
}

const QString inspected = QStringLiteral("Houve a vistoria do local de trabalho do(a) reclamante");

void building(const forms::Form& f, ReportText& r) {
    const QString lines[] = {"- Galpão: " + c59(f, 2) + " de " + c59(f, 3) +
                                 " porte. Metragem aproximada: " + f.text("campo(63)") +
                                 " m². Pé Direito: " + f.text("campo(64)") + " metros. ",
                             "-Tipo de Estrutura: " + c59(f, 4) + " - Cobertura: " + c59(f, 5),
                             "-Tipo de Piso: " + c59(f, 6) + " ",
                             "-Iluminação: " + c59(f, 7) + " proporcionada por: " + c59(f, 8) +
                                 " - Complementada por: " + c59(f, 9),
                             "-Ventilação: " + c59(f, 10)};
    for (const QString& line : lines) {
        r.blankLine();
        r.text(line);
    }
}

} // namespace

void workplace(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    ReportText r(run.writer, run.photos);
    r.chapter("10 - VISTORIA DO LOCAL DE TRABALHO, ESTUDO ERGONÔMICO E VERIFICAÇÃO DA FUNÇÃO "
              "DO(A) AUTOR(A) NA RÉ");
    r.blankLine();
    if (c59(f, 0) == inspected) {
        r.text("Fomos acompanhados na vistoria:");
        r.textAfterBlank(f.text("campo(117)"));
    } else {
        r.text(c59(f, 0) + ".");
    }
    r.blankLine();
    r.text("A empresa tem como finalidade principal " + c59(f, 1) + ".");
    if (f.isChosen("Option62"))
        building(f, r);

    r.textAfterBlank(f.text("campo(67)"));
    photos(f, r, {{"campo(65)", "campo(39)"}, {"campo(66)", "campo(40)"}});
    r.justifiedAfterBlank(f.text("campo(68)"));

    r.blankLine();
    r.align(document::Alignment::Justify);
    r.text("EPIs fornecidos: " + c59(f, 11));
    r.blankLine();
    r.text("EPCs: " + c59(f, 12));
    r.textAfterBlank(f.text("campo(70)"));
    photos(f, r, {{"campo(72)", "campo(74)"}, {"campo(71)", "campo(73)"}});
    r.justifiedAfterBlank(f.text("campo(69)"));

    if (f.isChosen("Option70")) {
        r.blankLine();
        r.align(document::Alignment::Justify);
        r.text("Paradigma:");
        r.blankLine();
        r.text(f.text("campo(79)"));
        photos(f, r, {{"campo(77)", "campo(75)"}, {"campo(78)", "campo(76)"}});
        r.justifiedAfterBlank(f.text("campo(80)"));
    }

    if (f.isChosen("Option72")) {
        r.blankLine();
        r.align(document::Alignment::Justify);
        r.text("- Estudo ERGONÔMICO do(s) Posto(s) de Trabalho:");
        r.justifiedAfterBlank(f.text("campo(82)"));
        photos(f, r, {{"campo(84)", "campo(86)"}, {"campo(83)", "campo(85)"}});
        r.justifiedAfterBlank(f.text("campo(81)"));
        photos(f, r, {{"campo(90)", "campo(92)"}, {"campo(89)", "campo(91)"}});
        r.justifiedAfterBlank(f.text("campo(87)"));
        photos(f, r, {{"campo(94)", "campo(88)"}, {"campo(95)", "campo(93)"}});
    }
}

} // namespace report::chapters
