// The "DOENÇAS MENTAIS / PSICOLÓGICAS" section of the report, written in the
// fourth pass from the mental-disorders screen's Form.
#include "mental_fixture.h"

#include "hands_fixture.h" // paragraphsAfter

#include "exams/exam_conventions.h"

using namespace exams_tests;
namespace mental = exams::mental_disorders;

namespace {

// These are the section's fixed lines; the tests use them both in expected lists and as anchors
// for between() and at().
const QString heading = QStringLiteral("DOENÇAS MENTAIS / PSICOLÓGICAS");
const QString assessment = QStringLiteral("AVALIAÇÃO DO ESTADO PSÍQUICO:");
const QString disorder = QStringLiteral("TRANSTORNO DEPRESSIVO:");
const QString symptomsLine = QStringLiteral("A) Sintomas presentes:");
const QString normal = QStringLiteral("Não foram observadas anormalidades");

// The seven answer lines for the given answers (B to H).
QStringList answerLines(const QStringList& answers) {
    QStringList out;
    for (size_t i = 0; i < mental::questions().size(); ++i)
        out << mental::questions()[i].label + " " + answers.value(qsizetype(i)) + ".";
    return out;
}

// Finds the first paragraph holding text and steps offset paragraphs from it, for example -1 for
// the picture paragraph above a photo title. A missing text or an offset past the last paragraph
// returns a static empty paragraph.
const testing_support::DocxParagraph& at(const testing_support::DocxDocument& doc,
                                         const QString& text, int offset = 0) {
    static const testing_support::DocxParagraph none;
    const int i = doc.find(text);
    const int k = i + offset;
    return i < 0 || k >= int(doc.paragraphs.size()) ? none : doc.paragraphs[size_t(k)];
}

} // namespace

// A screen never opened, many findings: the generator loads the stored row.
TEST(MentalSection, ManyFindingsFromAScreenNeverOpened) {
    MentalFixture f;
    // The first photo points at a file the fixture provides; the second points at a path that does
    // not exist, so "Foto perdida" must not appear below.
    const QString photo = f.photo("mental.jpg");
    f.storeMental({{"mental", "Digitação livre"},
                   {"mentaldigi", "Método Utilizado:\n\nEntrevista clínica semiestruturada.\n\n"
                                  "Diagnóstico CID 10 (categoria F): F-32.1"},
                   {"sintomamental", "Há presença de sintomatologia depressiva:"},
                   {"cm1", 1},
                   {"cm9", 1},
                   {"cm10", 1},
                   {"cm16", 1},
                   {"cm21", 0},
                   {"s1", "Moderada"},
                   {"s2", "8 meses"},
                   {"s3", "Diversos"},
                   {"s4", "Síndrome de Burnout - Causa Ocupacional"},
                   {"s5", "Não constatou-se a presença de síndromes psicológicas"},
                   {"s6", "Episódio depressivo moderado (F-32.1)"},
                   {"s7", "Alto"},
                   {"fotomental1", "Periciando durante a entrevista"},
                   {"localmental1", photo},
                   {"fotomental2", "Foto perdida"},
                   {"localmental2", "/nao/existe/foto.jpg"},
                   {"s8", "Faz acompanhamento psiquiátrico desde 2021."}});

    // The screen was never opened, so the report is built from the stored row.
    const testing_support::DocxDocument doc = f.mentalReport();
    // The method text is written one paragraph per blank-line-separated block. Only boxes stored
    // as 1 give symptom lines, so cm21 = 0 adds nothing. lines() leaves out the empty spacer
    // paragraphs that texts() keeps.
    QStringList expected{heading,
                         assessment,
                         "Método Utilizado:",
                         "Entrevista clínica semiestruturada.",
                         "Diagnóstico CID 10 (categoria F): F-32.1",
                         disorder,
                         symptomsLine,
                         "- Humor deprimido",
                         "- Distúrbio do sono",
                         "- Alteração do apetite e peso (5% do peso corporal)",
                         "- Incapacidade de levar adiante as responsabilidades rotineiras"};
    // The seven answers come from s1 to s7, then the title of the photo that exists, then s8 as
    // the closing text.
    expected << answerLines({"Moderada", "8 meses", "Diversos",
                             "Síndrome de Burnout - Causa Ocupacional",
                             "Não constatou-se a presença de síndromes psicológicas",
                             "Episódio depressivo moderado (F-32.1)", "Alto"})
             << "Periciando durante a entrevista"
             << "Faz acompanhamento psiquiátrico desde 2021.";
    EXPECT_EQ(lines(doc), expected);

    // The heading alone is bold; up to the photo everything stays justified.
    ASSERT_FALSE(at(doc, heading).runs.empty());
    EXPECT_TRUE(at(doc, heading).runs.front().bold);
    // "both" is the docx value for justified alignment.
    EXPECT_EQ(at(doc, heading).alignment, "both");
    for (const QString& text : {assessment, disorder, symptomsLine, QString("- Humor deprimido"),
                                QString("H) Grau de confiança do diagnóstico: Alto.")}) {
        EXPECT_EQ(at(doc, text).alignment, "both") << text.toStdString();
        EXPECT_FALSE(at(doc, text).runs.front().bold) << text.toStdString();
    }
    // The symptoms follow "A)" after one empty paragraph, one per line.
    EXPECT_EQ(paragraphsAfter(doc, symptomsLine, 3),
              (QStringList{"", "- Humor deprimido", "- Distúrbio do sono"}));
    // The photo: a centred picture above its title; the missing one is left out.
    EXPECT_EQ(at(doc, "Periciando durante a entrevista", -1).pictures.size(), 1u);
    EXPECT_EQ(at(doc, "Periciando durante a entrevista", -1).alignment, "center");
    // The closing text is justified again after the centred photo.
    EXPECT_EQ(at(doc, "Faz acompanhamento").alignment, "both");
}

// The normal finding is the whole section, whatever the second page holds.
TEST(MentalSection, NoAbnormalitiesEndsTheSection) {
    MentalFixture f;
    f.storeMental({{"mental", normal},
                   {"mentaldigi", "Texto que não deve sair"},
                   {"sintomamental", "Há presença de sintomatologia depressiva:"},
                   {"cm2", 1},
                   {"s1", "Grave"},
                   {"fotomental1", "Foto"},
                   {"localmental1", f.photo("normal.jpg")},
                   {"s8", "Texto final"}});
    const testing_support::DocxDocument doc = f.mentalReport();
    // texts() keeps the empty paragraphs: two before the heading and one before each later line.
    // The method text, symptoms, answers, photo and s8 are all dropped.
    EXPECT_EQ(doc.texts(), (QStringList{"", "", heading, "", assessment, "", normal + "."}));
    for (const auto& p : doc.paragraphs)
        EXPECT_TRUE(p.pictures.empty());
}

// An untouched screen: straight from the assessment to the depressive
// disorder, each question ending with its label, a space and ".".
TEST(MentalSection, UntouchedScreen) {
    MentalFixture f;
    const testing_support::DocxDocument doc = f.mentalReport();
    // With nothing stored, no method text falls between the assessment and the disorder, nothing
    // follows "A)", and each answer line is preceded by an empty paragraph.
    QStringList expected{"", "", heading, "", assessment, "", disorder, "", symptomsLine, ""};
    for (const QString& line : answerLines({}))
        expected << "" << line;
    EXPECT_EQ(doc.texts(), expected);
    EXPECT_EQ(answerLines({}).first(), QStringLiteral("B) Quão severa é a síndrome? ."));
    EXPECT_EQ(answerLines({}).last(), QStringLiteral("H) Grau de confiança do diagnóstico: ."));
}

// expected holds the lines strictly between the two anchors, with the empty paragraphs already
// dropped by lines().
struct SymptomCase {
    const char* name;
    store::Row row;
    QStringList expected; // between "A) Sintomas presentes:" and the question B
};

TEST(MentalSection, SymptomsPresent) {
    QStringList all;
    // Sets all 21 symptom columns to 1 next to symptoms present, building the expected "- caption"
    // lines in screen order.
    store::Row everyBox{{"sintomamental", "Há presença de sintomatologia depressiva:"}};
    for (const mental::Symptom& s : mental::symptoms()) {
        all << "- " + s.caption;
        everyBox.insert(s.column, 1);
    }
    // Guards the case below, which relies on exactly 21 symptoms.
    ASSERT_EQ(all.size(), 21);
    const std::vector<SymptomCase> cases{
        {"no depressive symptoms: the sentence with a full stop, ticked boxes ignored",
         {{"sintomamental", "Não há presença de sintomatologia depressiva"}, {"cm3", 1}},
         {"Não há presença de sintomatologia depressiva."}},
        {"present with no box ticked: the questions follow directly",
         {{"sintomamental", "Há presença de sintomatologia depressiva:"}},
         {}},
        {"every box, in the order of the screen", everyBox, all},
        {"nothing chosen: the ticked boxes are written",
         {{"cm6", 1}, {"cm20", 1}},
         {"- Pensamentos ou comportamento suicida", "- Delírios"}},
    };
    for (const SymptomCase& c : cases) {
        MentalFixture f;
        // The cases are const, so a copy gets free typing and a method text; otherwise the normal
        // finding or an empty box would change the section before "A)".
        store::Row row = c.row;
        row.insert("mental", "Digitação livre");
        row.insert("mentaldigi", "Exame psíquico.");
        f.storeMental(row);
        // The empty first answer line is a valid end anchor because none of these rows sets s1.
        EXPECT_EQ(between(lines(f.mentalReport()), symptomsLine, answerLines({}).first()),
                  c.expected)
            << c.name;
    }
}

// The method template of a new case, written as the box holds it.
TEST(MentalSection, DefaultTemplate) {
    MentalFixture f;
    // Only Combo1's column is stored and mentaldigi is absent, yet the default template is
    // written.
    f.storeMental({{"mental", "Digitação livre"}});
    const QStringList all = lines(f.mentalReport());
    EXPECT_EQ(between(all, assessment, disorder),
              (QStringList{
                  "Método Utilizado:", "CHECKLIST DE SINTOMAS PARA DOENÇAS MENTAIS - CID-10 (1994)",
                  "Autores: A. Janca, T. B. Üstün, J. van Drimmelen, V. Dittmann e "
                  "M. Isaac",
                  "Divisão para Saúde Mental - Organização Mundial de Saúde - Genebra "
                  "-1994",
                  "Diagnóstico CID 10 (categoria F): CID A CID B CID C CID D CID E",
                  "Grau de confiança do diagnóstico: ALTO MÉDIO BAIXO"}));
}

// Opened and edited, not closed: the report reads the screen, the row is untouched.
TEST(MentalSection, OpenScreenEdited) {
    MentalFixture f;
    // The stored s1 "Leve" is loaded but is overridden by "Grave" on the open Form, which is what
    // the report uses.
    f.storeMental({{"s1", "Leve"}});
    forms::Form& form = f.mental();
    form.setText("Combo1", "Digitação livre");
    form.setText("Text1(0)", "Periciando lúcido e orientado.");
    form.setText("Combo2", "Há presença de sintomatologia depressiva:");
    form.setChecked("Check14", true);
    form.setText("Combo3", "Grave");
    form.setText("Combo4", "6 meses"); // typed into the editable list
    form.setText("Combo8", "Distimia (F-34.1)");
    const QStringList all = lines(f.mentalReport());
    EXPECT_EQ(between(all, assessment, disorder), QStringList{"Periciando lúcido e orientado."});
    EXPECT_EQ(between(all, symptomsLine, "B) Quão severa é a síndrome? Grave."),
              QStringList{"- Choro frequente"});
    EXPECT_TRUE(all.contains("C) Qual a duração da síndrome? 6 meses."));
    EXPECT_TRUE(
        all.contains("G) Qual(is) o(s) diagnóstico(s) está(ão) presente(s)? Distimia (F-34.1)."));
    // The Form was never unloaded, so the row still holds only what storeMental wrote.
    const store::Row row = f.storedMental();
    EXPECT_EQ(row["s1"].text(), "Leve");
    EXPECT_TRUE(row["mental"].isNull());
    EXPECT_TRUE(row["cm14"].isNull());
}

// Only the fourth pass writes it, only when its box is ticked, after the
// hips and before the elbows.
TEST(MentalSection, FourthPassAfterTheHips) {
    MentalFixture f;
    f.storeMental({{"mental", normal}});
    // The predicate answers, for each check number, whether that exam box counts as ticked.
    const auto all = [](int) { return true; };
    // Passes 2 and 3 alone never write this section.
    EXPECT_FALSE(lines(f.mentalReport({2, 3}, all, "passes23.docx")).contains(heading));
    const auto none = [](int) { return false; };
    // With no box ticked, even the fourth pass writes nothing at all.
    EXPECT_TRUE(lines(f.mentalReport({2, 3, 4}, none, "nada.docx")).isEmpty());

    const QStringList fourth = lines(f.mentalReport({4}, all, "passe4.docx"));
    const qsizetype mine = fourth.indexOf(heading);
    ASSERT_GE(mine, 0);
    // With the normal finding, the section is just its heading, the assessment and the finding
    // with a full stop.
    EXPECT_EQ(fourth.mid(mine, 3), (QStringList{heading, assessment, normal + "."}));
    EXPECT_LT(fourth.indexOf("EXAME NEUROLÓGICO:"), mine); // the hips' rest
    EXPECT_GT(fourth.indexOf("COTOVELOS"), mine);
}
