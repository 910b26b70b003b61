/*
 * Builds a fully filled case for the pipeline tests and gives helpers to generate its report and
 * inspect the result. CaseOnScreens holds the principal and scheduling Forms plus an ExamForms,
 * and serves them through the report::CaseForms overrides. fillFullCase fills both forms through
 * set, so every entry goes through the same path a user's edit would. It also writes small
 * pictures and a .docx into the given folder and stores their paths in fields. generate runs
 * report::generateReportFile with sources fixed to reportDay, then reads the file back; between
 * and lines cut the read paragraphs into pieces tests can compare.
 */
#include "pipeline_fixture.h"

#include "document/docx_writer.h"
#include "scheduling/scheduling_screen.h"

#include <QDir>

namespace pipeline_tests {

using namespace forms;

// exams_ gets a callback that reads "campo(1)" from principal_ each time it is called, so it
// always sees the current value rather than one copied at construction. principal_ is declared
// before exams_, so it is already built when the lambda captures this.
CaseOnScreens::CaseOnScreens()
    : principal_(app::principalScreen())
    , scheduling_(scheduling::schedulingScreen())
    , exams_(nullptr, [this] { return principal_.text("campo(1)"); }) {}

// Chooses how to apply the value from the control's kind. An Option is simply chosen and its value
// is ignored, which is why option entries in the tables carry "". A Check is checked only for
// exactly "1"; any other value unchecks it. Every other kind takes the value as text.
void set(Form& f, const QString& name, const QString& value) {
    const Control& c = f.screen().at(name);
    if (c.kind == Kind::Option)
        f.choose(name);
    else if (c.kind == Kind::Check)
        f.setChecked(name, value == "1");
    else
        f.setText(name, value);
}

// Makes a 48x32 image filled with one colour and saves it as JPEG at folder/name. The returned
// path is what fillFullCase stores in the picture fields. Each call there passes a different
// colour.
QString writePicture(const QString& folder, const QString& name, Qt::GlobalColor color) {
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(color);
    const QString path = QDir(folder).filePath(name);
    image.save(path, "JPG");
    return path;
}

// The table is applied top to bottom, each entry through set. Any rule an option or check triggers
// therefore runs before the entries listed after it. Picture fields are set only after the table,
// once their files have been written into folder.
void fillFullCase(CaseOnScreens& c, const QString& folder) {
    Form& m = c.main();
    const std::pair<const char*, const char*> fields[] = {
        {"campo(1)", "Maria da Silva"},
        {"Option6", ""},
        {"campo(0)", "Doença ocupacional equiparada"},
        {"Combo2(0)", "Brasileiro(a)"},
        {"Combo2(1)", "Casado(a)"},
        {"Combo2(3)", "Campinas - SP"},
        {"campo(2)", "05/03/1980"},
        {"campo(3)", "12.345.678-9"},
        {"campo(4)", "123.456.789-00"},
        {"campo(5)", "98765"},
        {"campo(6)", "001-SP"},
        {"campo(7)", "Rua das Flores, 10"},
        {"campo(8)", "Dr. João Pereira"},
        {"campo(9)", "54321"},
        {"campo(101)", "Dra. Ana (assistente da autora)"},
        {"campo(102)", "Dr. Carlos (assistente da ré)"},
        {"campo(103)", "Dr. Paulo (advogado da autora)"},
        {"campo(104)", "Dra. Lúcia (advogada da ré)"},
        {"campo(105)", "Intérprete"},
        {"campo(113)", "Metalúrgica Alfa, operadora, 02/01/2010 a 30/06/2020."},
        {"Check2", "1"},
        {"campo(11)", "Recebeu auxílio-doença em 2019."},
        {"campo(12)", "02/01/2010"},
        {"campo(116)", "operadora de prensa"},
        {"Combo3(0)", "30/06/2020"},
        {"Option13", ""},
        {"op1", "Trabalhava das 07:00 h às 16:00 h."},
        {"Combo5", "Sim"},
        {"Combo3(1)", "Não"},
        {"Combo3(2)", "Sim"},
        {"Combo3(3)", "Não"},
        {"Combo3(4)", "Sim"},
        {"Combo3(5)", "Não"},
        {"Combo10", "Não"},
        {"Option18", ""},
        {"Combo11", "Sim"},
        {"campo(14)", "10"},
        {"campo(15)", "2"},
        {"Combo12", "M e T"},
        {"campo(16)", "Ortopedista em 2019."},
        {"campo(17)", "Ressonância do ombro."},
        {"campo(32)", "Fisioterapia."},
        {"campo(18)", "Afastada por 60 dias."},
        {"Combo13", "Não"},
        {"Combo14", "Sim"},
        {"Combo15", "Recebe atualmente o benefício auxílio-doença: B-31"},
        {"Combo16", "Não"},
        {"Combo17", "Sim"},
        {"campo(23)", "Usa analgésicos."},
        {"campo(24)", "Sem outras considerações."},
        {"campo(25)", "Nega cirurgias."},
        {"Combo19(0)", "feminino"},
        {"Combo19(23)", "destro"},
        {"Combo19(1)", "parda"},
        {"Combo19(2)", "castanhos"},
        {"Combo19(3)", "pretos"},
        {"campo(114)", "1,62"},
        {"campo(115)", "64"},
        {"Combo19(4)", "caminhando por seus próprios meios"},
        {"Combo19(5)", "e sem o auxílio de aparelhos"},
        {"Combo19(6)", "bom"},
        {"Combo19(7)", "bom estado de nutrição"},
        {"Combo19(8)", "aparenta"},
        {"Combo19(9)", "Está lúcido"},
        {"Combo19(10)", "orientado"},
        {"Combo19(11)", "tem"},
        {"Combo19(12)", "está"},
        {"Combo19(13)", "não apresentou-se"},
        {"Combo19(14)", "não apresentou"},
        {"Combo19(15)", "mostrou-se"},
        {"Combo19(16)", "normotenso"},
        {"Combo19(17)", "normocárdico"},
        {"Combo19(18)", "eupnêico"},
        {"Combo19(19)", "coradas"},
        {"Combo19(20)", "hidratadas"},
        {"Combo19(21)", "acianóticas"},
        {"Combo19(22)", "anictéricas"},
        {"campo(26)", "Sem comentários."},
        {"campo(29)", "Foto geral 1"},
        {"campo(28)", "Foto geral 2"},
        {"campo(31)", "Mais comentários."},
        {"campo(111)", "Observação especial."},
        {"Combo25", "proporcionalidade"},
        {"Combo26", "perfil muscular eutrófico"},
        {"campo(112)", "Segunda observação."},
        {"campo(107)", "Foto especial 1"},
        {"campo(108)", "Foto especial 2"},
        {"campo(47)", "Data: 10/01/2010"},
        {"Combo44", "Digitar"},
        {"campo(48)", "Prontuários completos."},
        {"Combo45", "Não foram solicitados"},
        {"Combo46", "operadora"},
        {"Combo47", "Ergonômico"},
        {"campo(50)", "prensa"},
        {"campo(51)", "repetitividade"},
        {"Combo48", "luvas"},
        {"campo(52)", "Ergonomia."},
        {"Combo49", "Foram fornecidos"},
        {"campo(53)", "Data: 2019"},
        {"Combo52", "operadora"},
        {"Combo51", "Ergonômico"},
        {"campo(55)", "audiometria"},
        {"campo(54)", "Nome: Dr. X"},
        {"Combo50", "Não foram juntados aos autos"},
        {"Combo53", "Foram fornecidos"},
        {"campo(57)", "RM de 2019."},
        {"Combo54", "Não foram solicitados"},
        {"Combo55", "Não foram solicitados"},
        {"Combo56", "Não foram solicitados"},
        {"Combo57", "Não foram emitidas"},
        {"Combo58", "Foram realizados"},
        {"campo(62)", "- Cirurgia: artroscopia."},
        {"Combo59(0)", "Houve a vistoria do local de trabalho do(a) reclamante"},
        {"campo(117)", "Sr. Técnico de segurança."},
        {"Combo59(1)", "a fabricação de peças"},
        {"Option62", ""},
        {"Combo59(2)", "industrial"},
        {"Combo59(3)", "grande"},
        {"campo(63)", "2000"},
        {"campo(64)", "8"},
        {"Combo59(4)", "metálica"},
        {"Combo59(5)", "telhas de zinco"},
        {"Combo59(6)", "concreto industrial"},
        {"Combo59(7)", "mista"},
        {"Combo59(8)", "janelas"},
        {"Combo59(9)", "lâmpadas fluorescente"},
        {"Combo59(10)", "Natural"},
        {"campo(67)", "Observação da vistoria."},
        {"campo(39)", "Posto 1"},
        {"campo(68)", "Mais observações da vistoria."},
        {"Combo59(11)", "luvas"},
        {"Combo59(12)", "exaustores"},
        {"Option70", ""},
        {"campo(79)", "Nome: José"},
        {"campo(75)", "Paradigma 1"},
        {"Option72", ""},
        {"campo(82)", "Estudo do posto."},
        {"campo(86)", "Ergonomia 1"},
        {"campo(96)", "Segundo Resolução 1488/98 do Conselho Federal de Medicina, há nexo."},
        {"Option74", ""},
        {"campo(97)", "- Aplicação do NTEP."},
        {"Combo24", "2930-1"},
        {"campo(98)", "Fabricação de peças"},
        {"campo(99)", "3%"},
        {"campo(100)", "M75"},
        {"Combo18", "EXISTE O NEXO PRESUMIDO"},
        {"Combo20", "HÁ NEXO CAUSAL entre a(s) patologia(s) e/ou acidente de trabalho referido "
                    "pelo Autor(a) na exordial"},
        {"Option77", ""},
        {"Combo21", "NÃO HÁ DANO ESTÉTICO"},
        {"Combo22", "NÃO HÁ DANO PSÍQUICO"},
        {"Combo23", "HÁ DANO MORAL"},
        {"campo(106)", "Observações finais."},
        {"Option42", ""},
        {"campo(33)", "1) A autora está doente?"},
        {"Option44", ""},
        {"Option46", ""},
        {"campo(35)", "1) Há nexo?"},
        {"campo(36)", "Livro de ortopedia."},
        {"Option48", ""},
        {"Combo41", "em consultório"},
        {"Combo42", "Sim"},
        {"Combo43", "Sim"},
        {"campo(38)", "12"},
    };
    // The literals hold accented characters as UTF-8 bytes, so each value is converted with
    // fromUtf8 rather than taken as Latin-1.
    for (const auto& [name, value] : fields)
        set(m, name, QString::fromUtf8(value));
    set(m, "campo(27)", writePicture(folder, "geral1.jpg", Qt::red));
    set(m, "campo(30)", writePicture(folder, "geral2.jpg", Qt::green));
    set(m, "campo(109)", writePicture(folder, "especial1.jpg", Qt::blue));
    set(m, "campo(110)", writePicture(folder, "especial2.jpg", Qt::yellow));
    set(m, "campo(65)", writePicture(folder, "posto1.jpg", Qt::cyan));
    set(m, "campo(77)", writePicture(folder, "paradigma1.jpg", Qt::magenta));
    set(m, "campo(84)", writePicture(folder, "ergonomia1.jpg", Qt::darkRed));

    // The scheduling form is filled the same way, through its own Form, with its own field names.
    Form& a = c.agenda();
    const std::pair<const char*, const char*> agenda[] = {
        {"Text1(0)", "0001234-56.2024.5.15.0001"},
        {"Combo3", "1ª Vara do Trabalho de Campinas"},
        {"Combo4", "Campinas"},
        {"Combo8", "Metalúrgica Alfa Ltda."},
        {"Combo9", "Beta Serviços S.A."},
        {"Combo11", "Gama Comércio"},
        {"Text155", "11/03/2024"},
        {"Text1(28)", "14:30"},
        {"Text1(30)", "3.000,00"},
        {"Text1(24)", "três mil reais"},
    };
    for (const auto& [name, value] : agenda)
        set(a, name, QString::fromUtf8(value));
    // A document of the scientific basis, copied into chapter 11.
    document::DocxWriter basis{QString()};
    basis.typeText("Noções de anatomia do ombro.");
    // The written basis document goes beside the pictures in folder, and its path becomes the
    // value of "campo(41)".
    const QString basisPath = QDir(folder).filePath("anatomia.docx");
    basis.saveAs(basisPath);
    set(m, "campo(41)", basisPath);

    // freeText looks names up with QMap::value, so any name not set here reads as an empty
    // QString.
    c.freeTexts["ATIVIDADES"] = "O Periciando relata que exercia as seguintes atividades:\nprensa.";
    c.freeTexts["REFERIU"] = "Dor no ombro direito.";
}

// The empty office-program argument keeps generation to the .docx writer. The EXPECTs are
// non-fatal, so a failed save or read still returns g and the caller's own checks run and report
// too. progress collects every start, value and finish the generation made. problems() must be an
// empty list, and a failure prints what was found.
Generated generate(report::CaseForms& c, const QString& path) {
    Generated g;
    report::ReportSources sources{c, {}, QString(), QString(), reportDay};
    g.result = report::generateReportFile(path, sources, g.progress);
    EXPECT_TRUE(g.result.saved.ok()) << g.result.saved.message().toStdString();
    g.doc = testing_support::readDocx(path);
    EXPECT_TRUE(g.doc.ok) << g.doc.error.toStdString();
    EXPECT_EQ(g.doc.problems(), QStringList());
    return g;
}

// Matches whole paragraph texts exactly and uses the first occurrence of first. next is searched
// only after it. With texts ["A","B","C","B"], first "B" and next "B", from is 1, to is 3 and the
// result is ["B","C"]. With next empty, to is 4 and the result is ["B","C","B"]. A missing marker
// yields a one-item list naming it, so a comparison fails and shows which paragraph was absent.
QStringList between(const testing_support::DocxDocument& doc, const QString& first,
                    const QString& next) {
    const QStringList texts = doc.texts();
    const qsizetype from = texts.indexOf(first);
    if (from < 0)
        return {"<no paragraph " + first + ">"};
    const qsizetype to = next.isEmpty() ? texts.size() : texts.indexOf(next, from + 1);
    if (to < 0)
        return {"<no paragraph " + next + ">"};
    return texts.mid(from, to - from);
}

// CRLF pairs become LF before splitting; a lone CR is left in place. A trailing line feed gives a
// final empty entry: "a\r\nb\n" becomes ["a","b",""].
QStringList lines(const QString& text) {
    QString t = text;
    t.replace("\r\n", "\n");
    return t.split('\n');
}

} // namespace pipeline_tests
