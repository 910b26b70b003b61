/*
 * Takes a letter from its button to an open document: showLetter checks the values with
 * letterRefusal, gathers typed extras through askLetterExtras, writes into a DocxWriter, saves
 * under a fresh viewing folder and opens the saved file. A failed or cancelled step ends the run
 * with an empty path.
 */
#include "scheduling/letter_output.h"

#include "document/docx_writer.h"
#include "document/work_folder.h"

#include <QDir>

namespace scheduling {

namespace {

// Loops with no limit, so only Cancel or a date that isValidDeliveryDate accepts ends it; each
// rejected answer shows invalidDeliveryDateMessage first, and a valid date is returned as typed.
std::optional<QString> askDeliveryDate(forms::Dialogs& dialogs) {
    for (;;) {
        const auto typed =
            dialogs.input(deliveryDatePrompt, QStringLiteral("DATA"), QStringLiteral("dd/mm/aaaa"));
        if (!typed)
            return std::nullopt;
        if (isValidDeliveryDate(*typed))
            return typed;
        dialogs.message(invalidDeliveryDateMessage);
    }
}

// Cancel and an empty answer both give nothing; the test is not trimmed, so an answer of only
// blanks is kept.
std::optional<QString> askFilled(forms::Dialogs& dialogs, const QString& prompt,
                                 const QString& title) {
    auto typed = dialogs.input(prompt, title);
    if (!typed || typed->isEmpty())
        return std::nullopt;
    return typed;
}

} // namespace

// Giving up on the RG skips the CPF question, and participantsNotice appears only once both are
// given.
std::optional<LetterExtras> askLetterExtras(const Letter& letter, forms::Dialogs& dialogs) {
    LetterExtras extras;
    switch (letter.input) {
    case LetterInput::None:
        break;
    case LetterInput::DeliveryDate: {
        const auto date = askDeliveryDate(dialogs);
        if (!date)
            return std::nullopt;
        extras.deliveryDate = *date;
        break;
    }
    case LetterInput::Identity: {
        const auto rg = askFilled(dialogs, rgPrompt, QStringLiteral("RG"));
        if (!rg)
            return std::nullopt;
        const auto cpf = askFilled(dialogs, cpfPrompt, QStringLiteral("CPF"));
        if (!cpf)
            return std::nullopt;
        extras.rg = *rg;
        extras.cpf = *cpf;
        dialogs.message(participantsNotice);
        break;
    }
    }
    return extras;
}

QString showLetter(const Letter& letter, const LetterValues& values, forms::Dialogs& dialogs,
                   const document::DocumentOpener& open, QDate today) {
    // Refusal comes before any question, so the user never types extras for a letter that cannot
    // be written.
    if (const auto refusal = letterRefusal(letter, values)) {
        dialogs.message(*refusal);
        return {};
    }
    const auto extras = askLetterExtras(letter, dialogs);
    if (!extras)
        return {};

    document::DocxWriter writer{QString()}; // a letter needs no LibreOffice
    writeLetter(letter, values, *extras, today, writer);
    // An empty path is how a folder that could not be made shows here.
    const QString folder = document::newViewingFolder();
    if (folder.isEmpty()) {
        dialogs.message(QStringLiteral("Não foi possível criar a pasta temporária da carta."));
        return {};
    }
    const QString path = QDir(folder).filePath(letterFileName(letter, values.text("claimant")));
    // A failed save removes the folder it made, so no empty folder is left behind.
    if (const document::Outcome saved = writer.saveAs(path); !saved) {
        QDir(folder).removeRecursively();
        dialogs.message(saved.message());
        return {};
    }
    // An empty opener falls back to openInWordProcessor.
    document::viewDocument(path, dialogs, {}, open ? open : document::openInWordProcessor);
    return path;
}

} // namespace scheduling
