// The review before a report: each kind of line it lists, and none for a
// complete case; through the checks and through `review NAME`.
#include "pipeline_fixture.h"

#include "app/case_review.h"
#include "exams/exam_conventions.h"
#include "exams/exam_forms.h"
#include "support/command_runner.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace pipeline_tests;

namespace {

constexpr int shoulders = 1; // Check4(1), "OMBROS"

// A full case with the shoulders examined: every choice of the module made.
void fillCaseWithShoulders(CaseOnScreens& c, const QString& folder) {
    fillFullCase(c, folder);
    set(c.main(), "Check4(1)", "1");
    forms::Form& f = *c.examinations().formFor(shoulders);
    // Only fixed lists whose last item is free typing are set, each to its first item, so every
    // part of the module has a real choice and the complete case gives no review lines.
    for (const forms::Control& control : f.screen().controls())
        if (control.kind == forms::Kind::FixedList && !control.items.isEmpty() &&
            control.items.last() == exams::freeTyping)
            set(f, control.name, control.items.first());
}

// Dereferenced at once, so it is only called after fillCaseWithShoulders has filled the shoulders
// form.
forms::Form& shoulderForm(CaseOnScreens& c) {
    return *c.examinations().formFor(shoulders);
}

} // namespace

// Each entry starts from the same complete case, makes one change and expects exactly its lines,
// in order, each as group, item and what is missing joined by tabs; an empty list means the review
// finds nothing.
TEST(CaseReview, EachKindOfLineOnATableOfCases) {
    const QString blank = "sem resposta: ficará em branco no laudo";
    // The reason line for a placeholder names the placeholder found between curly quotes, as the
    // review table prints it.
    auto placeholder = [](const char* p) {
        return QStringLiteral("texto provisório \u201C%1\u201D deixado: substitua-o pelo dado real")
            .arg(QString::fromUtf8(p));
    };
    // The shoulders module appears under chapter 8 with its screen name, so each of its lines
    // starts with this group.
    const QString shoulderGroup = "8. Exame Físico Especial — OMBROS";
    const struct {
        const char* label;
        std::function<void(CaseOnScreens&)> change;
        QStringList lines; // group, item, what is missing
    } cases[] = {
        {"a complete case", [](CaseOnScreens&) {}, {}},
        {"a general examination list left empty",
         [](CaseOnScreens& c) { set(c.main(), "Combo19(6)", ""); },
         {"7. Exame Físico Geral\tEstado físico\t" + blank}},
        {"the cover without its court, process and exam date",
         [](CaseOnScreens& c) {
             set(c.agenda(), "Combo3", "");
             set(c.agenda(), "Text1(0)", "");
             set(c.agenda(), "Text155", "");
         },
         {"1. Preliminares\tData da perícia (no agendamento)\t" + blank,
          "1. Preliminares\tNome da vara do trabalho (no agendamento)\t" + blank,
          "1. Preliminares\tNúmero do processo (no agendamento)\t" + blank}},
        {"placeholders left in texts of the chapters",
         [](CaseOnScreens& c) {
             set(c.main(), "campo(11)", "Benefício concedido (Fls. XXX).");
             set(c.main(), "campo(16)", "Atendida por (Nome do Médico) em XX/XX/XXXX.");
             // Free texts are kept by name apart from the main form; this one comes back as
             // "Queixas relatadas (editor de textos)", with "dd/mm/aaaa" as its placeholder.
             c.freeTexts["REFERIU"] = "O(A) requerente nos referiu que em dd/mm/aaaa sentiu dor.";
             set(c.agenda(), "Text1(0)", "0001___-11.2025");
         },
         {"1. Preliminares\tNúmero do processo (no agendamento)\t" + placeholder("___"),
          "5. Situação Previdenciária\tPreencha a situação previdenciária modificando o campo "
          "de…\t" + placeholder("Fls. XXX"),
          "6. Histórico da Moléstia Atual\tInforme os atendimentos médicos recebidos com "
          "todas as…\t" + placeholder("XX/XX/XXXX"),
          "6. Histórico da Moléstia Atual\tQueixas relatadas (editor de textos)\t" +
              placeholder("dd/mm/aaaa")}},
        {"examination parts without a choice, free typing without text, a test without result",
         [](CaseOnScreens& c) {
             set(shoulderForm(c), "Combo4", "");
             set(shoulderForm(c), "Combo1", exams::freeTyping);
             shoulderForm(c).choose("Option15"); // Teste de Jobe applied
         },
         {shoulderGroup + "\tINSPEÇÃO\t\u201CDigitação livre\u201D sem texto: o laudo imprimirá "
                          "o título sozinho",
          shoulderGroup + "\tPALPAÇÃO\tnada escolhido: o laudo imprimirá só \u201C.\u201D",
          shoulderGroup + "\tTeste de Jobe\tteste aplicado sem resultado: o laudo imprimirá "
                          "\u201CResultado:\u201D em branco"}},
        {"an examination not ticked is not reviewed",
         [](CaseOnScreens& c) {
             set(shoulderForm(c), "Combo4", "");
             set(c.main(), "Check4(1)", "");
         },
         {}},
    };
    // A fresh folder and case for each entry, so one change never carries into the next.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.label);
        QTemporaryDir dir;
        CaseOnScreens c;
        fillCaseWithShoulders(c, dir.path());
        test.change(c);
        // reviewCase collects what is missing and reviewTable lays it out one line each; empty
        // lines are skipped, so a complete case gives an empty list.
        const QString table = app::reviewTable(app::reviewCase(c));
        QStringList lines = table.split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines, test.lines) << table.toStdString();
    }
}

// Each text is paired with the placeholder expected in it, and an empty string means none:
// "EXXXON" and a lowercase "xxx" hold X's but are not taken, a line of underscores is reported as
// "___", and a code like "CID M75.1" is real data.
TEST(CaseReview, PlaceholdersAreFoundInAnyText) {
    const std::pair<const char*, const char*> table[] = {
        {"Fls. XXX", "Fls. XXX"},     {"às fls. XXXX", "XXXX"},   {"em XX/XX/XXXX", "XX/XX/XXXX"},
        {"dd/mm/aaaa", "dd/mm/aaaa"}, {"Dr. (nome)", "(nome)"},   {"(Nome do Médico)", "(Nome do Médico)"},
        {"assinatura ______", "___"}, {"EXXXON", ""},             {"xxx", ""},
        {"Texto completo.", ""},      {"CID M75.1", ""},
    };
    for (const auto& [text, found] : table)
        EXPECT_EQ(app::placeholderIn(QString::fromUtf8(text)), QString::fromUtf8(found)) << text;
}

// The same review through the command line, on a case imported from a JSON file that has no court
// and an "Fls. XXX" left in the social security text.
TEST(CaseReview, TheCommandPrintsTheSameLines) {
    QTemporaryDir dir;
    using testing_support::command;
    ASSERT_EQ(command(dir.path(), {"init"}).code, 0);
    const QString json = dir.filePath("caso.json");
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"Trabalhadores": {"Nome": "José Lima", "perito": "Dra. Rita", "crm": "777",
                 "previdenciaria": "Benefício às Fls. XXX."},
                "Agenda": {"processo": "0009-11.2025", "cidade": "Santos"}})");
    f.close();
    ASSERT_EQ(command(dir.path(), {"import-case", json}).code, 0);

    const auto r = command(dir.path(), {"review", "José Lima"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains("1. Preliminares\tNome da vara do trabalho (no agendamento)\tsem "
                               "resposta: ficará em branco no laudo"))
        << r.out.toStdString();
    EXPECT_TRUE(lines.contains("5. Situação Previdenciária\tPreencha a situação previdenciária "
                               "modificando o campo de…\ttexto "
                               "provisório \u201CFls. XXX\u201D deixado: substitua-o pelo dado "
                               "real"))
        << r.out.toStdString();
    // Every line has exactly three fields, the same layout as reviewTable.
    for (const QString& line : lines)
        EXPECT_EQ(line.count('\t'), 2) << line.toStdString();

    // An unknown case name ends with exit code 1.
    EXPECT_EQ(command(dir.path(), {"review", "Ninguém"}).code, 1);
}
