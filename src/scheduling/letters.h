#pragma once

#include "document/document_writer.h"
#include "forms/form.h"

#include <QDate>
#include <QHash>

#include <optional>
#include <vector>

namespace scheduling {

// How a letter is laid out: the court-letter skeleton, the same skeleton with
// the claimant's authorisation in place of the expert's petition, or the
// workplace-inspection notice with its own heading.
enum class LetterLayout { Court, Authorisation, InspectionNotice };

// What the letter asks the user for before it is written.
enum class LetterInput { None, DeliveryDate, Identity };

// Paragraph ends: after the last text paragraph (a), before "N.Termos" (r),
// after "A.Deferimento" (d), before the signature line (c) and after the
// last signature line (e).
struct LetterSpacing {
    int a, r, d, c, e;
};

// One standard letter. Texts name the values they take in braces
// ("{appointment}"); see letterValues and writeLetter for the names.
struct Letter {
    int number;     // its tick box on the letters tab (1 … 10), 0 for the inspection notice
    QString button; // its "VISUALIZAR"
    QString title;  // what the letter is, as the tab names it; also its file name
    LetterLayout layout;
    LetterInput input;
    QStringList required;  // values that must not be empty
    QString firstWarning;  // a required value is empty
    QString secondWarning; // no defendant at all
    QString opening;       // continues the paragraph that starts with the expert's name
    QStringList body;      // the paragraphs after it
    LetterSpacing spacing;
};

// The ten letters: the letters tab's in the order of its tick boxes, then the
// inspection notice.
const std::vector<Letter>& letters();
const Letter* letterNumbered(int number);
const Letter* letterOfButton(const QString& button);

// The scheduling screen's values a letter reads, as they stand, by name:
// court, city, process, claimant, expert, crm, examDate, examTime,
// examAddress, inspectionDate, inspectionTime, inspectionAddress,
// feesFigures, feesWords; plus the eight defendants and the exam place.
struct LetterValues {
    QHash<QString, QString> fields;
    QStringList defendants; // 1 … 8
    QString examPlace;      // the chosen option: "Option17", "Option18" or ""
    QString text(const QString& name) const { return fields.value(name); }
};
LetterValues letterValues(const forms::Form& agenda, const QString& claimant);

// What the user types for the letters that ask.
struct LetterExtras {
    QString deliveryDate; // the report's delivery date, as typed
    QString rg, cpf;      // the claimant's identity documents
};

// The warning that stops the letter (a required value empty, or no
// defendant), or nothing when it can be written.
std::optional<QString> letterRefusal(const Letter& letter, const LetterValues& values);

// Writes the letter into an empty document; `today` gives the date line.
void writeLetter(const Letter& letter, const LetterValues& values, const LetterExtras& extras,
                 QDate today, document::DocumentWriter& writer);

// The parts of a letter that are not fixed texts.
QString courtDefendantsLine(const QStringList& defendants);
QString noticeDefendantsLine(const QStringList& defendants);
QString placePhrase(const QString& examPlace);
QString dateLine(const QString& city, QDate today);

// "Aceite da perícia - Ana Souza.docx": readable, and safe as a file name.
QString letterFileName(const Letter& letter, const QString& claimant);

// The delivery date box of the withdrawal-guide letter takes a date the
// date boxes would take.
bool isValidDeliveryDate(const QString& typed);

inline const QString deliveryDatePrompt = QStringLiteral("Digite a data de entrega do laudo.");
inline const QString invalidDeliveryDateMessage =
    QStringLiteral("Você não digitou uma data válida.");
inline const QString rgPrompt = QStringLiteral("Digite o RG do reclamante.");
inline const QString cpfPrompt = QStringLiteral("Digite o CPF do reclamante.");
inline const QString participantsNotice =
    QStringLiteral("Após aberta a carta, informe os nomes e informações dos participantes da "
                   "perícia no local reservado.");

} // namespace scheduling
