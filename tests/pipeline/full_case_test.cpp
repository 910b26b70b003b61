// A case with every chapter filled: the report's paragraphs against the
// sentences the chapters are made of.
#include "pipeline_fixture.h"

#include "exams/exam_registry.h"

using namespace pipeline_tests;

namespace {

// Each test gets a freshly filled case with every chapter set and a report generated from it in
// SetUp. Tests then compare slices of its paragraphs, or single paragraphs' formatting, with the
// expected sentences.
class FullCase : public ::testing::Test {
protected:
    void SetUp() override {
        fillFullCase(c, dir.path());
        // Generation happens once per test, before the test body, so every test reads the same
        // document built from the same inputs.
        g = generate(c, dir.filePath("laudo.docx"));
    }
    // Paragraphs from heading up to next. With next left empty the slice runs to the end of the
    // document, which ClosingPage relies on for the last chapter.
    QStringList chapter(const QString& heading, const QString& next = {}) {
        return between(g.doc, heading, next);
    }
    // Returns the paragraph g.doc.find locates for text; the calls here pass either a whole text
    // or its opening words. A miss records a failure and returns an empty paragraph instead of
    // indexing out of range.
    const testing_support::DocxParagraph& paragraph(const QString& text) {
        // A static paragraph, so the returned reference stays valid after the function returns.
        static const testing_support::DocxParagraph none;
        const int i = g.doc.find(text);
        EXPECT_GE(i, 0) << text.toStdString();
        // The index is cast to size_t only on the branch where it is known to be non-negative.
        return i < 0 ? none : g.doc.paragraphs[size_t(i)];
    }

    QTemporaryDir dir;
    CaseOnScreens c;
    Generated g;
};

// The 19 index lines of the cover, one per chapter heading; the full case is expected to list
// every one.
const QStringList indexLines{"1. Preliminares - Objetivo",
                             "2. Identificação",
                             "3. Participantes da Perícia",
                             "4. Estudo Profissiográfico",
                             "5. Situação Previdenciária",
                             "6. Atividades Desenvolvidas - Histórico da Moléstia Atual",
                             "7. Exame Físico Geral",
                             "8. Exame Físico Especial",
                             "9. Histórico Ocupacional e Atestados",
                             "10. Local de Trabalho",
                             "11. Entendimento Científico e Nexo Causal",
                             "12. Conclusão",
                             "13. Quesitos do(a) Autor(a)",
                             "14. Quesitos da Reclamada",
                             "15. Quesitos do Juiz",
                             "16. Bibliografia",
                             "17. Documentos Adicionais Solicitados pelo Perito",
                             "18. Honorários do Perito",
                             "19. Encerramento"};

} // namespace

// Checks the cover's text, then the formatting of its title, expert, reference and index
// paragraphs.
TEST_F(FullCase, CoverAndIndex) {
    // On the cover all three defendants appear upper-cased and joined with " - ". The three blanks
    // after them separate the reference lines from the index.
    const QStringList expected =
        QStringList{"LAUDO MÉDICO PERICIAL",
                    "",
                    "",
                    "Dr. João Pereira",
                    "CRM: 54321",
                    "",
                    "",
                    "EXMO. SR. DR. JUIZ DA 1ª VARA DO TRABALHO DE CAMPINAS",
                    "",
                    "",
                    "Ref. Processo:  0001234-56.2024.5.15.0001",
                    "Reclamante:     MARIA DA SILVA",
                    "Reclamada:      METALÚRGICA ALFA LTDA. - BETA SERVIÇOS S.A. - GAMA COMÉRCIO",
                    "",
                    "",
                    ""} +
        indexLines;
    // The slice runs from the title up to the first chapter heading, so it holds the whole cover
    // and index.
    EXPECT_EQ(chapter("LAUDO MÉDICO PERICIAL", "1 - PRELIMINARES"), expected);
    // The title is the very first paragraph, which justifies reading paragraphs[0] below.
    EXPECT_EQ(g.doc.texts().indexOf("LAUDO MÉDICO PERICIAL"), 0);

    const auto& title = g.doc.paragraphs[0];
    // The title is centred and made of a single bold run.
    EXPECT_EQ(title.alignment, "center");
    ASSERT_EQ(title.runs.size(), 1u);
    EXPECT_TRUE(title.runs[0].bold);
    EXPECT_EQ(title.runs[0].size, 36);
    EXPECT_EQ(title.runs[0].font, "Times New Roman");
    const auto& perito = paragraph("Dr. João Pereira");
    EXPECT_FALSE(perito.runs.at(0).bold);
    // The expert's name uses a smaller, non-bold run than the title.
    EXPECT_EQ(perito.runs.at(0).size, 12);
    EXPECT_EQ(paragraph("Ref. Processo:").alignment, "left");
    // The Word value "both" is justified alignment.
    EXPECT_EQ(paragraph("1. Preliminares - Objetivo").alignment, "both");
    // The last index line carries the page break, so chapter 1 begins on a new page.
    EXPECT_TRUE(paragraph("19. Encerramento").pageBreak);
}

// Chapters 1 to 5, compared paragraph by paragraph, plus heading and body formatting.
TEST_F(FullCase, ChaptersOneToFive) {
    // In the opening sentence the defendants are joined with commas in their typed case, unlike
    // the upper-case " - " list on the cover, and the exam date is spelled out with the month
    // name.
    EXPECT_EQ(
        chapter("1 - PRELIMINARES", "3 - PARTICIPAM DA PERÍCIA APÓS EFETIVA NOTIFICAÇÃO"),
        (QStringList{
            "1 - PRELIMINARES", "",
            "Aos 11 dias do mês de março do ano de 2024 às 14:30 h, o Perito Dr. João Pereira, "
            "designado pelo MM Juiz de Direito da 1ª Vara do Trabalho de Campinas, para proceder "
            "ao exame pericial em Maria da Silva, nos Autos do processo Nº "
            "0001234-56.2024.5.15.0001, onde consta como Reclamada, Metalúrgica Alfa Ltda., Beta "
            "Serviços S.A., Gama Comércio, descrevendo com verdade e com todas as circunstâncias, "
            "o que vir, descobrir e observar, bem como responder aos quesitos das partes. Em "
            "consequência, passa ao exame pericial solicitado.",
            "",
            "1-1- Objetivo: Reclamação Trabalhista decorrente de Doença ocupacional equiparada.",
            "", "2 - IDENTIFICAÇÃO", "",
            "Maria da Silva, Brasileiro(a), 46 anos, nascido em 05/03/1980, natural de Campinas - "
            "SP, Casado(a), portador do RG 12.345.678-9 e CPF/MF 123.456.789-00, CTPS 98765, "
            "série 001-SP, residente e domiciliado na Rua das Flores, 10.",
            ""}));
    // Each participant group is a label, its names, and a blank paragraph. Chapters 4 and 5 follow
    // in the same slice.
    EXPECT_EQ(chapter("3 - PARTICIPAM DA PERÍCIA APÓS EFETIVA NOTIFICAÇÃO",
                      "6 - HISTÓRICO DA MOLÉSTIA ATUAL"),
              (QStringList{"3 - PARTICIPAM DA PERÍCIA APÓS EFETIVA NOTIFICAÇÃO",
                           "",
                           "Perito Judicial:",
                           "Dr. João Pereira - CRM 54321",
                           "",
                           "Reclamante:",
                           "Maria da Silva",
                           "",
                           "Assistente(s) Técnico(s) da Reclamada:",
                           "Dr. Carlos (assistente da ré)",
                           "",
                           "Assistente(s) Técnico(s) do(a) Reclamante:",
                           "Dra. Ana (assistente da autora)",
                           "",
                           "Advogado(s) da Reclamada:",
                           "Dra. Lúcia (advogada da ré)",
                           "",
                           "Advogado(s) do(a) Reclamante:",
                           "Dr. Paulo (advogado da autora)",
                           "",
                           "Outros:",
                           "Intérprete",
                           "",
                           "4 - ESTUDO PROFISSIOGRÁFICO",
                           "",
                           "Conforme CTPS 98765, série 001-SP, laborou:",
                           "",
                           "Metalúrgica Alfa, operadora, 02/01/2010 a 30/06/2020.",
                           "",
                           "Observação: Não foi apresentada a CPTS durante a Perícia Médica.",
                           "",
                           "5 - SITUAÇÃO PREVIDENCIÁRIA",
                           "",
                           "Recebeu auxílio-doença em 2019.",
                           ""}));
    // Chapter headings are bold and justified, while the body paragraph below them is not bold.
    const auto& heading = paragraph("2 - IDENTIFICAÇÃO");
    EXPECT_TRUE(heading.runs.at(0).bold);
    EXPECT_EQ(heading.alignment, "both");
    EXPECT_FALSE(paragraph("Maria da Silva, Brasileiro(a)").runs.at(0).bold);
}

// Chapter 6 is built from many answers. The expected text keeps the double spaces in the anamnesis
// sentence exactly as generated.
TEST_F(FullCase, ChapterSixHistory) {
    EXPECT_EQ(
        chapter("6 - HISTÓRICO DA MOLÉSTIA ATUAL", "7 - EXAME FÍSICO GERAL"),
        (QStringList{
            "6 - HISTÓRICO DA MOLÉSTIA ATUAL",
            "",
            "São as seguintes as declarações do(a) Requerente:",
            "",
            "Declara o(a) Reclamante que foi admitido na empresa Reclamada em 02/01/2010 para "
            "exercer a função de operadora de prensa, sendo demitido em 30/06/2020.",
            "",
            "Trabalhava das 07:00 h às 16:00 h.",
            "",
            "O(A) Periciando(a) nos referiu que Não recebia prêmios por produtividade,  fazia "
            "rodízios com outras funções, Não executava uma atividade monótona,  realizava pausas "
            "compensatórias durante a jornada de trabalho e Não existiam restrições para fazer as "
            "necessidades fisiológicas.",
            "",
            "O(A) Periciando(a) nos referiu que não tinha o controle sobre seu ritmo de trabalho, "
            "sendo este ditado pela máquina.",
            "",
            "Nos relata o(a) Autor(a) que realizava ginástica laboral 10 minutos 2 vez(es) por "
            "jornada de trabalho no período da Manhã e tarde.",
            "",
            "O Periciando relata que exercia as seguintes atividades:",
            "prensa.",
            "",
            "Dor no ombro direito.",
            "",
            "A) Atendimentos médicos recebidos:",
            "",
            "Ortopedista em 2019.",
            "",
            "B) Exames realizados:",
            "",
            "Ressonância do ombro.",
            "",
            "C) Tratamentos/medicamentos:",
            "",
            "Fisioterapia.",
            "",
            "D) Afastamentos:",
            "",
            "Afastada por 60 dias.",
            "",
            "Atualmente o(a) Reclamante refere que não está trabalhando.",
            "",
            "Está afastado(a) junto à Previdência Social. Recebe atualmente o benefício "
            "auxílio-doença: B-31.",
            "",
            "Não está em tratamento médico atualmente mas faz uso de medicamentos.",
            "",
            "Usa analgésicos.",
            "",
            "E) Considerações finais:",
            "",
            "Sem outras considerações.",
            "",
            "F) Antecedentes mórbidos:",
            "",
            "Nega cirurgias.",
            ""}));
}

// Chapters 7 and 8, including the photographs that fillFullCase places in both.
TEST_F(FullCase, ChaptersSevenAndEightWithPhotographs) {
    // Each photograph takes two paragraphs, the picture and its title, after a blank one; in the
    // slice this shows as two empty strings before each title.
    EXPECT_EQ(
        chapter("7 - EXAME FÍSICO GERAL", "9 - HISTÓRICO OCUPACIONAL E ATESTADOS"),
        (QStringList{
            "7 - EXAME FÍSICO GERAL",
            "",
            "O paciente ao exame é do sexo feminino, destro, cor parda, olhos castanhos, cabelos "
            "pretos, estatura de 1,62m e peso de 64kg.",
            "",
            "Deu entrada caminhando por seus próprios meios e sem o auxílio de aparelhos.",
            "",
            "Está em bom estado físico, bom estado de nutrição e aparenta uma idade física "
            "compatível com a idade cronológica.",
            "",
            "Está lúcido, orientado no tempo e no espaço, o pensamento tem forma, curso e "
            "conteúdo normal, a memória está preservada, não apresentou-se depressivo, não "
            "apresentou ansiedade e mostrou-se colaborativo nas respostas dadas.",
            "",
            "Sem comentários.",
            "",
            "",
            "Foto geral 1",
            "",
            "",
            "Foto geral 2",
            "",
            "Apresentou-se ao exame pericial normotenso, normocárdico, eupnêico, com mucosas "
            "coradas, hidratadas, acianóticas e anictéricas.",
            "",
            "Mais comentários.",
            "",
            "8 - EXAME FÍSICO ESPECIAL",
            "",
            "Observação especial.",
            "",
            "Observa-se proporcionalidade entre tronco e membros tanto superiores quanto "
            "inferiores, com perfil muscular eutrófico.",
            "",
            "Segunda observação.",
            "",
            "",
            "Foto especial 1",
            "",
            "",
            "Foto especial 2",
            ""}));
    // The picture stands centred in the paragraph before its title.
    for (const char* title : {"Foto geral 1", "Foto geral 2", "Foto especial 1"}) {
        // Finds the title paragraph of each photograph in the whole document.
        const int i = g.doc.find(title);
        // Requiring i > 0 keeps i - 1 a valid index for the picture paragraph.
        ASSERT_GT(i, 0);
        const auto& picture = g.doc.paragraphs[size_t(i - 1)];
        // Exactly one picture is expected in the paragraph just before the title.
        EXPECT_EQ(picture.pictures.size(), 1u) << title;
        EXPECT_EQ(picture.alignment, "center");
        EXPECT_EQ(g.doc.paragraphs[size_t(i)].alignment, "center");
    }
    // Text around the photographs stays justified, unlike the centred picture and title.
    EXPECT_EQ(paragraph("Apresentou-se ao exame pericial").alignment, "both");
}

// Chapter 9 lists each record group in turn. Groups with no data print a fixed "not requested" or
// "not issued" sentence instead of disappearing.
TEST_F(FullCase, ChapterNineRecords) {
    EXPECT_EQ(
        chapter("9 - HISTÓRICO OCUPACIONAL E ATESTADOS",
                "10 - VISTORIA DO LOCAL DE TRABALHO, ESTUDO ERGONÔMICO E VERIFICAÇÃO DA FUNÇÃO "
                "DO(A) AUTOR(A) NA RÉ"),
        (QStringList{"9 - HISTÓRICO OCUPACIONAL E ATESTADOS",
                     "",
                     "1 - ASO(s) - Atestados de Saúde Ocupacional:",
                     "",
                     "Data: 10/01/2010",
                     "",
                     "2 - Prontuários Médicos Ocupacionais:",
                     "",
                     "Prontuários completos.",
                     "",
                     "3 - PPRA/ PCMSO/ PPP/ Outros Documentos",
                     "",
                     "Não foram solicitados.",
                     "",
                     "Quadro de Riscos Operacionais:",
                     "",
                     "Função: operadora.",
                     "Tipo de risco: Ergonômico.",
                     "Fonte geradora: prensa",
                     "Agente agressor: repetitividade",
                     "EPIs riscos operacionais: luvas.",
                     "",
                     "Treinamentos Propostos:",
                     "",
                     "Ergonomia.",
                     "",
                     "- PCMSO (Programa de Controle Médico de Saúde Ocupacional):",
                     "",
                     "Data: 2019",
                     "",
                     "Quadro de Funções:",
                     "",
                     "Função: operadora",
                     "Risco Ocupacional: Ergonômico",
                     "Exames realizados: audiometria",
                     "",
                     "Ações Primárias de Saúde:",
                     "",
                     "Nome: Dr. X",
                     "",
                     "- PPP (Perfil Profissiográfico Previdenciário):",
                     "",
                     "Não foram juntados aos autos.",
                     "",
                     "4 - Relatórios dos Exames Complementares:",
                     "",
                     "RM de 2019.",
                     "",
                     "5 - Atestados Médicos:",
                     "",
                     "Não foram solicitados.",
                     "",
                     "6- Relatórios e Avaliações Médicas Ambulatoriais:",
                     "",
                     "Não foram solicitados.",
                     "",
                     "7- Relatório ao INSS para Perícia:",
                     "",
                     "Não foram solicitados.",
                     "",
                     "8 - CATs (Comunicação de Acidentes de Trabalho) Abertas:",
                     "",
                     "Não foram emitidas.",
                     "",
                     "9 - Tratamentos Cirúrgicos Realizados:",
                     "",
                     "- Cirurgia: artroscopia.",
                     ""}));
}

// Chapter 10, the workplace inspection. Some expected lines end with a trailing space, and the
// comparison keeps it.
TEST_F(FullCase, ChapterTenWorkplace) {
    const QString heading = "10 - VISTORIA DO LOCAL DE TRABALHO, ESTUDO ERGONÔMICO E "
                            "VERIFICAÇÃO DA FUNÇÃO DO(A) AUTOR(A) NA RÉ";
    // The workplace lines join their parts with " - " and fixed labels, and each part is followed
    // by a blank paragraph.
    EXPECT_EQ(chapter(heading, "11 - QUANTO AO ENTENDIMENTO CIENTÍFICO SOBRE ACIDENTE DE "
                               "TRABALHO, DOENÇA OCUPACIONAL E NEXO CAUSAL"),
              (QStringList{heading,
                           "",
                           "Fomos acompanhados na vistoria:",
                           "",
                           "Sr. Técnico de segurança.",
                           "",
                           "A empresa tem como finalidade principal a fabricação de peças.",
                           "",
                           "- Galpão: industrial de grande porte. Metragem aproximada: 2000 m². "
                           "Pé Direito: 8 metros. ",
                           "",
                           "-Tipo de Estrutura: metálica - Cobertura: telhas de zinco",
                           "",
                           "-Tipo de Piso: concreto industrial ",
                           "",
                           "-Iluminação: mista proporcionada por: janelas - Complementada por: "
                           "lâmpadas fluorescente",
                           "",
                           "-Ventilação: Natural",
                           "",
                           "Observação da vistoria.",
                           "",
                           "",
                           "Posto 1",
                           "",
                           "Mais observações da vistoria.",
                           "",
                           "EPIs fornecidos: luvas",
                           "",
                           "EPCs: exaustores",
                           "",
                           "Paradigma:",
                           "",
                           "Nome: José",
                           "",
                           "",
                           "Paradigma 1",
                           "",
                           "- Estudo ERGONÔMICO do(s) Posto(s) de Trabalho:",
                           "",
                           "Estudo do posto.",
                           "",
                           "",
                           "Ergonomia 1",
                           ""}));
    // Text after the inspection photograph returns to justified alignment.
    EXPECT_EQ(paragraph("Mais observações da vistoria.").alignment, "both");
    EXPECT_EQ(paragraph("EPIs fornecidos:").alignment, "both");
    EXPECT_EQ(paragraph("Estudo do posto.").alignment, "both");
    // Photograph titles in chapter 10 are centred like those of chapters 7 and 8.
    EXPECT_EQ(paragraph("Ergonomia 1").alignment, "center");
}

// Chapter 11 begins with the text of the imported document; chapter 12 is checked in full.
TEST_F(FullCase, ChaptersElevenAndTwelve) {
    const QString eleven = "11 - QUANTO AO ENTENDIMENTO CIENTÍFICO SOBRE ACIDENTE DE TRABALHO, "
                           "DOENÇA OCUPACIONAL E NEXO CAUSAL";
    const QStringList basis = chapter(eleven, "12 - CONCLUSÃO");
    // Guards the mid(0, 3) comparison so a short chapter fails here instead of comparing a shorter
    // list.
    ASSERT_GE(basis.size(), 3);
    EXPECT_EQ(basis.mid(0, 3), (QStringList{eleven, "", "Noções de anatomia do ombro."}));
    // Every import file of the full case exists, so no import message is reported.
    EXPECT_TRUE(g.result.imports.empty());

    // The conclusion prints the NTEP block, with its CNAE, description, rate and CID lines, then
    // the causal link and the complement lines.
    EXPECT_EQ(
        chapter("12 - CONCLUSÃO", "13 - QUESITOS DO(A) AUTOR(A)"),
        (QStringList{
            "12 - CONCLUSÃO",
            "",
            "Segundo Resolução 1488/98 do Conselho Federal de Medicina, há nexo.",
            "",
            "- Aplicação do NTEP.",
            "",
            "Relacionando-se o CNAE da Reclamada com o(s) CID(s) encontrado(s) para a(s) "
            "patologia(s) do(a) Requerente:",
            "",
            "CNAE: 2930-1",
            "DESCRIÇÃO: Fabricação de peças",
            "ALÍQUOTA: 3%",
            "CID: M75",
            "",
            "CONCLUSÃO: EXISTE O NEXO PRESUMIDO.",
            "",
            "Da avaliação geral do caso, conclui-se que: HÁ NEXO CAUSAL entre a(s) patologia(s) "
            "e/ou acidente de trabalho referido pelo Autor(a) na exordial.",
            "",
            "Complementação:",
            "",
            "NÃO HÁ DANO ESTÉTICO.",
            "NÃO HÁ DANO PSÍQUICO.",
            "HÁ DANO MORAL.",
            "",
            "Observações finais.",
            ""}));
}

// Chapters 13 to 17, then the fees chapter checked in parts.
TEST_F(FullCase, QuestionsToFees) {
    // Defendant questions fall back to "Não foram apresentados." and chapter 17 to its fixed
    // sentence; the other chapters print their texts.
    EXPECT_EQ(chapter("13 - QUESITOS DO(A) AUTOR(A)", "18 - HONORÁRIOS DO PERITO"),
              (QStringList{"13 - QUESITOS DO(A) AUTOR(A)",
                           "",
                           "1) A autora está doente?",
                           "",
                           "14 - QUESITOS DA RECLAMADA",
                           "",
                           "Não foram apresentados.",
                           "",
                           "15 - QUESITOS DO JUIZ",
                           "",
                           "1) Há nexo?",
                           "",
                           "16 - BIBLIOGRAFIA",
                           "",
                           "Livro de ortopedia.",
                           "",
                           "17 - DOCUMENTOS ADICIONAIS SOLICITADOS PELO PERITO",
                           "",
                           "Não foram solicitados documentos adicionais.",
                           ""}));
    // The size is checked first because the parts below cover 0 to 2, 4 and 5 to 24: 3 + 1 + 20 =
    // 24 of the 25 paragraphs, with paragraph 3 left unchecked.
    const QStringList fees = chapter("18 - HONORÁRIOS DO PERITO", "19 - ENCERRAMENTO");
    ASSERT_EQ(fees.size(), 25) << fees.join(" | ").toStdString();
    EXPECT_EQ(fees.mid(0, 3), (QStringList{"18 - HONORÁRIOS DO PERITO", "",
                                           "Com efeito, o Perito, ao ser notificado, deslocou-se "
                                           "ao Fórum para a devida carga e consequente análise "
                                           "do processo, notificou previamente as partes, "
                                           "fixando data e horário para a realização do ato "
                                           "pericial em consultório, que consistiu em vistoria "
                                           "do local de trabalho do(a) Requerente, exames "
                                           "médicos e análise documental."}));
    // Only the opening of paragraph 4 is fixed, so its remaining text may vary.
    EXPECT_TRUE(fees[4].startsWith("Cumprida a tarefa de exames médicos e estudo da capacidade "
                                   "laboral, utilizando seus conhecimentos específicos "
                                   "acumulados ao longo de sua vida profissional e metodologia "
                                   "científica, o perito elaborou o presente laudo pericial."));
    // mid(5) must hold exactly these 20 paragraphs, ending with the fee estimate.
    EXPECT_EQ(fees.mid(5),
              (QStringList{
                  "",
                  "Discriminação tarefas:",
                  "",
                  "- Traslado em veículo para se efetuar a carga dos autos",
                  "",
                  "- Leitura, estudo e análise preliminar dos autos",
                  "",
                  "- Traslados",
                  "",
                  "- Pesquisas, estudos, elaboração, digitação e revisão do Laudo Pericial",
                  "",
                  "- Traslado em veículo para a devolução dos autos",
                  "",
                  "Análise Ergonômica do posto de trabalho",
                  "",
                  "Total de horas trabalhadas: 12 horas.",
                  "",
                  "Finalmente, na hipótese de vir a ser a Reclamante sucumbente no processo em "
                  "epígrafe e, se este seja declarado pobre, portanto sem ter condições de arcar "
                  "com os honorários pleiteados, requer seja expedida requisição à Presidência "
                  "deste E. Tribunal, para o pagamento dos honorários arbitrados, após o trânsito "
                  "em julgado, nos termos do artigo 5º do Provimento GP-CR nº. 6/2005.",
                  "",
                  "Data vênia, em face da complexidade do laudo e das várias diligências "
                  "efetuadas e acima detalhadas, estima-se o trabalho no equivalente a R$ "
                  "3.000,00 (três mil reais)."}));
    // The estimate paragraph carries a page break.
    EXPECT_TRUE(paragraph("Data vênia").pageBreak);
}

// The closing chapter has no next heading, so chapter() reads it to the end of the document.
TEST_F(FullCase, ClosingPage) {
    // The sheet count in the closing sentence is the figure the PDF test compares with the PDF's
    // real page count.
    QStringList expected{"19 - ENCERRAMENTO", "",
                         "O presente laudo contém 3 folhas, impressas de um só lado, todas "
                         "rubricadas e esta última datada e assinada pelo perito."};
    // Nineteen blank paragraphs separate the closing sentence from the place-and-date line.
    for (int i = 0; i < 19; ++i)
        expected << "";
    expected << "Campinas, 5 de março de 2026";
    // Fifteen more blank paragraphs come before the signature line of 33 underscores.
    for (int i = 0; i < 15; ++i)
        expected << "";
    expected << QString(33, '_') << "Dr. João Pereira"
             << "CRM 54321";
    EXPECT_EQ(chapter("19 - ENCERRAMENTO"), expected);
    // The place-and-date line is right aligned.
    EXPECT_EQ(paragraph("Campinas, 5 de março de 2026").alignment, "right");
    // The CRM line closes the document, centred under the expert's name.
    EXPECT_EQ(g.doc.paragraphs.back().text, "CRM 54321");
    EXPECT_EQ(g.doc.paragraphs.back().alignment, "center");
    EXPECT_TRUE(paragraph("19 - ENCERRAMENTO").runs.at(0).bold);
}

// One progress report per step from 1 to 20, in order, with no repeats or steps back.
TEST_F(FullCase, ProgressOnlyRisesToTwenty) {
    EXPECT_EQ(g.progress.values, (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                   11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
}

// A ticked region writes its section in passes 2 to 4, after chapter 8's
// general part and before chapter 9; unticked regions write nothing.
TEST(ExaminationPasses, ATickedRegionIsWrittenBetweenChaptersEightAndNine) {
    // A ticked examination region adds its own section inside chapter 8 and nowhere after it.
    QTemporaryDir dir;
    CaseOnScreens c;
    fillFullCase(c, dir.path());
    // Looks up a registered examination module by name; the ASSERT below requires both the module
    // and its section writer to exist.
    const exams::Module* shoulders = exams::moduleNamed("OMBROS");
    ASSERT_TRUE(shoulders && shoulders->writeSection);
    // The module's check number selects which Check4(...) box is ticked on the main screen.
    c.main().setChecked(QStringLiteral("Check4(%1)").arg(shoulders->check), true);
    const Generated g = generate(c, dir.filePath("laudo.docx"));
    const QStringList special =
        between(g.doc, "8 - EXAME FÍSICO ESPECIAL", "9 - HISTÓRICO OCUPACIONAL E ATESTADOS");
    // The module's heading must appear between the chapter 8 and chapter 9 headings.
    EXPECT_TRUE(special.contains(shoulders->heading)) << special.join(" | ").toStdString();
    // With no end heading, this slice runs from chapter 9 to the end, so the heading must not
    // reappear anywhere later.
    EXPECT_FALSE(
        between(g.doc, "9 - HISTÓRICO OCUPACIONAL E ATESTADOS").contains(shoulders->heading));
    // The extra writing passes still end progress at 20, the same final value as without a ticked
    // region.
    EXPECT_EQ(g.progress.values.back(), 20);
}
