// Chapter 11, the scientific basis with the expert's imported documents, and
// chapter 12, the conclusion with the epidemiological link.
#include "report/report_chapters.h"
#include "report/report_primitives.h"

#include "document/document_viewer.h"

#include <QFileInfo>

namespace report::chapters {

// Inserts up to six documents whose paths sit in campo(41) to campo(46); empty fields are skipped
// silently. Each failure is recorded in run.imports with its position, 1 to 6, and a message, and
// the loop goes on. Later documents are therefore still inserted.
void scientificBasis(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    ReportText r(run.writer);
    r.blankLine();
    r.align(document::Alignment::Justify);
    r.heading("11 - QUANTO AO ENTENDIMENTO CIENTÍFICO SOBRE ACIDENTE DE TRABALHO, DOENÇA "
              "OCUPACIONAL E NEXO CAUSAL");
    for (int i = 0; i < 6; ++i) {
        const QString path = f.text(QStringLiteral("campo(%1)").arg(41 + i));
        if (path.isEmpty())
            continue;
        // A missing file gets no blank line, so nothing of it reaches the document.
        if (!QFileInfo::exists(path)) {
            run.imports.push_back({i + 1, path, document::documentNotFoundMessage(path)});
            continue;
        }
        r.blankLine();
        const document::Outcome inserted = run.writer.insertDocument(path);
        // A Missing code from the writer gets the same not-found message as the existence check;
        // any other failure keeps the writer's own message.
        if (!inserted)
            run.imports.push_back({i + 1, path,
                                   inserted.code() == document::Outcome::Code::Missing
                                       ? document::documentNotFoundMessage(path)
                                       : inserted.message()});
    }
}

void conclusion(ReportRun& run) {
    const forms::Form& f = run.forms.principal();
    ReportText r(run.writer);
    r.chapter("12 - CONCLUSÃO");
    r.blankLine();
    r.text(f.text("campo(96)"));
    // Without Option74, the chapter is the conclusion text alone. Option77 can add the complement
    // only after the epidemiological block has been written.
    if (!f.isChosen("Option74"))
        return;
    r.blankLine();
    r.text(f.text("campo(97)"));
    r.blankLine();
    r.text("Relacionando-se o CNAE da Reclamada com o(s) CID(s) encontrado(s) para a(s) "
           "patologia(s) do(a) Requerente:");
    r.blankLine();
    r.lines({"CNAE: " + f.text("Combo24"), "DESCRIÇÃO: " + f.text("campo(98)"),
             "ALÍQUOTA: " + f.text("campo(99)"), "CID: " + f.text("campo(100)")});
    r.blankLine();
    r.text("CONCLUSÃO: " + f.text("Combo18") + ".");
    r.blankLine();
    r.text("Da avaliação geral do caso, conclui-se que: " + f.text("Combo20") + ".");
    if (!f.isChosen("Option77"))
        return;
    r.blankLine();
    r.text("Complementação:");
    r.blankLine();
    r.text(f.text("Combo21") + ".");
    r.paragraph();
    r.text(f.text("Combo22") + ".");
    r.paragraph();
    r.text(f.text("Combo23") + ".");
    r.blankLine();
    r.text(f.text("campo(106)"));
}

} // namespace report::chapters
