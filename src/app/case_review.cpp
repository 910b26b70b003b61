/*
 * Builds the case review: one line for each thing the report would print unfinished, with a target
 * that leads to the field to fix. The three checks registered in reviewChecks each append to one
 * shared vector. They cover unanswered questions, empty parts of ticked examinations, and
 * placeholder texts left in printed fields. reviewCase runs the checks in registration order, then
 * stable-sorts the lines by chapter and by examination-module order. reviewTable flattens the
 * lines into tab-separated text. Helpers walk a screen's parent chain to find the page or part
 * that holds a control.
 */
#include "app/case_review.h"

#include "app/principal_screen.h"
#include "exams/exam_conventions.h"
#include "exams/exam_forms.h"
#include "exams/exam_registry.h"
#include "report/unanswered_questions.h"
#include "scheduling/scheduling_screen.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace app {

namespace {

// The report chapter that all examination-module lines belong to; it is used for their chapter,
// group title and target.
constexpr int specialExamination = 8;

// The page or part holding `control`: the first ancestor whose name starts with `prefix`.
const forms::Control* ancestor(const forms::Screen& screen, const QString& control,
                               const QString& prefix) {
    // The walk starts at the control itself but skips it by name, so a "Parte(" control never
    // finds itself; it stops when find returns null.
    for (const forms::Control* c = screen.find(control); c; c = screen.find(c->parent))
        if (c->name != control && c->name.startsWith(prefix))
            return c;
    return nullptr;
}

// Climbs the parents until a Page is found; returns "" when the control or its page cannot be
// found.
QString pageOf(const forms::Screen& screen, const QString& control) {
    const forms::Control* c = screen.find(control);
    while (c && c->kind != forms::Kind::Page)
        c = screen.find(c->parent);
    return c ? c->name : QString();
}

// A field's caption as a line's item; an instruction ("Preencha a situação
// previdenciária modificando ...") cut after a few words.
QString captionWithoutColon(const forms::Control& c) {
    QString caption = c.caption.trimmed();
    while (caption.endsWith(':'))
        caption.chop(1);
    constexpr int longest = 60;
    // A caption over 60 characters is cut at the last space at or before index 60, and "…" is
    // appended.
    if (caption.size() > longest)
        caption = caption.left(caption.lastIndexOf(' ', longest)) + QStringLiteral("…");
    return caption;
}

QString examGroup(const exams::Module& m) {
    return report::chapterTitle(specialExamination) + QStringLiteral(" — ") + m.heading;
}

// A module counts as ticked when the main form's box "Check4(n)" is checked, where n is the
// module's check.
bool ticked(report::CaseForms& forms, const exams::Module& m) {
    return forms.principal().checked(QStringLiteral("Check4(%1)").arg(m.check));
}

// Text fields whose words go into the report as typed.
bool holdsText(const forms::Control& c) {
    switch (c.kind) {
    case forms::Kind::Text:
    case forms::Kind::MultiText:
    case forms::Kind::EditableList:
    case forms::Kind::Suggest:
        return !c.readOnly;
    default:
        return false;
    }
}

// Whether the report prints the field: it is not hidden by an answer (the
// box of "Outro", the text of "Digitar", a test not applied). Pages and the
// sub-pages a selector shows ("Frame7.atendimentos") hide nothing from the report.
bool printed(const forms::Form& f, const forms::Control& field) {
    // Walks the field and all its ancestors; pages and dotted sub-page names are skipped, and any
    // other hidden one hides the field.
    for (const forms::Control* c = &field; c; c = f.screen().find(c->parent)) {
        if (c->kind == forms::Kind::Page || c->name.contains('.'))
            continue;
        if (!f.isVisible(c->name))
            return false;
    }
    return true;
}

QString placeholderMissing(const QString& found) {
    return QStringLiteral("texto provisório “%1” deixado: substitua-o pelo dado real")
        .arg(found);
}

} // namespace

// The order decides what is reported: the literal texts first, then a run of three or more X's
// with no letter touching either end, then underscores. "Processo XXXX" gives "XXXX", while "XXXL"
// gives nothing.
QString placeholderIn(const QString& text) {
    // Longer forms first: "XX/XX/XXXX" before "XXX".
    static const QStringList literal{"XX/XX/XXXX", "Fls. XXX", "dd/mm/aaaa", "(Nome do Médico)",
                                     "(nome)"};
    // The literal loop runs before the pattern; otherwise "XX/XX/XXXX" would be reported as its
    // "XXXX".
    for (const QString& p : literal)
        if (text.contains(p))
            return p;
    static const QRegularExpression xs(QStringLiteral("(?<![A-Za-z])XXX+(?![A-Za-z])"));
    if (const auto m = xs.match(text); m.hasMatch())
        return m.captured();
    static const QRegularExpression blanks(QStringLiteral("_{3,}"));
    // A run of three or more underscores is always reported as exactly "___", whatever its length.
    if (const auto m = blanks.match(text); m.hasMatch())
        return QStringLiteral("___");
    return {};
}

void uncheckedQuestions(report::CaseForms& forms, std::vector<ReviewLine>& lines) {
    for (const report::UnansweredQuestion& q : report::unansweredQuestions(forms)) {
        // The message depends on whether the report prints "yes" when the question is left
        // unanswered.
        ReviewLine line{q.chapter, report::chapterTitle(q.chapter), q.question,
                        q.printsAffirmative
                            ? QStringLiteral("sem resposta: o laudo afirmará que sim")
                            : QStringLiteral("sem resposta: ficará em branco no laudo"),
                        {}};
        line.target.control = q.control;
        line.target.chapter = q.chapter;
        // Scheduling questions lead to the scheduling screen and its tab; all others keep the Main
        // target with their chapter.
        if (q.onScheduling) {
            line.target.screen = ReviewTarget::Screen::Scheduling;
            line.target.page = pageOf(scheduling::schedulingScreen(), q.control);
            line.item += QStringLiteral(" (no agendamento)");
        }
        lines.push_back(std::move(line));
    }
}

// Parts of a ticked examination that would print a lone "." (nothing
// chosen), a title alone ("Digitação livre" with no text), or a test applied
// with no result ("RESULTADO:" bare).
void emptyExamParts(report::CaseForms& forms, std::vector<ReviewLine>& lines) {
    for (const exams::Module& m : exams::modules()) {
        // Only modules that write a section and whose box is ticked are checked; a module without
        // a form is skipped.
        if (!m.writeSection || !ticked(forms, m))
            continue;
        const forms::Form* f = forms.examinations().formFor(m.check);
        if (!f)
            continue;
        const forms::Screen& screen = f->screen();
        auto add = [&](const QString& item, const QString& missing, const QString& control) {
            // The target page is the enclosing "Parte(" part, or the tests page when the control
            // has none.
            const forms::Control* part = ancestor(screen, control, QStringLiteral("Parte("));
            ReviewLine line{specialExamination, examGroup(m), item, missing, {}};
            line.target = {ReviewTarget::Screen::Exam, specialExamination, m.screen,
                           part ? part->name : exams::names::testsPage, control};
            lines.push_back(std::move(line));
        };
        for (const forms::Control& c : screen.controls()) {
            // A free-text list is a fixed list whose last item is the free-typing choice.
            const bool freeText = c.kind == forms::Kind::FixedList && !c.items.isEmpty() &&
                                  c.items.last() == exams::freeTyping;
            if (freeText) {
                const forms::Control* part = ancestor(screen, c.name, QStringLiteral("Parte("));
                const QString item = part ? captionWithoutColon(*part) : m.heading;
                const QString chosen = f->text(c.name);
                if (chosen.isEmpty()) {
                    add(item, QStringLiteral("nada escolhido: o laudo imprimirá só “.”"),
                        c.name);
                } else if (chosen == exams::freeTyping) {
                    // With free typing chosen, every blank multi-line text beside the list (under
                    // the same parent) gets a line.
                    for (const forms::Control* box : screen.children(c.parent))
                        if (box->kind == forms::Kind::MultiText && f->text(box->name).trimmed().isEmpty())
                            add(item,
                                QStringLiteral("“Digitação livre” sem texto: o laudo "
                                               "imprimirá o título sozinho"),
                                box->name);
                }
            } else if (c.kind == forms::Kind::Options &&
                       c.name.startsWith(QStringLiteral("Aplicar("))) {
                const auto options = screen.children(c.name);
                // A test counts as applied only when its group's first option is the one chosen; a
                // group with no options is skipped.
                if (options.empty() || f->chosen(c.name) != options.front()->name)
                    continue;
                // "Aplicar(3)" gives "3)" after the '(' and then "3" once the last character is
                // chopped.
                const QString number = c.name.section('(', 1).chopped(1);
                const forms::Control* test =
                    screen.find(exams::names::testFrame(number.toInt()));
                // Each empty fixed list in the test's details gives a line, labelled with the test
                // frame's caption, or with the option group's name when the frame is missing.
                for (const forms::Control* d :
                     screen.children(exams::names::testDetails(number.toInt())))
                    if (d->kind == forms::Kind::FixedList && f->text(d->name).isEmpty())
                        add(test ? test->caption : c.name,
                            QStringLiteral("teste aplicado sem resultado: o laudo imprimirá "
                                           "“Resultado:” em branco"),
                            d->name);
            }
        }
    }
}

void leftPlaceholders(report::CaseForms& forms, std::vector<ReviewLine>& lines) {
    // Only editable text fields that have a column, that the report prints, and that contain a
    // placeholder reach `found`.
    auto scan = [&](const forms::Form& f, const std::function<void(const forms::Control&,
                                                                     const QString&)>& found) {
        for (const forms::Control& c : f.screen().controls())
            if (holdsText(c) && !c.column.isEmpty() && printed(f, c))
                if (const QString p = placeholderIn(f.text(c.name)); !p.isEmpty())
                    found(c, p);
    };
    // The chapters of the main window: the chapter of the page holding the field.
    const forms::Form& main = forms.principal();
    scan(main, [&](const forms::Control& c, const QString& p) {
        const QString page = pageOf(main.screen(), c.name);
        int chapter = 0;
        // The chapter is the index plus one of the chapterOptions frame that matches the page; it
        // is 0 when none matches.
        for (int i = 0; i < int(std::size(chapterOptions)); ++i)
            if (page == QLatin1String(chapterOptions[i].frame))
                chapter = i + 1;
        ReviewLine line{chapter, report::chapterTitle(chapter), captionWithoutColon(c),
                        placeholderMissing(p), {}};
        line.target = {ReviewTarget::Screen::Main, chapter, {}, {}, c.name};
        lines.push_back(std::move(line));
    });
    const forms::Form& agenda = forms.scheduling();
    scan(agenda, [&](const forms::Control& c, const QString& p) {
        // Scheduling fields are always filed under chapter 1.
        ReviewLine line{1, report::chapterTitle(1),
                        captionWithoutColon(c) + QStringLiteral(" (no agendamento)"),
                        placeholderMissing(p), {}};
        line.target = {ReviewTarget::Screen::Scheduling, 1, {}, pageOf(agenda.screen(), c.name),
                       c.name};
        lines.push_back(std::move(line));
    });
    const std::pair<const char*, const char*> freeTexts[] = {
        {"ATIVIDADES", "Atividades (editor de textos)"}, {"REFERIU", "Queixas relatadas (editor de textos)"}};
    // These two texts are read through freeText rather than as form controls; their lines go to
    // chapter 6 with no field to focus.
    for (const auto& [name, item] : freeTexts)
        if (const QString p = placeholderIn(forms.freeText(QString::fromLatin1(name))); !p.isEmpty())
            lines.push_back({6, report::chapterTitle(6), QString::fromUtf8(item),
                             placeholderMissing(p), {ReviewTarget::Screen::Main, 6, {}, {}, {}}});
    for (const exams::Module& m : exams::modules()) {
        if (!m.writeSection || !ticked(forms, m))
            continue;
        if (const forms::Form* f = forms.examinations().formFor(m.check))
            scan(*f, [&](const forms::Control& c, const QString& p) {
                const forms::Control* part = ancestor(f->screen(), c.name, QStringLiteral("Parte("));
                // The label is the field's caption, else its part's caption, else the module
                // heading.
                const QString item = !captionWithoutColon(c).isEmpty() ? captionWithoutColon(c)
                                     : part ? captionWithoutColon(*part)
                                            : m.heading;
                ReviewLine line{specialExamination, examGroup(m), item, placeholderMissing(p), {}};
                line.target = {ReviewTarget::Screen::Exam, specialExamination, m.screen,
                               part ? part->name : QString(), c.name};
                lines.push_back(std::move(line));
            });
    }
}

const std::vector<RegisteredCheck>& reviewChecks() {
    static const std::vector<RegisteredCheck> checks{
        {"perguntas sem resposta", uncheckedQuestions},
        {"partes do exame sem escolha", emptyExamParts},
        {"textos provisórios", leftPlaceholders},
    };
    return checks;
}

std::vector<ReviewLine> reviewCase(report::CaseForms& forms) {
    std::vector<ReviewLine> lines;
    for (const RegisteredCheck& c : reviewChecks())
        c.check(forms, lines);
    // Grouped by chapter, then by examination module in report order.
    auto moduleOrder = [](const ReviewLine& l) {
        int i = 0;
        for (const exams::Module& m : exams::modules()) {
            if (m.screen == l.target.module)
                return i;
            ++i;
        }
        return -1;
    };
    // The stable sort keeps each check's own order among lines with equal keys.
    std::stable_sort(lines.begin(), lines.end(), [&](const ReviewLine& a, const ReviewLine& b) {
        if (a.chapter != b.chapter)
            return a.chapter < b.chapter;
        return moduleOrder(a) < moduleOrder(b);
    });
    return lines;
}

QString reviewTable(const std::vector<ReviewLine>& lines) {
    QString out;
    // Tabs and newlines inside a cell become spaces, so every output line keeps exactly three
    // columns.
    auto cell = [](QString s) { return s.replace('\t', ' ').replace('\n', ' '); };
    for (const ReviewLine& l : lines)
        out += cell(l.group) + '\t' + cell(l.item) + '\t' + cell(l.missing) + '\n';
    return out;
}

} // namespace app
