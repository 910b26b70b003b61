/*
 * Builds the general and special physical examination pages, plus the rule that reveals each body
 * region's EXAMINAR button. The general page is a long run of combos and text fields, each bound
 * to one column via stores. The exceptions are sex and laterality, which share the single column
 * sexo through a stored control with custom save and load. The special page adds one checkbox and
 * one hidden button per entry of regions, and examinationRules keeps each button's visibility in
 * line with its checkbox.
 */
#include "app/chapters/chapters.h"

#include "app/sex_laterality.h"

namespace app::chapters {

using namespace forms;

namespace {

// `sexo` holds the sex and the laterality run together.
Control sexAndLaterality() {
    // The saving function never returns std::nullopt, so it offers a value for sexo whatever the
    // combos hold.
    return stored("sexo")
        .saving([](const Form& f) -> std::optional<store::Value> {
            // Plain concatenation with no separator: "feminino" and "canhoto" give
            // "femininocanhoto". Loading relies on decodeSexLaterality to recover both parts.
            return store::Value(f.text("Combo19(0)") + f.text("Combo19(23)"));
        })
        .loading([](Form& f, const store::Value& v) {
            // Each decoded part is optional. A missing part leaves its combo as it was rather than
            // clearing it.
            const SexLaterality decoded = decodeSexLaterality(v.text());
            if (decoded.sex)
                f.setText("Combo19(0)", *decoded.sex);
            if (decoded.laterality)
                f.setText("Combo19(23)", *decoded.laterality);
        });
}

// Title field with a per-page length limit: 90 on the general page, 255 on the special page.
Control photoTitle(const QString& name, int max, const QString& column) {
    return text(name, "Título da foto:").max(max).stores(column);
}

} // namespace

Control generalExamination() {
    // Combo19(0) and Combo19(23) bind no column of their own; their values reach storage only
    // through sexAndLaterality. Controls with an empty caption ({}) and inRow sit on the preceding
    // control's row, as entrada2 follows entrada1.
    return page(
        "Frame12", "EXAME FÍSICO GERAL",
        {fixed("Combo19(0)", "Sexo:", {"masculino", "feminino"}).chars(11),
         editable("Combo19(23)", "Lateralidade:", {"destro", "canhoto"}).chars(11).inRow(),
         sexAndLaterality(),
         editable("Combo19(1)", "Cor da pele:", {"branca", "mulata", "negra", "parda"})
             .chars(11)
             .stores("pele"),
         editable("Combo19(2)", "Cor dos olhos:", {"azuis", "castanhos", "pretos", "verdes"})
             .chars(11)
             .inRow()
             .stores("olhos"),
         editable("Combo19(3)",
                  "Cor dos cabelos:", {"brancos", "castanhos", "louros", "pretos", "ruivos"})
             .chars(11)
             .inRow()
             .stores("cabelos"),
         text("campo(114)", "Estatura:").max(40).chars(8).unit("m").numbers().stores("estatura"),
         text("campo(115)", "Peso:").max(40).chars(8).unit("kg").inRow().numbers().stores("peso"),
         editable("Combo19(4)", "Deu entrada:",
                  {"caminhando por seus próprios meios", "carregado por acompanhantes", "na maca",
                   "utilizando cadeira de rodas"})
             .chars(30)
             .stores("entrada1"),
         editable("Combo19(5)", {},
                  {"e com o auxílio de andador", "e com o auxílio de bengala",
                   "e com o auxílio de muletas", "e sem o auxílio de aparelhos"})
             .chars(26)
             .inRow()
             .stores("entrada2"),
         editable("Combo19(6)", "Estado físico:", {"bom", "regular", "mau"})
             .chars(11)
             .stores("fisico"),
         editable("Combo19(7)", "Estado de nutrição:",
                  {"apresenta certo grau de obesidade", "bom estado de nutrição",
                   "regular estado de nutrição", "mau estado de nutrição",
                   "em estado de desnutrição"})
             .chars(30)
             .stores("nutricao"),
         fixed("Combo19(8)", "Aparenta idade física compatível com a idade cronológica?",
               {"aparenta", "não aparenta"})
             .chars(16)
             .stores("compativel"),
         editable("Combo19(9)", "Lucidez:", {"Está lúcido", "Apresenta certo grau de demência"})
             .chars(30)
             .stores("lucidez"),
         fixed("Combo19(10)", "Orientado(a) no tempo e espaço?", {"orientado", "desorientado"})
             .chars(16)
             .stores("orientado"),
         fixed("Combo19(11)", "O pensamento tem forma, curso e conteúdo normal?",
               {"tem", "não tem"})
             .chars(16)
             .stores("pensamento"),
         fixed("Combo19(12)", "A memória está preservada?", {"está", "não está"})
             .chars(16)
             .stores("memoria"),
         fixed("Combo19(13)", "Apresentou-se depressivo(a)?",
               {"apresentou-se", "não apresentou-se"})
             .chars(16)
             .stores("depressivo"),
         fixed("Combo19(14)", "Apresentou ansiedade?", {"apresentou", "não apresentou"})
             .chars(16)
             .stores("ansiedade"),
         fixed("Combo19(15)", "Colaborativo(a) nas respostas?", {"mostrou-se", "não mostrou-se"})
             .chars(16)
             .stores("colaborativo"),
         fixed("Combo19(16)",
               "Apresentou-se ao exame pericial:", {"normotenso", "hipertenso", "hipotenso"})
             .chars(11)
             .stores("apresentou1"),
         fixed("Combo19(17)", {}, {"normocárdico", "taquicárdico", "bradicárdico"})
             .chars(11)
             .inRow()
             .stores("apresentou2"),
         fixed("Combo19(18)", {}, {"eupnêico", "dispnéico", "taquipnêico"})
             .chars(11)
             .inRow()
             .stores("apresentou3"),
         fixed("Combo19(19)", "Com mucosas:", {"descoradas", "coradas"})
             .chars(11)
             .stores("mucosas1"),
         fixed("Combo19(20)", {}, {"hidratadas", "desidratadas"})
             .chars(11)
             .inRow()
             .stores("mucosas2"),
         fixed("Combo19(21)", {}, {"acianóticas", "cianóticas"})
             .chars(11)
             .inRow()
             .stores("mucosas3"),
         fixed("Combo19(22)", {}, {"anictéricas", "ictéricas"})
             .chars(11)
             .inRow()
             .stores("mucosas4"),
         memo("campo(26)", "Mais comentários (opcional):").height(3).stores("comentarios"),
         label("lblFotos12", "Fotos (opcional):"),
         photoTitle("campo(29)", 90, "foto1"),
         photoPath("campo(27)", "Command8").stores("local1"),
         photoTitle("campo(28)", 90, "foto2"),
         photoPath("campo(30)", "Command9").stores("local2"),
         memo("campo(31)").height(3).stores("maiscomentarios")});
}

// Checkbox columns are numbered by position in regions: the first region stores to ch1, the second
// to ch2, and so on. Reordering regions therefore remaps saved data.
Control specialExamination() {
    std::vector<Control> regionRows;
    int column = 1;
    for (const Region& r : regions) {
        regionRows.push_back(
            check(r.check, r.caption).chars(18).stores(QStringLiteral("ch%1").arg(column++)));
        // Hidden at first; examinationRules shows it once its checkbox is ticked.
        regionRows.push_back(button(r.button, "EXAMINAR").inRow().hidden());
    }
    // The inspection sentence is laid out as Combo25, a fixed label and Combo26 on one row, and
    // each combo stores its own column.
    return page(
        "Frame44", "EXAME FÍSICO ESPECIAL",
        {memo("campo(111)", "Observações:").height(3).stores("observa8"),
         label("lblInspecao", "INSPEÇÃO GERAL:"),
         fixed("Combo25", "Observa-se", {"proporcionalidade", "desproporcionalidade"})
             .chars(20)
             .stores("proporcionalidade1"),
         label("lblTroncoMembros", "entre tronco e membros tanto superiores quanto inferiores, com")
             .inRow(),
         fixed("Combo26", {}, {"perfil muscular eutrófico", "hipotrofias musculares"})
             .chars(22)
             .inRow()
             .stores("proporcionalidade2"),
         memo("campo(112)", "Observações:").height(3).stores("observa82"),
         photoTitle("campo(107)", 255, "foto81"),
         photoPath("campo(109)", "Command6").stores("local81"),
         photoTitle("campo(108)", 255, "foto82"),
         photoPath("campo(110)", "Command4").stores("local82"),
         frame("Frame44.regioes", "Parte anatômica lesada:", std::move(regionRows))});
}

// A single handler is registered for all region checkboxes at once.
void examinationRules(Form& form) {
    QStringList checks;
    for (const Region& r : regions)
        checks << r.check;
    // Any checkbox change recomputes the button of every region, not just the one changed, so
    // after each change the buttons match the current checks.
    form.on(checks, [](Form& f) {
        for (const Region& r : regions)
            f.setVisible(r.button, f.checked(r.check));
    });
}

} // namespace app::chapters
