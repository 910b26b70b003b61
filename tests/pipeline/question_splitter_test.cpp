// The petition splitter on petitions as courts receive them.
#include "report/question_splitter.h"

#include <gtest/gtest.h>

using report::SplitQuestion;
using report::splitQuestions;

namespace {

using Items = std::vector<SplitQuestion>;

// Prints each item as "[rotulo] pergunta" on its own line, so a failed comparison shows what the
// splitter returned. No items give an empty string.
std::string shown(const Items& items) {
    std::string s;
    for (const auto& i : items)
        s += "[" + i.rotulo.toStdString() + "] " + i.pergunta.toStdString() + "\n";
    return s;
}

} // namespace

// Each case pairs a label and a petition text with the exact list of items expected, compared with
// SplitQuestion's equality. The expectations fix several rules. Text before the first marker and
// after the last question is dropped. "01" keeps its zero, while ordinal signs are removed, so
// "3º)" gives "3". Lettered items become "2.a" and "2.b" under a preceding number, but stay bare
// when no number comes before them. Wrapped lines are joined with single spaces, and a hyphen at a
// line end joins the word halves. One blank line inside a question stays as a single "\n".
// Signature stamps, links, page numbers and form feeds are removed between halves of a question.
// In the "numbers inside sentences" case, the first "3)" line continues question 2 and only the
// later one opens item 3. Text with no marker, and empty text, give no items.
TEST(QuestionSplitter, RealLookingPetitions) {
    const struct {
        const char* label;
        const char* text;
        Items expected;
    } cases[] = {
        {"parentheses, preamble and closing",
         "EXCELENTÍSSIMO SENHOR DOUTOR JUIZ DO TRABALHO DA 2ª VARA DO TRABALHO DE SÃO PAULO\n"
         "\n"
         "Processo nº 1000123-45.2024.5.02.0002\n"
         "\n"
         "EMPRESA X LTDA., por seus advogados, vem, respeitosamente, apresentar os seguintes "
         "quesitos:\n"
         "\n"
         "1) Queira o Sr. Perito informar se o autor é portador de doença.\n"
         "2) Em caso positivo, qual?\n"
         "\n"
         "Termos em que,\n"
         "pede deferimento.\n"
         "São Paulo, 10 de março de 2024.\n"
         "Fulano de Tal\n"
         "OAB/SP 123.456\n",
         {{"1", "Queira o Sr. Perito informar se o autor é portador de doença."},
          {"2", "Em caso positivo, qual?"}}},
        {"dots, zeros and ordinals",
         "Quesitos da reclamada:\n01. Há doença?\n02. Há nexo?\n3º) Há incapacidade?\n4ª) E dano?\n",
         {{"01", "Há doença?"}, {"02", "Há nexo?"}, {"3", "Há incapacidade?"}, {"4", "E dano?"}}},
        {"dashes",
         "1 - A doença é ocupacional?\n2 – Qual o CID?\n3 — Há redução?\n",
         {{"1", "A doença é ocupacional?"}, {"2", "Qual o CID?"}, {"3", "Há redução?"}}},
        {"the word Quesito",
         "Quesito 1: O autor trabalhava em pé?\nQuesito nº 2 – Por quanto tempo?\nQUESITO 3 - "
         "Usava EPI?\n",
         {{"1", "O autor trabalhava em pé?"},
          {"2", "Por quanto tempo?"},
          {"3", "Usava EPI?"}}},
        {"roman numerals",
         "QUESITOS DO JUÍZO\nI - Qual a doença?\nII) Há nexo?\nIII. Há incapacidade?\nIV - "
         "Parcial ou total?\n",
         {{"I", "Qual a doença?"},
          {"II", "Há nexo?"},
          {"III", "Há incapacidade?"},
          {"IV", "Parcial ou total?"}}},
        {"letters as sub-items",
         "1) Há doença?\n2) Quanto à incapacidade:\na) é total?\nb) é permanente?\n3) Há "
         "nexo?\n",
         {{"1", "Há doença?"},
          {"2", "Quanto à incapacidade:"},
          {"2.a", "é total?"},
          {"2.b", "é permanente?"},
          {"3", "Há nexo?"}}},
        {"letters alone",
         "Quesitos:\na) Há doença?\nb) Qual?\n",
         {{"a", "Há doença?"}, {"b", "Qual?"}}},
        {"wrapped lines and hyphenation from a PDF",
         "    1) Queira o Sr. Perito informar se o reclamante apresenta      \n"
         "    inca-\n"
         "    pacidade para o trabalho   e em que grau.\n"
         "    2) Informe o Perito se houve\n"
         "    afastamento pelo INSS.\n",
         {{"1", "Queira o Sr. Perito informar se o reclamante apresenta incapacidade para o "
                "trabalho e em que grau."},
          {"2", "Informe o Perito se houve afastamento pelo INSS."}}},
        {"a blank line inside a question",
         "1) Considerando o laudo do INSS juntado às fls. 30,\n\nqueira o Perito dizer se "
         "concorda.\n2) Outra?\n",
         {{"1", "Considerando o laudo do INSS juntado às fls. 30,\nqueira o Perito dizer se "
                "concorda."},
          {"2", "Outra?"}}},
        {"page stamps between two halves of a question",
         "1) Queira o Sr. Perito informar se a doença do autor guarda relação\n"
         "\n"
         "Assinado eletronicamente por: FULANO DE TAL - 10/03/2024 10:11:12\n"
         "https://pje.trt2.jus.br/pjekz/validacao/24031010111234500000012345678?instancia=1\n"
         "Número do documento: 24031010111234500000012345678\n"
         "Num. 1234567 - Pág. 2\n"
         "\f"
         "Fls.: 12\n"
         "\n"
         "com as atividades exercidas na reclamada.\n"
         "Documento assinado eletronicamente por Fulano\n"
         "3\n"
         "2) Há incapacidade?\n",
         {{"1", "Queira o Sr. Perito informar se a doença do autor guarda relação com as "
                "atividades exercidas na reclamada."},
          {"2", "Há incapacidade?"}}},
        {"numbers inside sentences",
         "1) O posto de trabalho atende ao art. 2. da NR 17?\n"
         "2) O autor é portador de CID 10 M54.5 e há quanto tempo, considerando que se afastou "
         "há\n"
         "3) meses do trabalho?\n"
         "3) Conforme o item\n"
         "2. da norma, há risco?\n",
         {{"1", "O posto de trabalho atende ao art. 2. da NR 17?"},
          {"2", "O autor é portador de CID 10 M54.5 e há quanto tempo, considerando que se "
                "afastou há 3) meses do trabalho?"},
          {"3", "Conforme o item 2. da norma, há risco?"}}},
        {"Windows line ends",
         "1) Primeira?\r\n2) Segunda?\r\n",
         {{"1", "Primeira?"}, {"2", "Segunda?"}}},
        {"a marker alone on its line",
         "1)\nQual a doença?\n2.\nHá nexo?\n",
         {{"1", "Qual a doença?"}, {"2", "Há nexo?"}}},
        {"no numbered item", "Requer a produção de prova pericial médica.\nNestes termos.\n", {}},
        {"empty", "", {}},
    };
    // SCOPED_TRACE tags any failure with the case label. EXPECT_EQ is non-fatal, so every case
    // runs even after one fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Items got = splitQuestions(QString::fromUtf8(c.text));
        EXPECT_EQ(got, c.expected) << shown(got);
    }
}
