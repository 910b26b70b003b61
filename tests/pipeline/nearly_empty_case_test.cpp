// A case with nothing but its name: every sentence keeps its words around
// the empty values, the templates the screens start with are written as
// they stand, and optional blocks stay out.
#include "pipeline_fixture.h"

using namespace pipeline_tests;

namespace {

class NearlyEmptyCase : public ::testing::Test {
protected:
    void SetUp() override {
        set(c.main(), "campo(1)", "Ana Souza");
        g = generate(c, dir.filePath("laudo.docx"));
    }
    QStringList chapter(const QString& heading, const QString& next = {}) {
        return between(g.doc, heading, next);
    }
    QString field(const QString& name) { return c.main().text(name); }

    QTemporaryDir dir;
    CaseOnScreens c;
    Generated g;
};

} // namespace

TEST_F(NearlyEmptyCase, CoverAndFirstChapters) {
    EXPECT_EQ(chapter("LAUDO MÉDICO PERICIAL", "1. Preliminares - Objetivo"),
              (QStringList{"LAUDO MÉDICO PERICIAL", "", "", "", "CRM: ", "", "",
                           "EXMO. SR. DR. JUIZ DA ", "", "", "Ref. Processo:  ",
                           "Reclamante:     ANA SOUZA", "Reclamada:      ", "", "", ""}));
    EXPECT_EQ(
        chapter("1 - PRELIMINARES", "4 - ESTUDO PROFISSIOGRÁFICO"),
        (QStringList{
            "1 - PRELIMINARES", "",
            "Aos  dias do mês de  do ano de  às  h, o Perito , designado pelo MM Juiz de Direito "
            "da , para proceder ao exame pericial em Ana Souza, nos Autos do processo Nº , onde "
            "consta como Reclamada, , descrevendo com verdade e com todas as circunstâncias, o "
            "que vir, descobrir e observar, bem como responder aos quesitos das partes. Em "
            "consequência, passa ao exame pericial solicitado.",
            "", "", "", "2 - IDENTIFICAÇÃO", "",
            "Ana Souza, " + field("Combo2(0)") +
                ",  anos, nascido em , natural de , , portador do RG  e CPF/MF , CTPS , série , "
                "residente e domiciliado na .",
            "", "3 - PARTICIPAM DA PERÍCIA APÓS EFETIVA NOTIFICAÇÃO", "", "", "",
            "Reclamante:", "Ana Souza", ""}));
    EXPECT_EQ(chapter("4 - ESTUDO PROFISSIOGRÁFICO", "6 - HISTÓRICO DA MOLÉSTIA ATUAL"),
              QStringList({"4 - ESTUDO PROFISSIOGRÁFICO", "", "Conforme CTPS , série , laborou:",
                           "", "", "", "5 - SITUAÇÃO PREVIDENCIÁRIA", ""}) +
                  lines(field("campo(11)")) + QStringList{""});
}

TEST_F(NearlyEmptyCase, HistoryKeepsOnlyTheFixedParts) {
    EXPECT_EQ(chapter("6 - HISTÓRICO DA MOLÉSTIA ATUAL", "7 - EXAME FÍSICO GERAL"),
              QStringList({"6 - HISTÓRICO DA MOLÉSTIA ATUAL", "",
                           "São as seguintes as declarações do(a) Requerente:", "",
                           "Declara o(a) Reclamante que foi admitido na empresa Reclamada em  "
                           "para exercer a função de , sendo demitido em .",
                           "", "D) Afastamentos:", "", "F) Antecedentes mórbidos:", ""}) +
                  lines(field("campo(25)")) + QStringList{""});
}

TEST_F(NearlyEmptyCase, ExaminationsWithEmptyChoices) {
    EXPECT_EQ(
        chapter("7 - EXAME FÍSICO GERAL", "9 - HISTÓRICO OCUPACIONAL E ATESTADOS"),
        (QStringList{
            "7 - EXAME FÍSICO GERAL", "",
            "O paciente ao exame é do sexo , , cor , olhos , cabelos , estatura de m e peso de "
            "kg.",
            "", "Deu entrada  .", "",
            "Está em  estado físico,  e  uma idade física compatível com a idade cronológica.", "",
            ",  no tempo e no espaço, o pensamento  forma, curso e conteúdo normal, a memória  "
            "preservada,  depressivo,  ansiedade e  colaborativo nas respostas dadas.",
            "", "Apresentou-se ao exame pericial , , , com mucosas , ,  e .", "",
            "8 - EXAME FÍSICO ESPECIAL", "",
            "Observa-se  entre tronco e membros tanto superiores quanto inferiores, com .", ""}));
}

TEST_F(NearlyEmptyCase, WorkplaceWithoutInspection) {
    const QStringList workplace = chapter(
        "10 - VISTORIA DO LOCAL DE TRABALHO, ESTUDO ERGONÔMICO E VERIFICAÇÃO DA FUNÇÃO DO(A) "
        "AUTOR(A) NA RÉ",
        "11 - QUANTO AO ENTENDIMENTO CIENTÍFICO SOBRE ACIDENTE DE TRABALHO, DOENÇA OCUPACIONAL E "
        "NEXO CAUSAL");
    EXPECT_EQ(workplace.mid(1),
              (QStringList{"", ".", "", "A empresa tem como finalidade principal .", "",
                           "EPIs fornecidos: ", "", "EPCs: ", ""}));
}

TEST_F(NearlyEmptyCase, ConclusionQuestionsFeesAndClosing) {
    EXPECT_EQ(chapter("12 - CONCLUSÃO", "13 - QUESITOS DO(A) AUTOR(A)"),
              QStringList({"12 - CONCLUSÃO", ""}) + lines(field("campo(96)")) + QStringList{""});
    EXPECT_EQ(chapter("13 - QUESITOS DO(A) AUTOR(A)", "18 - HONORÁRIOS DO PERITO"),
              (QStringList{"13 - QUESITOS DO(A) AUTOR(A)", "", "", "", "14 - QUESITOS DA RECLAMADA",
                           "", "", "", "15 - QUESITOS DO JUIZ", "", "", "", "16 - BIBLIOGRAFIA", "",
                           "17 - DOCUMENTOS ADICIONAIS SOLICITADOS PELO PERITO", ""}));
    const QStringList fees = chapter("18 - HONORÁRIOS DO PERITO", "19 - ENCERRAMENTO");
    ASSERT_EQ(fees.size(), 23);
    EXPECT_EQ(fees[2], "Com efeito, o Perito, ao ser notificado, deslocou-se ao Fórum para a "
                       "devida carga e consequente análise do processo, notificou previamente as "
                       "partes, fixando data e horário para a realização do ato pericial , que "
                       "consistiu em exames médicos e análise documental.");
    EXPECT_EQ(fees[fees.size() - 5], "Total de horas trabalhadas:  horas.");
    EXPECT_EQ(fees.last(), "Data vênia, em face da complexidade do laudo e das várias "
                           "diligências efetuadas e acima detalhadas, estima-se o trabalho no "
                           "equivalente a R$  ().");
    const QStringList closing = chapter("19 - ENCERRAMENTO");
    ASSERT_EQ(closing.size(), 41);
    EXPECT_EQ(closing[22], ", 5 de março de 2026");
    EXPECT_EQ(closing.mid(38), (QStringList{QString(33, '_'), "", "CRM "}));
    EXPECT_TRUE(g.result.imports.empty());
}
