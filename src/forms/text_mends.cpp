/*
 * Holds the one list of phrase corrections and applies them to stored text for display.
 * mendedStoredText runs every pair, in list order, over a copy. It keeps the result only when the
 * caller's isFixedText recognises it as one of the program's texts, and otherwise returns the
 * stored text as it was.
 */
#include "forms/text_mends.h"

namespace forms {

const std::vector<std::pair<QString, QString>>& textMends() {
    // Built once, on the first call. Because the pairs run in this order, each pair sees the text
    // as the pairs before it left it.
    static const std::vector<std::pair<QString, QString>> mends{
        {"Observa-se retrações", "Observam-se retrações"},
        {"Observa-se abaulamentos", "Observam-se abaulamentos"},
        {"Observou-se as seguintes", "Observaram-se as seguintes"},
        {"não apresentou-se", "não se apresentou"},
        {"não mostrou-se", "não se mostrou"},
        {"Não constatou-se", "Não se constatou"},
        {"eupnêico", "eupneico"},
        {"dispnéico", "dispneico"},
        {"taquipnêico", "taquipneico"},
        {"estão presevados", "estão preservados"},
        {"em ambas os ombros", "em ambos os ombros"},
        {"em ambos as coxas", "em ambas as coxas"},
        {"auto-estima", "autoestima"},
        {"Manobra de Filkenstein", "Manobra de Finkelstein"},
        {"Manobra de Spurling: Realizado", "Manobra de Spurling: Realizada"},
        {"flexão dos punhos à 90º", "flexão dos punhos a 90°"},
        {"em 20º de flexão", "em 20° de flexão"},
        {"fletido a 90º", "fletido a 90°"},
        {"fletido a 45º", "fletido a 45°"},
        {"fletidos a 90º", "fletidos a 90°"},
        {"punho ''fechado''", "punho \"fechado\""},
        {"(''drop arm'')", "(\"drop arm\")"},
        {"póstero-superiores", "posterossuperiores"},
        {"ântero-superior", "anterossuperior"},
        {"sacro-ilíaca", "sacroilíaca"},
        {"American Spine Injury Association", "American Spinal Injury Association"},
        {"testados por grupos , conforme", "testados por grupos, conforme"},
        {"encurtamento , invadido", "encurtamento, invadido"},
        {"T12(área", "T12 (área"},
        {"L1(terço", "L1 (terço"},
        {"L2(terço", "L2 (terço"},
        {"coxa),L3(terço", "coxa), L3 (terço"},
        {"do membro.Na face", "do membro. Na face"},
        {"Tendão Quadriceptal", "Tendão Quadricipital"},
        {"Não foi apresentada a CPTS", "Não foi apresentada a CTPS"},
        {"clarabóias", "claraboias"},
        {"cheds", "sheds"},
    };
    return mends;
}

QString mendedStoredText(const QString& stored,
                         const std::function<bool(const QString&)>& isFixedText) {
    QString mended = stored;
    // Every occurrence is replaced, case-sensitively, and the effects add up: a text holding both
    // "dispnéico" and "taquipnêico" gets both mends.
    for (const auto& [from, to] : textMends())
        mended.replace(from, to);
    // Unchanged text skips isFixedText. A mended text the program does not know gives back the
    // original, so free typing that happens to hold an old phrase is left alone.
    if (mended == stored || !isFixedText(mended))
        return stored;
    return mended;
}

} // namespace forms
