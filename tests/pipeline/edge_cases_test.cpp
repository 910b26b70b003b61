// The cases that catch real faults: each changes one thing in a full case
// and says which paragraphs must and must not appear.
#include "pipeline_fixture.h"

#include <functional>

using namespace pipeline_tests;

namespace {

// One parameter of the EdgeCases suite. The name labels the generated test, the change edits the
// filled case, and the two lists say what the generated paragraphs must and must not hold.
struct EdgeCase {
    const char* name;
    // Receives the test's temporary folder, so a change can point a field at a file path inside
    // it.
    std::function<void(CaseOnScreens&, const QString& folder)> change;
    // Consecutive paragraphs that must appear, and texts no paragraph may start with.
    QStringList present;
    // Each entry is compared with startsWith against every paragraph of the document, not just
    // against whole texts.
    QStringList absent;
};

// The fixed ending of the opening paragraph, appended in EmptyExamDate so that case only has to
// spell out the part that changes.
const QString openingTail =
    ", descrevendo com verdade e com todas as circunstâncias, o que vir, descobrir e observar, bem "
    "como responder aos quesitos das partes. Em consequência, passa ao exame pericial solicitado.";

// Each entry changes one or two fields on top of fillFullCase's values. The present list is
// matched as a consecutive run, and its empty strings stand for blank paragraphs that must sit
// exactly there.
const EdgeCase edgeCases[] = {
    {"EmptyExamDate",
     [](CaseOnScreens& c, const QString&) { set(c.agenda(), "Text155", ""); },
     {"Aos  dias do mês de  do ano de  às 14:30 h, o Perito Dr. João Pereira, designado pelo MM "
      "Juiz de Direito da 1ª Vara do Trabalho de Campinas, para proceder ao exame pericial em "
      "Maria da Silva, nos Autos do processo Nº 0001234-56.2024.5.15.0001, onde consta como "
      "Reclamada, Metalúrgica Alfa Ltda., Beta Serviços S.A., Gama Comércio" +
      openingTail},
     {}},
    {"OnlyTheFirstDefendant",
     [](CaseOnScreens& c, const QString&) {
         set(c.agenda(), "Combo9", "");
         set(c.agenda(), "Combo11", "");
     },
     {"Reclamante:     MARIA DA SILVA", "Reclamada:      METALÚRGICA ALFA LTDA."},
     {}},
    {"SecondDefendantWithoutTheFirst",
     [](CaseOnScreens& c, const QString&) {
         set(c.agenda(), "Combo8", "");
         set(c.agenda(), "Combo11", "");
     },
     {"Reclamada:       - BETA SERVIÇOS S.A."},
     {}},
    {"NoObjectiveOption",
     [](CaseOnScreens& c, const QString&) { c.main().clearChoice("grpDecorrente"); },
     {"", "", "", "2 - IDENTIFICAÇÃO"},
     {"1-1- Objetivo:"}},
    {"ObjectiveAccident",
     [](CaseOnScreens& c, const QString&) { set(c.main(), "Option8", ""); },
     {"", "1-1- Objetivo: Reclamação Trabalhista decorrente de Acidente do Trabalho.", ""},
     {}},
    {"CurrentlyWorking",
     [](CaseOnScreens& c, const QString&) {
         set(c.main(), "Combo13", "Sim");
         set(c.main(), "campo(19)", "Delta Ltda.");
         set(c.main(), "campo(20)", "auxiliar");
         set(c.main(), "campo(21)", "01/2024");
     },
     {"Afastada por 60 dias.", "",
      "Atualmente o(a) Reclamante refere que está trabalhando na Delta Ltda., na função de "
      "auxiliar desde 01/2024",
      "", "Não está em tratamento médico atualmente mas faz uso de medicamentos."},
     {"Está afastado(a)", "Não está afastado(a)"}},
    {"NotOnLeave",
     [](CaseOnScreens& c, const QString&) { set(c.main(), "Combo14", "Não"); },
     {"Atualmente o(a) Reclamante refere que não está trabalhando.", "",
      "Não está afastado(a) junto à Previdência Social.", ""},
     {"Está afastado(a)"}},
    {"InTreatment",
     [](CaseOnScreens& c, const QString&) {
         set(c.main(), "Combo16", "Sim");
         set(c.main(), "campo(22)", "Faz acompanhamento com o Dr. Y.");
     },
     {"", "Está em tratamento médico atualmente.", "", "Faz acompanhamento com o Dr. Y.", ""},
     {"Não está em tratamento", "Usa analgésicos."}},
    {"RetiredForDisability",
     [](CaseOnScreens& c, const QString&) { set(c.main(), "Check3", "1"); },
     {"Declara o(a) Reclamante que foi admitido na empresa Reclamada em 02/01/2010 para exercer "
      "a função de operadora de prensa, tendo se aposentado por invalidez em 30/06/2020."},
     {}},
    {"StillEmployed",
     [](CaseOnScreens& c, const QString&) { set(c.main(), "Combo3(0)", "até a presente data"); },
     {"Declara o(a) Reclamante que foi admitido na empresa Reclamada em 02/01/2010 para exercer "
      "a função de operadora de prensa, permanecendo com vínculos empregatícios até a presente "
      "data."},
     {}},
    {"NoErgonomicAnamnesis",
     [](CaseOnScreens& c, const QString&) { set(c.main(), "Combo5", "Não"); },
     {"Trabalhava das 07:00 h às 16:00 h.", "",
      "O(A) Periciando(a) nos referiu que não tinha o controle sobre seu ritmo de trabalho, "
      "sendo este ditado pela máquina."},
     {"O(A) Periciando(a) nos referiu que Não recebia"}},
    {"OwnWorkPaceAndNoGymnastics",
     [](CaseOnScreens& c, const QString&) {
         set(c.main(), "Combo10", "Sim");
         set(c.main(), "Combo11", "Não");
     },
     {"O(A) Periciando(a) nos referiu que tinha o controle sobre seu ritmo de trabalho.", "",
      "Nos relata o(a) Autor(a) que não realizava ginástica laboral."},
     {"O(A) Periciando(a) nos referiu que não tinha"}},
    {"NtepNotApplied",
     [](CaseOnScreens& c, const QString&) { set(c.main(), "Option75", ""); },
     {"12 - CONCLUSÃO", "", "Segundo Resolução 1488/98 do Conselho Federal de Medicina, há nexo.",
      "", "13 - QUESITOS DO(A) AUTOR(A)"},
     {"CNAE: ", "CONCLUSÃO: ", "Complementação:"}},
    {"NtepWithoutComplement",
     [](CaseOnScreens& c, const QString&) { set(c.main(), "Option76", ""); },
     {"Da avaliação geral do caso, conclui-se que: HÁ NEXO CAUSAL entre a(s) patologia(s) e/ou "
      "acidente de trabalho referido pelo Autor(a) na exordial.",
      "", "13 - QUESITOS DO(A) AUTOR(A)"},
     {"Complementação:"}},
    {"MissingPhotograph",
     [](CaseOnScreens& c, const QString& folder) {
         set(c.main(), "campo(27)", folder + "/nao-existe.jpg");
     },
     {"Sem comentários.", "", "", "Foto geral 2", "",
      "Apresentou-se ao exame pericial "
      "normotenso, normocárdico, eupnêico, com "
      "mucosas coradas, hidratadas, acianóticas e "
      "anictéricas."},
     {"Foto geral 1"}},
    {"InspectionNamedButNoErgonomicAnalysis",
     [](CaseOnScreens& c, const QString&) { set(c.main(), "Combo43", "Não"); },
     {"- Traslado em veículo para a devolução dos autos", "",
      "Total de horas trabalhadas: 12 horas."},
     {"Análise Ergonômica do posto de trabalho"}},
    {"NoInspectionInTheFees",
     [](CaseOnScreens& c, const QString&) { set(c.main(), "Combo42", "Não"); },
     {"Com efeito, o Perito, ao ser notificado, deslocou-se ao Fórum para a devida carga e "
      "consequente análise do processo, notificou previamente as partes, fixando data e horário "
      "para a realização do ato pericial em consultório, que consistiu em exames médicos e "
      "análise documental."},
     {}},
    {"NoInspection",
     [](CaseOnScreens& c, const QString&) {
         set(c.main(), "Combo59(0)",
             "A perícia médica foi realizada no meu consultório, não havendo a necessidade da "
             "vistoria, estando as partes em concordância com este fato");
     },
     {"",
      "A perícia médica foi realizada no meu consultório, não havendo a necessidade da "
      "vistoria, estando as partes em concordância com este fato.",
      "", "A empresa tem como finalidade principal a fabricação de peças."},
     {"Fomos acompanhados na vistoria:"}},
    {"QuestionsNotPresentedAndNotAnswered",
     [](CaseOnScreens& c, const QString&) {
         set(c.main(), "Option41", "");
         // Clears whichever choice group contains Option46, so no option in that group stays
         // chosen; together with Option41 this leaves both sets of questions unanswered.
         c.main().clearChoice(c.main().screen().groupOf("Option46"));
     },
     {"13 - QUESITOS DO(A) AUTOR(A)", "", "Não foram apresentados.", "",
      "14 - QUESITOS DA RECLAMADA", "", "Não foram apresentados.", "", "15 - QUESITOS DO JUIZ", "",
      "", "", "16 - BIBLIOGRAFIA"},
     {"1) A autora está doente?"}},
    {"AdditionalDocumentsRequested",
     [](CaseOnScreens& c, const QString&) {
         set(c.main(), "Option47", "");
         set(c.main(), "campo(37)", "Exames de imagem.");
     },
     {"17 - DOCUMENTOS ADICIONAIS SOLICITADOS PELO PERITO", "", "Exames de imagem.", "",
      "18 - HONORÁRIOS DO PERITO"},
     {"Não foram solicitados documentos adicionais."}},
};

// gtest finds this overload by argument-dependent lookup and prints only the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const EdgeCase& e, std::ostream* os) {
    *os << e.name;
}

// The parameter type is EdgeCase, so GetParam in each test returns one entry of edgeCases.
class EdgeCases : public ::testing::TestWithParam<EdgeCase> {};

// Slides a window of run.size() paragraphs over texts and compares each slice. With 5 paragraphs
// and a run of 2, the starts tried are 0 to 3. An empty run matches at start 0.
bool containsRun(const QStringList& texts, const QStringList& run) {
    // The bound i + run.size() <= texts.size() keeps each slice inside the list, and a run longer
    // than the document is never tried.
    for (qsizetype i = 0; i + run.size() <= texts.size(); ++i)
        if (texts.mid(i, run.size()) == run)
            return true;
    return false;
}

} // namespace

// Every case builds its own full case in its own temporary folder, so changes never leak between
// parameters.
TEST_P(EdgeCases, WritesWhatTheChangeCalls) {
    const EdgeCase& e = GetParam();
    QTemporaryDir dir;
    CaseOnScreens c;
    fillFullCase(c, dir.path());
    // Applied after fillFullCase so the change overrides the full case's values for the fields it
    // touches.
    e.change(c, dir.path());
    // Writes the report into the temporary folder and returns it parsed, along with the
    // generator's result.
    const Generated g = generate(c, dir.filePath("laudo.docx"));
    const QStringList texts = g.doc.texts();
    // On failure the message shows the expected run and then every paragraph of the document, one
    // per line.
    EXPECT_TRUE(containsRun(texts, e.present))
        << "expected in order:\n"
        << e.present.join("\n").toStdString() << "\n--- document:\n"
        << texts.join("\n").toStdString();
    // Every absent prefix is checked against every paragraph, and each offending paragraph is
    // reported on its own.
    for (const QString& a : e.absent)
        for (const QString& t : texts)
            EXPECT_FALSE(t.startsWith(a)) << t.toStdString();
}

// Test names come from the name field, so each name must be unique and valid as a gtest
// identifier.
INSTANTIATE_TEST_SUITE_P(Report, EdgeCases, ::testing::ValuesIn(edgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two missing import files are reported in the order of their fields, and the existing file moved
// between them is still copied.
TEST(ReportImports, TwoMissingDocumentsAreToldInFieldOrderAndTheRestIsCopied) {
    QTemporaryDir dir;
    CaseOnScreens c;
    fillFullCase(c, dir.path());
    // Keeps the valid path from campo(41) so it can be moved into campo(42) once campo(41) holds a
    // missing file.
    const QString present = c.main().text("campo(41)");
    set(c.main(), "campo(41)", dir.filePath("sumiu.docx"));
    set(c.main(), "campo(42)", present);
    set(c.main(), "campo(44)", dir.filePath("tambem-sumiu.doc"));
    const Generated g = generate(c, dir.filePath("laudo.docx"));
    // One entry per missing file. Here campo(41) is reported as field 1 and campo(44) as field 4.
    ASSERT_EQ(g.result.imports.size(), 2u);
    EXPECT_EQ(g.result.imports[0].field, 1);
    EXPECT_EQ(g.result.imports[0].message,
              "O arquivo " + dir.filePath("sumiu.docx") +
                  " não foi encontrado. Verifique o local do arquivo.");
    EXPECT_EQ(g.result.imports[1].field, 4);
    EXPECT_EQ(g.result.imports[1].path, dir.filePath("tambem-sumiu.doc"));
    // Chapter 11 is where imported documents land, so only its paragraphs are searched.
    const QStringList basis = between(
        g.doc,
        "11 - QUANTO AO ENTENDIMENTO CIENTÍFICO SOBRE ACIDENTE DE TRABALHO, DOENÇA OCUPACIONAL E "
        "NEXO CAUSAL",
        "12 - CONCLUSÃO");
    // count(...) == 1 shows the moved document was copied from its new field exactly once: not
    // lost, and not doubled.
    EXPECT_EQ(basis.count("Noções de anatomia do ombro."), 1) << basis.join("|").toStdString();
}

// An empty import field adds nothing to chapter 11 and is not reported as a missing file.
TEST(ReportImports, NoDocumentsLeaveOnlyTheHeading) {
    QTemporaryDir dir;
    CaseOnScreens c;
    fillFullCase(c, dir.path());
    set(c.main(), "campo(41)", "");
    const Generated g = generate(c, dir.filePath("laudo.docx"));
    // Chapter 11 must shrink to its heading plus one blank paragraph.
    EXPECT_EQ(between(g.doc,
                      "11 - QUANTO AO ENTENDIMENTO CIENTÍFICO SOBRE ACIDENTE DE TRABALHO, DOENÇA "
                      "OCUPACIONAL E NEXO CAUSAL",
                      "12 - CONCLUSÃO"),
              (QStringList{"11 - QUANTO AO ENTENDIMENTO CIENTÍFICO SOBRE ACIDENTE DE TRABALHO, "
                           "DOENÇA OCUPACIONAL E NEXO CAUSAL",
                           ""}));
    // An empty path is not treated as a missing file, so no import message is produced.
    EXPECT_TRUE(g.result.imports.empty());
}
