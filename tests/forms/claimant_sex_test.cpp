// The program's own sentences agree with the claimant's sex; without a sex
// they keep the wording that serves both.
#include "forms/claimant_sex.h"
#include "forms/text_mends.h"

#include <QStringList>

#include <gtest/gtest.h>

using forms::Sex;

namespace {

TEST(ClaimantSex, TheStoredColumnAndTheListChoiceGiveTheSex) {
    const std::pair<const char*, Sex> cases[] = {
        {"feminino", Sex::Female},        {"masculino", Sex::Male},
        {"femininocanhoto", Sex::Female}, {"masculinodestro", Sex::Male},
        {"destro", Sex::Unknown},         {"", Sex::Unknown},
    };
    for (const auto& [stored, sex] : cases)
        EXPECT_EQ(forms::sexOf(QString::fromUtf8(stored)), sex) << stored;
}

TEST(ClaimantSex, TheVariableWordsTakeTheClaimantsForm) {
    struct Case {
        const char* text;
        const char* female;
        const char* male;
    };
    const Case cases[] = {
        {"Declara o(a) Reclamante que foi admitido na empresa Reclamada em ",
         "Declara a Reclamante que foi admitida na empresa Reclamada em ",
         "Declara o Reclamante que foi admitido na empresa Reclamada em "},
        {", sendo demitido em ", ", sendo demitida em ", ", sendo demitido em "},
        {"O(A) Periciando(a) nos referiu que ", "A Pericianda nos referiu que ",
         "O Periciando nos referiu que "},
        {"Relata-nos o(a) Autor(a) que não realizava ginástica laboral.",
         "Relata-nos a Autora que não realizava ginástica laboral.",
         "Relata-nos o Autor que não realizava ginástica laboral."},
        {"13 - QUESITOS DO(A) AUTOR(A)", "13 - QUESITOS DA AUTORA", "13 - QUESITOS DO AUTOR"},
        {"Assistente(s) Técnico(s) do(a) Reclamante:", "Assistente(s) Técnico(s) da Reclamante:",
         "Assistente(s) Técnico(s) do Reclamante:"},
        {"Está afastado(a) junto à Previdência Social.", "Está afastada junto à Previdência Social.",
         "Está afastado junto à Previdência Social."},
        {"Brasileiro(a)", "Brasileira", "Brasileiro"},
        {"Casado(a)", "Casada", "Casado"},
        {"Viúvo(a)", "Viúva", "Viúvo"},
        {" anos, nascido em ", " anos, nascida em ", " anos, nascido em "},
        {"O paciente ao exame é do sexo ", "A paciente ao exame é do sexo ",
         "O paciente ao exame é do sexo "},
        {"orientado", "orientada", "orientado"},
        {"desorientado", "desorientada", "desorientado"},
        {" colaborativo nas respostas dadas.", " colaborativa nas respostas dadas.",
         " colaborativo nas respostas dadas."},
        {"          O Reclamante deverá ter em mãos o resultado dos Exames Complementares",
         "          A Reclamante deverá ter em mãos o resultado dos Exames Complementares",
         "          O Reclamante deverá ter em mãos o resultado dos Exames Complementares"},
        {"na hipótese de vir a ser a Reclamante sucumbente no processo em epígrafe e, se for "
         "declarado(a) pobre",
         "na hipótese de vir a ser a Reclamante sucumbente no processo em epígrafe e, se for "
         "declarada pobre",
         "na hipótese de vir a ser o Reclamante sucumbente no processo em epígrafe e, se for "
         "declarado pobre"},
        // Plurals in brackets and words without "(a)" stay.
        {"o(s) CID(s) encontrado(s) para a(s) patologia(s)",
         "o(s) CID(s) encontrado(s) para a(s) patologia(s)",
         "o(s) CID(s) encontrado(s) para a(s) patologia(s)"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(forms::agreeing(text, Sex::Female), QString::fromUtf8(c.female)) << c.text;
        EXPECT_EQ(forms::agreeing(text, Sex::Male), QString::fromUtf8(c.male)) << c.text;
        EXPECT_EQ(forms::agreeing(text, Sex::Unknown), text) << c.text;
    }
}

TEST(TextMends, AStoredTextIsMendedOnlyWhenItBecomesOneOfTheProgramsTexts) {
    const QStringList items{"Observam-se retrações", "Observam-se abaulamentos",
                            "não se apresentou"};
    const auto isItem = [&](const QString& t) { return items.contains(t); };
    const std::pair<const char*, const char*> cases[] = {
        {"Observa-se retrações", "Observam-se retrações"},
        {"não apresentou-se", "não se apresentou"},
        {"Observam-se retrações", "Observam-se retrações"}, // already mended
        // What the expert typed stays as typed, slips and all.
        {"Observa-se retrações discretas", "Observa-se retrações discretas"},
        {"Paciente não apresentou-se", "Paciente não apresentou-se"},
        {"", ""},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(forms::mendedStoredText(QString::fromUtf8(stored), isItem),
                  QString::fromUtf8(shown))
            << stored;
    // Every mend turns an old wording into a different new one.
    for (const auto& [from, to] : forms::textMends()) {
        EXPECT_NE(from, to);
        EXPECT_FALSE(from.isEmpty());
    }
}

} // namespace
