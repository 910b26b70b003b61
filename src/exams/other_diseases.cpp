#include "exams/other_diseases.h"

#include "document/document_viewer.h"
#include "exams/section_writer.h"
#include "forms/dialogs.h"

#include <QFileInfo>

namespace exams::other_diseases {

using namespace forms;

namespace {

// Stored in digitaroutras: 1 the typed text, 0 the imported document.
constexpr int typedCode = 1;
constexpr int importedCode = 0;

// The screen opens on "DIGITAR". Only a stored 0 chooses the import; any
// other value (a case never closed on this screen included) stays on the
// typed text, whose stored text then comes back with it, so that closing the
// screen unchanged never empties what was typed.
Control choiceGroup() {
    Control group = options(choice, {},
                            {option(typing, QStringLiteral("DIGITAR")),
                             option(importing, QStringLiteral("IMPORTAR ARQUIVO DO WORD"))})
                        .across()
                        .init(typing)
                        .stores(QStringLiteral("digitaroutras"))
                        .saving([](const Form& f) -> std::optional<store::Value> {
                            if (f.isChosen(typing))
                                return store::Value(typedCode);
                            if (f.isChosen(importing))
                                return store::Value(importedCode);
                            return std::nullopt;
                        })
                        .loading([](Form& f, const store::Value& v) {
                            bool number = false;
                            const int code = v.text().trimmed().toInt(&number);
                            f.choose(number && code == importedCode ? importing : typing);
                        });
    group.columnKind = store::Kind::Integer;
    return group;
}

// Only the field of the chosen way is read and written: the other column
// keeps what it held.
std::vector<Control> controls() {
    return {choiceGroup(),
            memo(typedText).height(36).stores(QStringLiteral("digitarmemo")).when(chosen(typing)),
            frame(importGroup, {},
                  {text(documentPath, QStringLiteral("Local:"))
                       .max(255)
                       .pick(documentPicker, wordFilter)
                       .stores(QStringLiteral("localimportar"))
                       .when(chosen(importing)),
                   button(viewButton, QStringLiteral("VISUALIZAR")).inRow()})
                .hidden()};
}

void installRules(Form& form) {
    // One page only: no page selector.
    form.setVisible(names::selectorPage, false);
    form.on(choice, [](Form& f) {
        const bool typed = f.isChosen(typing);
        f.setVisible(typedText, typed);
        f.setVisible(importGroup, f.isChosen(importing));
        f.focus(typed ? typedText : documentPicker);
    });
    form.on(viewButton,
            [](Form& f) { document::viewDocument(f.text(documentPath), Dialogs::instance()); });
}

// Copies the chosen document in after a blank line; a missing one writes
// nothing more. Either way a failure is told, the report goes on.
void copyDocumentIn(SectionWriter& s, const QString& path, ReportContext& context) {
    auto tell = [&](const document::Outcome& why) {
        if (context.documentNotCopied)
            context.documentNotCopied(path, why);
    };
    if (!QFileInfo::exists(path)) {
        tell(document::Outcome::failure(document::Outcome::Code::Missing,
                                        document::documentNotFoundMessage(path)));
        return;
    }
    s.writer().typeParagraph();
    s.writer().typeParagraph();
    if (const document::Outcome copied = s.writer().insertDocument(path); !copied)
        tell(copied);
}

} // namespace

const ExamScreen& examScreen() {
    static const ExamScreen s = [] {
        ExamBuilder b(QStringLiteral("OUTRAS"));
        b.part({}, controls());
        b.rule(installRules);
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
    s.heading(QStringLiteral("OUTRAS DOENÇAS"));
    if (form.isChosen(typing)) {
        s.writer().typeText(form.text(typedText));
        return;
    }
    const QString path = form.text(documentPath);
    if (form.isChosen(importing) && !path.isEmpty())
        copyDocumentIn(s, path, context);
}

} // namespace exams::other_diseases
