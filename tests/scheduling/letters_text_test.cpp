// Every letter read back from its .docx for one full scheduling record:
// texts, blank lines, alignment, bold, underline, font and size.
#include "scheduling/letters_fixture.h"

using namespace letters_tests;
using testing_support::DocxDocument;
using testing_support::DocxParagraph;

namespace {

// The appointment text is spliced into the body paragraphs of letters 1, 3 and 4. If the full
// record's date, time or address changes, this one string must change with it.
const QString appointment = QStringLiteral(
    "05/03/2025 às 09:00 h, no endereço do meu consultório, sito à Rua das Acácias, 120, sala 4");
// The closing paragraph shared by the two rescheduling letters, 3 and 4. Like every body
// paragraph, it starts with the ten-space indent that the letter writes literally.
const QString onTime =
    QStringLiteral("          Solicita-se também que os notificados estejam presentes no endereço "
                   "indicado com 15 (quinze) minutos de antecedência da hora estipulada.");

// One letter's expected content plus five blank-line counts. expectedPage turns these into the
// full list of paragraphs, so each entry here describes a whole page.
struct Expected {
    int number;
    QString opening; // after ten blanks and the expert's name
    // Paragraphs after the opening one. expectedPage puts one justified blank line before each.
    // Letters 2 and 7 have none, so their page goes straight from the opening paragraph to the
    // closing blanks.
    QStringList body;
    // expectedPage adds these blank lines: a-1 justified after the text, r right-aligned before
    // "N.Termos", d-1 right-aligned after "A.Deferimento", c centred before the signature rule,
    // and e-1 centred before the date. For letter 1 (3,2,1,3,3) that gives 2+2 blanks before
    // "N.Termos", 0+3 before the rule and 2 before the date, matching AcceptanceLetterLineByLine.
    int a, r, d, c, e;
};

// The letters' own texts, with the record's values in place.
const std::vector<Expected> expectedLetters{
    {1,
     ", Médico, Perito Judicial, vem através da presente, comunicar a V. Excia, que se sente "
     "honrado com a confiança e aceita a designação como Perito deste Juízo, conforme o despacho "
     "de fls.",
     {"          Solicita-se que as partes sejam informadas que a perícia está marcada para " +
          appointment + ".",
      "          O Reclamante deverá ter em mãos o resultado dos Exames Complementares realizados, "
      "bem como todas CTPS.",
      "          Coloco-me à disposição dos Assistentes Técnicos para os contatos necessários para "
      "a efetivação da perícia.",
      "          Da mesma forma, venho mui respeitosamente solicitar que me sejam liberados os "
      "honorários prévios que foram previamente depositados referentes a este processo."},
     3,
     2,
     1,
     3,
     3},
    {2,
     ", Médico, Perito Judicial, vem através da presente, comunicar a V. Excia, que se sente "
     "honrado com a confiança, mas não pode aceitar a designação como Perito deste Juízo, conforme "
     "o despacho de fls. por motivos particulares.",
     {},
     7,
     0,
     3,
     4,
     5},
    {3,
     ", Médico, Perito Judicial, vem através da presente, comunicar a V. Excia, que esteve "
     "presente em data e hora marcada para realizar a perícia médica no(a) Reclamante, no endereço "
     "e no horário determinado, sendo que o(a) Autor(a) não compareceu ao exame pericial.",
     {"          Peço que as partes sejam informadas que a perícia fica remarcada para " +
          appointment + ".",
      onTime},
     3,
     0,
     3,
     4,
     5},
    {4,
     ", Médico, Perito Judicial, vem através da presente, comunicar a V. Excia, que por motivo de "
     "força maior, alheios à sua vontade, não poderá estar presente na data e no horário marcados "
     "para realizar a perícia médica no(a) Reclamante.",
     {"          Peço mui respeitosamente solicitar que as partes sejam informadas que a perícia "
      "fica remarcada para " +
          appointment + ".",
      onTime},
     4,
     2,
     3,
     3,
     4},
    {5,
     ", Médico, Perito Judicial, vem através da presente, comunicar à V. Excia, que se sente "
     "honrado com a confiança; porém a empresa Reclamada não efetuou o depósito dos honorários "
     "prévios até a data da carga deste processo mediante comprovante de depósito bancário.",
     {"          Desta forma aguardamos nova notificação após a devida comprovação do depósito dos "
      "honorários prévios para que possamos dar início aos nossos trabalhos, já que é impossível "
      "realizar uma Perícia Médica sem ter garantido os honorários prévios, pois são estes que "
      "garantem os gastos iniciais com traslados, pesquisas, análises e estudos, papel, tinta de "
      "impressão e horas trabalhadas."},
     4,
     0,
     3,
     5,
     5},
    {7,
     ", Médico, Perito Judicial, vem através da presente, solicitar mui respeitosamente à Vª. "
     "Excia, que sejam emitidas guias de retirada para a liberação dos honorários prévios já "
     "depositados previamente para este processo, já que a Perícia Médica já foi realizada e o "
     "Laudo Pericial entregue em 10/04/2025.",
     {},
     7,
     0,
     3,
     5,
     5},
    {9,
     ", Médico, Perito Judicial, vem através da presente, anexar aos autos a nossa manifestação "
     "quanto a impugnação do nosso Laudo Pericial por parte do advogado da Reclamada.",
     {"          Aproveitando o ensejo, solicito a V. Excia. o arbitramento dos honorários "
      "periciais definitivos em R$ 3.500,00 (três mil e quinhentos reais), devidamente corrigidos "
      "à época do pagamento, de acordo com a legislação vigente."},
     4,
     0,
     3,
     5,
     5},
    {10,
     ", Médico, Perito Judicial, vem através da presente, comunicar a V. Excia, que honrando o "
     "compromisso assumido, vem apresentar o Laudo Pericial referente ao processo supra.",
     {"          Diante da complexidade do trabalho realizado, vem respeitosamente à presença de "
      "V. Exa. requerer que sejam seus honorários arbitrados em R$ 3.500,00 (três mil e quinhentos "
      "reais), devidamente corrigidos à época do pagamento, de acordo com a legislação vigente.",
      "          Finalmente, na hipótese de vir a ser a Reclamante sucumbente no processo em "
      "epígrafe e, se este seja declarado pobre, portanto sem ter condições de arcar com os "
      "honorários pleiteados, requer seja expedida requisição à Presidência deste E. Tribunal, "
      "para o pagamento dos honorários arbitrados, após o trânsito em julgado, nos termos do "
      "artigo 5º do Provimento GP-CR nº. 6/2005."},
     2,
     2,
     3,
     3,
     4},
    {0,
     ", Médico, Perito Judicial, que já tendo realizado o EXAME CLÍNICO no(a) Requerente,  vem "
     "através da presente notificar às partes que fica agendada a vistoria do(s) Posto(s) de "
     "Trabalho do(a) Autor(a) para o dia 19/03/2025 às 14:30, no endereço da Reclamada sito à Av. "
     "dos Estados, 5000.",
     {"          Da mesma forma, venho solicitar que as partes juntamente com os seus respectivos "
      "patronos, estejam no local e no horário indicados com uma antecedência de 15 minutos.",
      "          Coloco-me à disposição dos Assistentes Técnicos para os contatos necessários para "
      "a efetivação da vistoria."},
     3,
     0,
     3,
     4,
     5},
};

// A paragraph as the page shows it: text and alignment.
struct Line {
    // The paragraph's plain text with run boundaries removed. Run formatting is checked separately
    // in the test body.
    QString text;
    // Alignment as the reader reports it, compared as a string such as "center", "left", "right"
    // or "both".
    QString alignment;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of Line at once.
    bool operator==(const Line&) const = default;
};
// Prints a Line as alignment then quoted text, e.g. center: "". This way a failing vector
// comparison shows blank lines and alignment mismatches readably.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << l.alignment.toStdString() << ": \"" << l.text.toStdString() << "\"";
}

// Reduces the read-back document to one Line per paragraph, in document order. Nothing is skipped,
// so empty paragraphs count as lines too.
std::vector<Line> lines(const DocxDocument& doc) {
    std::vector<Line> out;
    for (const DocxParagraph& p : doc.paragraphs)
        out.push_back({p.text, p.alignment});
    return out;
}

// The page a letter must give, built from the petition's parts as a reader
// would describe it: heading, references, text, closing, signature, date.
class Page {
public:
    // Appends one paragraph and returns the builder, so calls chain in page order.
    Page& line(const QString& text, const char* alignment) {
        lines_.push_back({text, QString::fromLatin1(alignment)});
        return *this;
    }
    // Appends count empty paragraphs. A count of zero or less adds nothing, which is how a field
    // value of 1 in x.a-1, x.d-1 or x.e-1 yields no blank line.
    Page& blanks(int count, const char* alignment) {
        for (int i = 0; i < count; ++i)
            line(QString(), alignment);
        return *this;
    }
    // Left public so expectedPage can return the built list directly.
    std::vector<Line> lines_;
};

// Builds the page every numbered letter must produce from the full record. Letter 0, the
// inspection notice, differs from the others only in its title and in the spacing of its Reclamada
// line.
std::vector<Line> expectedPage(const Expected& x) {
    Page p;
    // Both titles are followed by two centred blank lines, which keeps the opening paragraph at
    // index 7 for every letter.
    if (x.number == 0)
        p.line("NOTIFICAÇÃO DE VISTORIA", "center").blanks(2, "center");
    else
        p.line("EXMO. SR. DR. JUIZ DA 2ª VARA DO TRABALHO DE SANTO ANDRÉ", "center")
            .blanks(2, "center");
    // The references come from FullRecord's values and are the same for every letter. A single
    // left-aligned blank follows them.
    p.line("Ref. Processo:  1000123-45.2025.5.02.0432", "left")
        .line("Reclamante:    JOSÉ DA CONCEIÇÃO", "left")
        .line(x.number == 0 ? "Reclamada:     METALÚRGICA ÔMEGA LTDA   - TRANSPORTES BETA S/A     "
                            : "Reclamada:     METALÚRGICA ÔMEGA LTDA - TRANSPORTES BETA S/A",
              "left")
        .blanks(1, "left");
    // The opening paragraph is the ten-space indent, the expert's name in capitals, then the
    // letter's own sentence. The test body checks that this paragraph is split into runs at the
    // end of the name.
    p.line("          DRA. LÚCIA PRADO" + x.opening, "both");
    for (const QString& body : x.body)
        p.blanks(1, "both").line(body, "both");
    // Starts the closing. Adding the r right-aligned blanks from the next step gives the full gap
    // before "N.Termos"; for letter 2 (a=7, r=0) that is six justified blanks.
    p.blanks(x.a - 1, "both");
    p.blanks(x.r, "right").line("N.Termos", "right").line("A.Deferimento", "right");
    p.blanks(x.d - 1, "right");
    // Signature block: c centred blanks, the rule, the expert's name and CRM, then e-1 centred
    // blanks.
    p.blanks(x.c, "center")
        .line("_______________________________________", "center")
        .line("Dra. Lúcia Prado", "center")
        .line("CRM - 98.765", "center")
        .blanks(x.e - 1, "center");
    // The date line is always the last paragraph, right-aligned.
    p.line("Santo André, 7 de março de 2025", "right");
    return p.lines_;
}

// Runs ReadsAsThePetitionOnThePage once for each entry of expectedLetters.
class EveryLetter : public ::testing::TestWithParam<Expected> {};

} // namespace

// Writes the letter with the full record's values, reads the .docx back, and compares the whole
// page, then the formatting of every run.
TEST_P(EveryLetter, ReadsAsThePetitionOnThePage) {
    const Expected& x = GetParam();
    FullRecord record;
    const DocxDocument doc = writeAndRead(letter(x.number), record.values());
    EXPECT_EQ(lines(doc), expectedPage(x));

    // Verdana 12 throughout but the notice's title; bold up to the expert's
    // name; underlined only in the notice's title.
    const int opening = doc.find("          DRA. LÚCIA PRADO");
    // Paragraph 7 follows from the layout: title, two blanks, three reference lines and one blank
    // occupy indices 0 to 6. The assertion stops the test if this fails, because the bold rule
    // below depends on this index.
    ASSERT_EQ(opening, 7);
    for (int i = 0; i < int(doc.paragraphs.size()); ++i)
        for (const testing_support::DocxRun& run : doc.paragraphs[size_t(i)].runs) {
            // Only paragraph 0 of letter 0 counts as the notice's title. Every letter's heading
            // otherwise shares the plain formatting.
            const bool title = x.number == 0 && i == 0;
            EXPECT_EQ(run.font, "VERDANA") << i;
            EXPECT_EQ(run.size, title ? 20 : 12) << i;
            EXPECT_EQ(run.underline, title) << i;
            // Everything above the opening paragraph is bold. Inside it, only runs starting with
            // three spaces are bold, which is the run holding the indent and the name; the rest of
            // the sentence must not be bold.
            const bool boldPart = i < opening || (i == opening && run.text.startsWith("   "));
            EXPECT_EQ(run.bold, boldPart) << i << " " << run.text.toStdString();
        }
    const auto& runs = doc.paragraphs[size_t(opening)].runs;
    // The opening paragraph needs at least two runs, and the first must be exactly indent plus
    // name. This pins the bold boundary to the end of the name.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "          DRA. LÚCIA PRADO");
}

// Names each instance after its letter number, e.g. Letter10, so a failure points at the letter.
// This relies on each number appearing once in expectedLetters.
INSTANTIATE_TEST_SUITE_P(Letters, EveryLetter, ::testing::ValuesIn(expectedLetters),
                         [](const auto& info) {
                             return "Letter" + std::to_string(info.param.number);
                         });

// The acceptance letter line by line, as a check on the page layout above.
TEST(Letters, AcceptanceLetterLineByLine) {
    // Checks letter 1 as plain texts written out by hand, independently of the Page builder. A
    // mistake in expectedPage's blank-line arithmetic would therefore show up here.
    FullRecord record;
    const QStringList texts = writeAndRead(letter(1), record.values()).texts();
    // The runs of empty strings are the blank paragraphs: four before "N.Termos", three before the
    // rule, and two before the date.
    const QStringList expected{"EXMO. SR. DR. JUIZ DA 2ª VARA DO TRABALHO DE SANTO ANDRÉ",
                               "",
                               "",
                               "Ref. Processo:  1000123-45.2025.5.02.0432",
                               "Reclamante:    JOSÉ DA CONCEIÇÃO",
                               "Reclamada:     METALÚRGICA ÔMEGA LTDA - TRANSPORTES BETA S/A",
                               "",
                               "          DRA. LÚCIA PRADO" + expectedLetters[0].opening,
                               "",
                               expectedLetters[0].body[0],
                               "",
                               expectedLetters[0].body[1],
                               "",
                               expectedLetters[0].body[2],
                               "",
                               expectedLetters[0].body[3],
                               "",
                               "",
                               "",
                               "",
                               "N.Termos",
                               "A.Deferimento",
                               "",
                               "",
                               "",
                               "_______________________________________",
                               "Dra. Lúcia Prado",
                               "CRM - 98.765",
                               "",
                               "",
                               "Santo André, 7 de março de 2025"};
    EXPECT_EQ(texts, expected);
}

// The claimant's authorisation: its own title, paragraph, participant lines
// and the claimant's signature in place of the expert's petition.
TEST(Letters, AuthorisationLetter) {
    // Letter 8 has no entry in expectedLetters because its page has a different shape. It is
    // checked here in full.
    FullRecord record;
    const DocxDocument doc = writeAndRead(letter(8), record.values());
    // Compared with the petitions: two left blanks after the references, a centred AUTORIZAÇÃO
    // title, the claimant's RG and CPF from the record, three justified participant lines, and the
    // claimant's name under the rule with no CRM line.
    const std::vector<Line> expected{
        {"EXMO. SR. DR. JUIZ DA 2ª VARA DO TRABALHO DE SANTO ANDRÉ", "center"},
        {"", "center"},
        {"", "center"},
        {"Ref. Processo:  1000123-45.2025.5.02.0432", "left"},
        {"Reclamante:    JOSÉ DA CONCEIÇÃO", "left"},
        {"Reclamada:     METALÚRGICA ÔMEGA LTDA - TRANSPORTES BETA S/A", "left"},
        {"", "left"},
        {"", "left"},
        {"AUTORIZAÇÃO", "center"},
        {"", "center"},
        {"          Eu, JOSÉ DA CONCEIÇÃO, na condição de Reclamante no Processo de supra, com RG: "
         "12.345.678-9 e CPF: 123.456.789-00, AUTORIZO a participação do(s) Senhor(es) abaixo a "
         "acompanhar sem interrupções e/ou manifestações, a realização de meu exame médico "
         "pericial, que inclui anâmnese, exame físico e mental, que será realizado nesta data pelo "
         "perito do Juízo, Dra. Lúcia Prado, CRM - 98.765, assim como a divulgação nos autos desta "
         "reclamação trabalhista, das informações e fotos colhidas durante o exame médico pericial "
         "e resultados de exames complementares.",
         "both"},
        {"", "both"},
        {"", "both"},
        {"Nome, RG: ou Nº do respectivo conselho:", "both"},
        {"Nome, RG: ou Nº do respectivo conselho:", "both"},
        {"Nome, RG: ou Nº do respectivo conselho:", "both"},
        {"", "both"},
        {"", "both"},
        {"", "both"},
        {"N.Termos", "right"},
        {"A.Deferimento", "right"},
        {"", "right"},
        {"", "right"},
        {"", "center"},
        {"", "center"},
        {"", "center"},
        {"", "center"},
        {"_______________________________________", "center"},
        {"José da Conceição", "center"},
        {"", "center"},
        {"", "center"},
        {"Santo André, 7 de março de 2025", "right"}};
    EXPECT_EQ(lines(doc), expected);
    // Paragraph 8 is the title: heading, two blanks, three references and two blanks come before
    // it.
    const auto& title = doc.paragraphs[8].runs;
    // The title must be a single run, so its bold and underline apply to the whole word.
    ASSERT_EQ(title.size(), 1u);
    EXPECT_TRUE(title[0].bold);
    EXPECT_TRUE(title[0].underline);
    // From paragraph 10, the authorisation text, down to the date, nothing is bold or underlined.
    // Paragraphs 0 to 7 are not checked in this test.
    for (size_t i = 10; i < doc.paragraphs.size(); ++i)
        for (const auto& run : doc.paragraphs[i].runs) {
            EXPECT_FALSE(run.bold) << i;
            EXPECT_FALSE(run.underline) << i;
        }
}
