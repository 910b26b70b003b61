// The screens show the mended wordings of the program's texts, and none of
// the old ones; stored old list values are mended when read (see the stored
// case test of the report pipeline).
#include "app/program_texts.h"
#include "forms/text_mends.h"

#include <gtest/gtest.h>

namespace {

// Every caption, list item, default text and tip of the case screens.
QStringList screenTexts() {
    QStringList texts;
    for (const forms::Screen* screen : app::caseScreens())
        for (const forms::Control& c : screen->controls()) {
            texts << c.caption << c.initial << c.tooltip;
            texts += c.items;
        }
    return texts;
}

TEST(MendedTexts, TheScreensShowTheNewWordingsOnly) {
    const std::pair<const char*, const char*> mends[] = {
        {"ARCO DOLOSO", "ARCO DOLOROSO"},
        {"Manobra de Filkenstein", "Manobra de Finkelstein"},
        {"Não foi apresentada a CPTS", "Não foi apresentada a CTPS"},
        {"estão presevados", "estão preservados"},
        {"Tendão Quadriceptal", "Tendão Quadricipital"},
        {"dos Assintentes:", "dos Assistentes:"},
        {"Anâmnese ergonômica?", "Anamnese ergonômica?"},
        {"eupnêico", "eupneico"},
        {"não apresentou-se", "não se apresentou"},
        {"não mostrou-se", "não se mostrou"},
        {"Observa-se retrações", "Observam-se retrações"},
        {"Observa-se abaulamentos", "Observam-se abaulamentos"},
        {"em ambos as coxas", "em ambas as coxas"},
        {"em ambas os ombros", "em ambos os ombros"},
        {"Observou-se as seguintes limitações:", "Observaram-se as seguintes limitações:"},
        {"Não constatou-se a presença", "Não se constatou a presença"},
        {"Perda de confiança ou auto-estima", "Perda de confiança ou autoestima"},
        {"Manobra de Spurling: Realizado", "Manobra de Spurling: Realizada"},
        {"flexão dos punhos à 90º", "flexão dos punhos a 90°"},
        {"punho ''fechado''", "punho \"fechado\""},
        {"(''drop arm'')", "(\"drop arm\")"},
        {"bilaterais? E prejudicam", "bilaterais)? E prejudicam"},
        {"dor frente a presença", "dor frente à presença"},
        {"otorréias", "otorreias"},
        {"Se sente deprimido?", "Sente-se deprimido(a)?"},
        {"Relata que mãe", "Relata que a mãe"},
        {"sacro-ilíaca", "sacroilíaca"},
        {"ântero-superior", "anterossuperior"},
        {"clarabóias", "claraboias"},
        {"Incluir paradgima?", "Incluir paradigma?"},
        {"Ditato pelo encarregado", "Ditado pelo encarregado"},
    };
    const QString all = screenTexts().join('\n');
    for (const auto& [old, mended] : mends) {
        EXPECT_FALSE(all.contains(QString::fromUtf8(old))) << old;
        EXPECT_TRUE(all.contains(QString::fromUtf8(mended))) << mended;
    }
}

// Each old wording the table mends, once mended, is one of the program's
// texts (or a part of one): a mend that leads nowhere would never apply.
TEST(MendedTexts, EveryMendLeadsToATextOfTheProgram) {
    const QString all = screenTexts().join('\n');
    for (const auto& [from, to] : forms::textMends())
        EXPECT_TRUE(all.contains(to)) << to.toStdString();
}

TEST(MendedTexts, AnExportedOldListValueReadsAsTheNewOne) {
    EXPECT_EQ(app::mendedCaseText("Observa-se retrações"), "Observam-se retrações");
    EXPECT_EQ(app::mendedCaseText("taquipnêico"), "taquipneico");
    EXPECT_EQ(app::mendedCaseText("clarabóias"), "claraboias");
    EXPECT_EQ(app::mendedCaseText("Observa-se retrações leves"), "Observa-se retrações leves");
    EXPECT_EQ(app::mendedCaseText("cheds e telhas"), "cheds e telhas");
}

} // namespace
