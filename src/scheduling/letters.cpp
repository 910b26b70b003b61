/*
 * Holds the fixed table of standard letters, built once, and turns one of them into a document.
 * letterValues gathers named values from the scheduling form, and letterRefusal checks them
 * against the letter's required names and its defendants. writeLetter fills each text's brace
 * placeholders through filled and types the heading, body, closing, signature and date line
 * through a DocumentWriter. Formatting set on the writer stays in effect until changed, so the
 * order of calls decides what is bold, aligned or underlined. The LetterSpacing counts set how
 * many paragraph ends separate the fixed blocks.
 */
#include "scheduling/letters.h"

#include "scheduling/scheduling_screen.h"
#include "store/expert_profile.h"
#include "store/value.h"

#include <QRegularExpression>

namespace scheduling {

namespace {

using document::Alignment;

// The lists of fields a warning names, after its first line.
const QString examFieldsList = QStringLiteral(
    "''Nome e cidade da vara do trabalho'', ''Número do processo'', ''Nome do(a) reclamante'', "
    "''Nome da reclamada'', ''Nome  e CRM do Perito'' e ''Data, horário e endereço da perícia''.");
// Used by the warnings of the court letters whose required list is courtRequired alone.
const QString courtFieldsList =
    QStringLiteral("''Nome e cidade da vara do trabalho'', ''Número do processo'', ''Nome do(a) "
                   "reclamante'', ''Nome da reclamada'' e ''Nome  e CRM do Perito''.");
const QString authorisationFieldsList =
    QStringLiteral("''Nome e cidade da vara do trabalho'', ''Número do processo'', ''Nome do(a) "
                   "reclamante'', ''Nome da reclamada'' e ''Nome e CRM do Perito''.");
// Used by the two fee letters, whose required list adds the fee amount and its words.
const QString feesFieldsList = QStringLiteral(
    "''Nome e cidade da vara do trabalho'', ''Número do processo'', ''Nome do(a) reclamante'', "
    "''Nome da reclamada'', ''Valor numérico e por extenso dos honorários definitivos'' e ''Nome  "
    "e CRM do Perito''.");
// The inspection notice's own list; it has no court, and neither does that letter's required list.
const QString inspectionFieldsList = QStringLiteral(
    "''Cidade da vara do trabalho'', ''Número do processo'', ''Nome do(a) reclamante'', ''Nome da "
    "reclamada'', ''Nome  e CRM do Perito'' e ''Data, horário e endereço da vistoria''.");

// Example: warning("de entrega do laudo", feesFieldsList) gives "Para gerar a carta de entrega do
// laudo, os seguintes campos devem estar preenchidos:", then a line break and the list.
QString warning(const QString& letterName, const QString& list) {
    return "Para gerar a carta " + letterName + ", os seguintes campos devem estar preenchidos:\n" +
           list;
}

// These are keys that letterValues puts into LetterValues::fields; claimant comes from its
// parameter, the others from fieldSources.
const QStringList courtRequired{"court", "process", "claimant", "expert", "crm", "city"};
// The exam letters also require the exam's date, time and address, so leaving any of the three
// blank refuses the letter.
const QStringList examRequired = courtRequired + QStringList{"examDate", "examTime", "examAddress"};
// The fee letters also require the amount in figures and in words, and print both in the {fees}
// text.
const QStringList feesRequired = courtRequired + QStringList{"feesFigures", "feesWords"};

// Indents are typed as ten leading blanks inside the text, as in every body paragraph, not set as
// a paragraph format.
const QString onTime = QStringLiteral(
    "          Solicita-se também que os notificados estejam presentes no endereço indicado com "
    "15 (quinze) minutos de antecedência da hora estipulada.");

const QString signatureLine = QStringLiteral("_______________________________________");
// Indents the expert's name that opens the first text paragraph.
const QString tenBlanks = QStringLiteral("          ");

// Each entry gives, in Letter's field order: number, button, title, layout, input, required names,
// the two warnings, opening, body and the spacing {a, r, d, c, e}. Numbers run 1 to 5, 7 to 10 and
// 0 and do not follow the button names, so the lookups by number and by button are independent.
// Every brace name in a text must be one that writeLetter puts into its values; any other prints
// as nothing.
std::vector<Letter> buildLetters() {
    using L = LetterLayout;
    using I = LetterInput;
    return {
        {1,
         "IMPRIMECARTA1(1)",
         "Aceite da perícia",
         L::Court,
         I::None,
         examRequired,
         warning("de aceite da perícia", examFieldsList),
         warning("de aceite da perícia", examFieldsList),
         ", Médico, Perito Judicial, vem através da presente, comunicar a V. Excia, que se sente "
         "honrado com a confiança e aceita a designação como Perito deste Juízo, conforme o "
         "despacho de fls.",
         {"          Solicita-se que as partes sejam informadas que a perícia está marcada para "
          "{appointment}.",
          // The work card is the CTPS.
          "          O Reclamante deverá ter em mãos o resultado dos Exames Complementares "
          "realizados, bem como todas CTPS.",
          "          Coloco-me à disposição dos Assistentes Técnicos para os contatos necessários "
          "para a efetivação da perícia.",
          "          Da mesma forma, venho mui respeitosamente solicitar que me sejam liberados os "
          "honorários prévios que foram previamente depositados referentes a este processo."},
         {3, 2, 1, 3, 3}},
        {2,
         "IMPRIMECARTA2(2)",
         "Declínio da perícia",
         L::Court,
         I::None,
         courtRequired,
         warning("de declínio da perícia", courtFieldsList),
         warning("de declínio da perícia", examFieldsList),
         ", Médico, Perito Judicial, vem através da presente, comunicar a V. Excia, que se sente "
         "honrado com a confiança, mas não pode aceitar a designação como Perito deste Juízo, "
         "conforme o despacho de fls. por motivos particulares.",
         {},
         {7, 0, 3, 4, 5}},
        {3,
         "IMPRIMECARTA3(3)",
         "Remarcação da perícia",
         L::Court,
         I::None,
         examRequired,
         warning("de remarcação da perícia", examFieldsList),
         warning("de remarcação da perícia", examFieldsList),
         ", Médico, Perito Judicial, vem através da presente, comunicar a V. Excia, que esteve "
         "presente em data e hora marcada para realizar a perícia médica no(a) Reclamante, no "
         "endereço e no horário determinado, sendo que o(a) Autor(a) não compareceu ao exame "
         "pericial.",
         {"          Peço que as partes sejam informadas que a perícia fica remarcada para "
          "{appointment}.",
          onTime},
         {3, 0, 3, 4, 5}},
        {4,
         "IMPRIMECARTA(4)",
         "Adiamento da perícia",
         L::Court,
         I::None,
         examRequired,
         warning("de adiamento da perícia", examFieldsList),
         warning("de adiamento da perícia", examFieldsList),
         ", Médico, Perito Judicial, vem através da presente, comunicar a V. Excia, que por motivo "
         "de força maior, alheios à sua vontade, não poderá estar presente na data e no horário "
         "marcados para realizar a perícia médica no(a) Reclamante.",
         {"          Peço mui respeitosamente solicitar que as partes sejam informadas que a "
          "perícia fica remarcada para {appointment}.",
          onTime},
         {4, 2, 3, 3, 4}},
        {5,
         "IMPRIMECARTA5(5)",
         "Solicitação dos honorários prévios",
         L::Court,
         I::None,
         courtRequired,
         warning("de solicitação dos honorários prévios", courtFieldsList),
         warning("de solicitação dos honorários prévios", examFieldsList),
         ", Médico, Perito Judicial, vem através da presente, comunicar à V. Excia, que se sente "
         "honrado com a confiança; porém a empresa Reclamada não efetuou o depósito dos "
         "honorários prévios até a data da carga deste processo mediante comprovante de depósito "
         "bancário.",
         {"          Desta forma aguardamos nova notificação após a devida comprovação do depósito "
          "dos honorários prévios para que possamos dar início aos nossos trabalhos, já que é "
          "impossível realizar uma Perícia Médica sem ter garantido os honorários prévios, pois "
          "são estes que garantem os gastos iniciais com traslados, pesquisas, análises e "
          "estudos, papel, tinta de impressão e horas trabalhadas."},
         {4, 0, 3, 5, 5}},
        {7,
         "IMPRIMECARTA6(0)",
         "Solicitação de emissão de guia de retirada de honorários prévios",
         L::Court,
         I::DeliveryDate,
         courtRequired,
         warning("de solicitação de emissão de guia de retirada de honorários prévios",
                 courtFieldsList),
         warning("de solicitação de emissão de guia de retirada de honorários prévios",
                 examFieldsList),
         ", Médico, Perito Judicial, vem através da presente, solicitar mui respeitosamente à Vª. "
         "Excia, que sejam emitidas guias de retirada para a liberação dos honorários prévios já "
         "depositados previamente para este processo, já que a Perícia Médica já foi realizada e "
         "o Laudo Pericial entregue em {deliveryDate}.",
         {},
         {7, 0, 3, 5, 5}},
        {8,
         "IMPRIMECARTA7(1)",
         "Autorização de participação na perícia",
         L::Authorisation,
         I::Identity,
         courtRequired,
         warning("de autorização de participação na perícia", authorisationFieldsList),
         warning("de autorização de participação na perícia", examFieldsList),
         QString(),
         {"          Eu, {claimantUpper}, na condição de Reclamante no Processo de supra, com RG: "
          "{rg} e CPF: {cpf}, AUTORIZO a participação do(s) Senhor(es) abaixo a acompanhar sem "
          "interrupções e/ou manifestações, a realização de meu exame médico pericial, que inclui "
          "anâmnese, exame físico e mental, que será realizado nesta data pelo perito do Juízo, "
          "{expert}, {crmLine}, assim como a divulgação nos autos desta reclamação trabalhista, "
          "das informações e fotos colhidas durante o exame médico pericial e resultados de "
          "exames complementares."},
         {4, 0, 3, 4, 3}},
        {9,
         "IMPRIMECARTA8(2)",
         "Entrega de manifestação da impugnação do laudo",
         L::Court,
         I::None,
         feesRequired,
         warning("de entrega de manifestação da impugnação do laudo", feesFieldsList),
         warning("de entrega de manifestação da impugnação do laudo", examFieldsList),
         ", Médico, Perito Judicial, vem através da presente, anexar aos autos a nossa "
         "manifestação quanto a impugnação do nosso Laudo Pericial por parte do advogado da "
         "Reclamada.",
         {"          Aproveitando o ensejo, solicito a V. Excia. o arbitramento dos honorários "
          "periciais definitivos em {fees}, devidamente corrigidos à época do pagamento, de acordo "
          "com a legislação vigente."},
         {4, 0, 3, 5, 5}},
        {10,
         "IMPRIMECARTA9(3)",
         "Entrega do laudo",
         L::Court,
         I::None,
         feesRequired,
         warning("de entrega do laudo", feesFieldsList),
         warning("de entrega do laudo", examFieldsList),
         ", Médico, Perito Judicial, vem através da presente, comunicar a V. Excia, que honrando "
         "o compromisso assumido, vem apresentar o Laudo Pericial referente ao processo supra.",
         {"          Diante da complexidade do trabalho realizado, vem respeitosamente à presença "
          "de V. Exa. requerer que sejam seus honorários arbitrados em {fees}, devidamente "
          "corrigidos à época do pagamento, de acordo com a legislação vigente.",
          "          Finalmente, na hipótese de vir a ser a Reclamante sucumbente no processo em "
          "epígrafe e, se este seja declarado pobre, portanto sem ter condições de arcar com os "
          "honorários pleiteados, requer seja expedida requisição à Presidência deste E. "
          "Tribunal, para o pagamento dos honorários arbitrados, após o trânsito em julgado, nos "
          "termos do artigo 5º do Provimento GP-CR nº. 6/2005."},
         {2, 2, 3, 3, 4}},
        {0,
         "IMPRIMECARTAV(0)",
         "Notificação de vistoria",
         L::InspectionNotice,
         I::None,
         {"process", "city", "claimant", "expert", "crm", "inspectionDate", "inspectionTime",
          "inspectionAddress"},
         warning("comunicando as partes da vistoria do local de trabalho", inspectionFieldsList),
         warning("comunicando as partes da vistoria do local de trabalho", inspectionFieldsList),
         ", Médico, Perito Judicial, que já tendo realizado o EXAME CLÍNICO no(a) Requerente,  vem "
         "através da presente notificar às partes que fica agendada a vistoria do(s) Posto(s) de "
         "Trabalho do(a) Autor(a) para o dia {inspectionDate} às {inspectionTime}, no endereço da "
         "Reclamada sito à {inspectionAddress}.",
         {"          Da mesma forma, venho solicitar que as partes juntamente com os seus "
          "respectivos patronos, estejam no local e no horário indicados com uma antecedência de "
          "15 minutos.",
          "          Coloco-me à disposição dos Assistentes Técnicos para os contatos necessários "
          "para a efetivação da vistoria."},
         {3, 0, 3, 4, 5}},
    };
}

// The screen's fields each value comes from.
const std::pair<const char*, const char*> fieldSources[] = {
    {"court", "Combo3"},
    {"city", "Combo4"},
    {"process", "Text1(0)"},
    {"expert", "Combo6"},
    {"crm", "Combo7"},
    {"examDate", "Text155"},
    {"examTime", "Text1(28)"},
    {"examAddress", "Combo2"},
    {"inspectionDate", "Text156"},
    {"inspectionTime", "Text1(29)"},
    {"inspectionAddress", "Combo5"},
    {"feesFigures", "Text1(30)"},
    {"feesWords", "Text1(24)"},
};

// A box holding only blanks is as good as empty: it would print nothing.
bool isBlank(const QString& text) {
    // letterRefusal uses this for required values and defendants, and the defendant lines use it
    // to skip later defendants.
    return text.trimmed().isEmpty();
}

// Puts the values into a letter's text: each "{name}" of the text, in one
// pass, so that a value holding braces is printed as typed.
QString filled(const QString& text, const QHash<QString, QString>& values) {
    // Compiled once; \w+ needs at least one letter, digit or underscore, so "{}" or a lone brace
    // is copied as plain text.
    static const QRegularExpression placeholder(QStringLiteral("\\{(\\w+)\\}"));
    QString out;
    qsizetype from = 0;
    // Only the template is searched, never the output, which keeps braces in a value literal: an
    // RG typed as "{cpf}" prints as typed. A name missing from values gives QHash's empty default,
    // so its placeholder vanishes.
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // Copies the literal text between the previous match and this one.
        out += text.mid(from, m.capturedStart() - from);
        out += values.value(m.captured(1));
        from = m.capturedEnd();
    }
    // Adds the tail after the last match; with no match the whole text comes back unchanged.
    return out + text.mid(from);
}

// Each call ends one paragraph, so after text a count of 1 only closes it and each further one
// leaves an empty line; 0 adds nothing, as for the spacing entries that are 0.
void ends(document::DocumentWriter& w, int count) {
    for (int i = 0; i < count; ++i)
        w.typeParagraph();
}

} // namespace

// A function-local static, built on first use with C++'s thread-safe initialisation; the pointers
// the lookups return stay valid for the rest of the program.
const std::vector<Letter>& letters() {
    static const std::vector<Letter> all = buildLetters();
    return all;
}

// Linear search; a number with no letter, such as 6, gives nullptr.
const Letter* letterNumbered(int number) {
    for (const Letter& l : letters())
        if (l.number == number)
            return &l;
    return nullptr;
}

// Exact, case-sensitive match on the button name; an unknown name gives nullptr.
const Letter* letterOfButton(const QString& button) {
    for (const Letter& l : letters())
        if (l.button == button)
            return &l;
    return nullptr;
}

// Values are the form's texts as they stand, untrimmed. Defendants keep the order defendantRows
// gives, blank ones included, so the first entry is always the first row. The claimant comes from
// the caller rather than from a field.
LetterValues letterValues(const forms::Form& agenda, const QString& claimant) {
    LetterValues v;
    for (const auto& [name, field] : fieldSources)
        v.fields.insert(QString::fromLatin1(name), agenda.text(QString::fromLatin1(field)));
    v.fields.insert(QStringLiteral("claimant"), claimant);
    for (const DefendantRow& row : defendantRows())
        v.defendants << agenda.text(row.name);
    v.examPlace = agenda.chosen(QStringLiteral("grpLocal"));
    return v;
}

// Required names are checked in list order, and the first blank one returns firstWarning;
// defendants are checked only after that. std::all_of is true on an empty range, so a list with no
// defendants at all also gives secondWarning.
std::optional<QString> letterRefusal(const Letter& letter, const LetterValues& values) {
    for (const QString& name : letter.required)
        if (isBlank(values.text(name)))
            return letter.firstWarning;
    if (std::all_of(values.defendants.begin(), values.defendants.end(), isBlank))
        return letter.secondWarning;
    return std::nullopt;
}

// The first defendant is printed even when blank, and value(0) gives "" on an empty list; later
// blank ones are skipped. Example: {"alfa", "", "beta"} gives "Reclamada:     ALFA - BETA".
QString courtDefendantsLine(const QStringList& defendants) {
    QString line = "Reclamada:     " + defendants.value(0).toUpper();
    for (qsizetype i = 1; i < defendants.size(); ++i)
        if (!isBlank(defendants[i]))
            line += " - " + defendants[i].toUpper();
    return line;
}

// Unlike courtDefendantsLine, a blank is added for every later defendant, blank or not, before its
// " - " part. Example: {"alfa", "", "beta"} gives "ALFA", three blanks and "- BETA"; a first
// defendant followed by seven blank rows leaves seven trailing blanks.
QString noticeDefendantsLine(const QStringList& defendants) {
    QString line = "Reclamada:     " + defendants.value(0).toUpper();
    for (qsizetype i = 1; i < defendants.size(); ++i) {
        line += ' ';
        if (!isBlank(defendants[i]))
            line += " - " + defendants[i].toUpper();
    }
    return line;
}

// In writeLetter the result is followed by "à " and the address, so any other value, including ""
// when no option is chosen, leaves just a comma before it.
QString placePhrase(const QString& examPlace) {
    if (examPlace == QLatin1String("Option17"))
        return QStringLiteral(", no endereço do meu consultório, sito ");
    if (examPlace == QLatin1String("Option18"))
        return QStringLiteral(", no endereço da reclamada, sito ");
    return QStringLiteral(", ");
}

// The day is not zero-padded, the month comes lowercase from the table, and the year is padded to
// four digits, so year 987 prints as 0987.
QString dateLine(const QString& city, QDate today) {
    static const char* months[] = {"janeiro",  "fevereiro", "março",    "abril",
                                   "maio",     "junho",     "julho",    "agosto",
                                   "setembro", "outubro",   "novembro", "dezembro"};
    return city + ", " + QString::number(today.day()) + " de " +
           QString::fromUtf8(months[today.month() - 1]) + " de " +
           QString::number(today.year()).rightJustified(4, '0');
}

// Builds every placeholder value first, then types the letter from top to bottom. Alignment, font,
// bold and underline persist between writer calls, so moving a block changes how the text after it
// looks; for this reason the closing, signature and date line each set their own alignment.
void writeLetter(const Letter& letter, const LetterValues& values, const LetterExtras& extras,
                 QDate today, document::DocumentWriter& w) {
    // A copy, so the derived names added below never reach the caller's values.
    QHash<QString, QString> texts = values.fields;
    // The signature's CRM line below uses the same prefix through crmWithPrefix.
    texts.insert("crmLine", store::crmWithPrefix("CRM - ", values.text("crm")));
    texts.insert("claimantUpper", values.text("claimant").toUpper());
    // Example: examTime "14:00", place Option18 and address "Rua A" give the exam date followed by
    // " às 14:00 h, no endereço da reclamada, sito à Rua A".
    texts.insert("appointment", values.text("examDate") + " às " + values.text("examTime") + " h" +
                                    placePhrase(values.examPlace) + "à " +
                                    values.text("examAddress"));
    // An amount in a petition is written with its currency, in both fee letters.
    texts.insert("fees",
                 "R$ " + values.text("feesFigures") + " (" + values.text("feesWords") + ")");
    // These stay empty for letters that ask nothing, and only the letters that ask for them use
    // these placeholders.
    texts.insert("deliveryDate", extras.deliveryDate);
    texts.insert("rg", extras.rg);
    texts.insert("cpf", extras.cpf);
    const QString expert = values.text("expert");
    const QString crm = values.text("crm");
    const LetterSpacing& s = letter.spacing;
    // A Court layout sets neither flag.
    const bool notice = letter.layout == LetterLayout::InspectionNotice;
    const bool authorisation = letter.layout == LetterLayout::Authorisation;

    // Heading, in bold up to the expert's name.
    if (notice) {
        // The title is 20-point, bold and underlined; size and underline are set back to 12 and
        // off before the two blank paragraphs, while bold stays on for the reference block.
        w.setAlignment(Alignment::Center);
        w.setFont("VERDANA", 20);
        w.setBold(true);
        w.setUnderline(true);
        w.typeText("NOTIFICAÇÃO DE VISTORIA");
        ends(w, 1);
        w.setFontSize(12);
        w.setUnderline(false);
        ends(w, 2);
    } else {
        // Bold set here lasts through the reference lines and the expert's name.
        w.resetParagraphFormat();
        w.setAlignment(Alignment::Center);
        w.setFont("VERDANA", 12);
        w.setBold(true);
        w.typeText("EXMO. SR. DR. JUIZ DA " + values.text("court").toUpper());
        ends(w, 3);
    }
    // Still bold from the heading, so the reference lines print in bold.
    w.setAlignment(Alignment::Left);
    w.typeText("Ref. Processo:  " + values.text("process"));
    ends(w, 1);
    w.typeText("Reclamante:    " + texts.value("claimantUpper"));
    ends(w, 1);
    w.typeText(notice ? noticeDefendantsLine(values.defendants)
                      : courtDefendantsLine(values.defendants));
    // The authorisation letter leaves one more blank line before its own title.
    ends(w, authorisation ? 3 : 2);

    // Only the first body paragraph is used and opening is ignored; the three "Nome, RG" lines
    // stay blank for the participants, as participantsNotice tells the user.
    if (authorisation) {
        w.setUnderline(true);
        w.setAlignment(Alignment::Center);
        w.typeText("AUTORIZAÇÃO");
        ends(w, 1);
        w.setUnderline(false);
        ends(w, 1);
        w.setAlignment(Alignment::Justify);
        w.setBold(false);
        w.typeText(filled(letter.body.value(0), texts));
        ends(w, 3);
        for (int i = 0; i < 3; ++i) {
            w.typeText("Nome, RG: ou Nº do respectivo conselho:");
            // s.a follows only the last of the three lines, as it follows the last text paragraph
            // in the other layouts.
            ends(w, i < 2 ? 1 : s.a);
        }
    } else {
        // The name is typed bold after ten blanks, then bold goes off with no paragraph end, so
        // opening continues the same paragraph in plain type.
        w.setAlignment(Alignment::Justify);
        w.typeText(tenBlanks + expert.toUpper());
        w.setBold(false);
        w.typeText(filled(letter.opening, texts));
        for (const QString& paragraph : letter.body) {
            // Two ends before each body paragraph: one closes the previous paragraph and one
            // leaves a blank line.
            ends(w, 2);
            w.typeText(filled(paragraph, texts));
        }
        ends(w, s.a);
    }

    w.setAlignment(Alignment::Right);
    // The s.a ends already closed the last text paragraph, so an s.r of 0 puts "N.Termos" right
    // after them.
    ends(w, s.r);
    w.typeText("N.Termos");
    ends(w, 1);
    w.typeText("A.Deferimento");
    ends(w, s.d);

    w.setAlignment(Alignment::Center);
    ends(w, s.c);
    w.typeText(signatureLine);
    ends(w, 1);
    // The authorisation is signed with the claimant's name as typed, not upper-cased; the other
    // letters with the expert's name and CRM.
    if (authorisation) {
        w.typeText(values.text("claimant"));
    } else {
        w.typeText(expert);
        ends(w, 1);
        w.typeText(store::crmWithPrefix("CRM - ", crm));
    }
    ends(w, s.e);

    w.setAlignment(Alignment::Right);
    // The date line ends the letter with no paragraph end after it.
    w.typeText(dateLine(values.text("city"), today));
}

QString letterFileName(const Letter& letter, const QString& claimant) {
    // Characters no file system takes in a name, and line breaks, become a blank.
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    // Forbidden and control characters become blanks, and simplified() then collapses runs and
    // trims. Example: claimant "A/B: C" becomes "A B C", giving the title, " - A B C" and ".docx".
    QString name = QString(claimant).replace(unsafe, QStringLiteral(" ")).simplified();
    // Caps the name at 120 characters; trimming again drops a blank the cut may leave. A claimant
    // that reduces to nothing gives the title alone.
    name.truncate(120);
    name = name.trimmed();
    return (name.isEmpty() ? letter.title : letter.title + " - " + name) + ".docx";
}

bool isValidDeliveryDate(const QString& typed) {
    // A date is accepted exactly when store::parseBrazilianDate returns a valid QDate for it.
    return store::parseBrazilianDate(typed).isValid();
}

} // namespace scheduling
