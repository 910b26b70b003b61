/*
 * Runs three command-line commands that print results to out and errors as one line on err,
 * returning 0 or 1. split-questions reads a document and prints its numbered questions as JSON.
 * similar-questions searches the database for questions like a given text and prints the best
 * matches. clarifications writes one round of a stored case's complementary questions to a .docx
 * file, or to a PDF converted from a .docx in a work folder. storedCaseForms gives report code a
 * case's stored forms without opening its windows.
 */
#include "app/question_commands.h"

#include "app/case_name.h"
#include "app/case_record.h"
#include "app/principal_screen.h"
#include "document/court_pdf.h"
#include "document/docx_writer.h"
#include "document/work_folder.h"
#include "report/clarifications.h"
#include "report/report_generation.h"
#include "report/stored_case_forms.h"
#include "scheduling/scheduling_record.h"
#include "utilities/free_texts.h"
#include "document/document_text.h"
#include "document/office.h"
#include "report/question_splitter.h"
#include "store/similar_questions.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace app {

namespace {

int failWith(QTextStream& err, const QString& message) {
    err << oneLine(message) << Qt::endl;
    return 1;
}

} // namespace

std::unique_ptr<report::StoredCaseForms> storedCaseForms(store::Database& db, const QString& key) {
    // The scheduling record is shared by the lambda's copies and loaded only on the first request,
    // with Lists::Skip. db is captured by reference, so the returned forms must not outlive it.
    auto agenda = std::make_shared<scheduling::SchedulingRecord>();
    return std::make_unique<report::StoredCaseForms>(
        db, key,
        report::StoredCaseForms::Screens{
            principalScreen(),
            [](store::Database& d, forms::Form& f, const QString& k) { loadMainRecord(d, f, k); },
            [agenda, &db, key]() -> const forms::Form& {
                if (!agenda->isLoaded())
                    agenda->load(&db, key, scheduling::SchedulingRecord::Lists::Skip);
                return agenda->form();
            },
            [](store::Database& d, const QString& k, const QString& name) {
                const utilities::FreeTexts texts = utilities::loadFreeTexts(d, k);
                return name == "ATIVIDADES" ? texts.activities : texts.complaints;
            }});
}

QString noQuestionsFoundMessage(const QString& source) {
    return QStringLiteral("Nenhum quesito numerado foi encontrado em %1. Os quesitos devem "
                          "começar no início da linha com um número (\"1)\", \"1.\", \"1 -\", "
                          "\"Quesito 1:\"), um numeral romano ou uma letra.")
        .arg(source);
}

int splitQuestionsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.size() != 1)
        return failWith(err, QStringLiteral("Uso: zentravico split-questions ARQUIVO "
                                            "(.txt, .pdf, .docx, .doc, .rtf ou .odt)"));
    const QString path = arguments.first();
    const auto text = document::documentText(path, document::office::program());
    if (!text)
        return failWith(err, text.error().message);
    const auto questions = report::splitQuestions(*text);
    // An empty result is a failure even though the file was read; the message names only the file,
    // not its folder.
    if (questions.empty())
        return failWith(err, noQuestionsFoundMessage(
                                 QStringLiteral("\"%1\"").arg(QFileInfo(path).fileName())));
    QJsonArray array;
    // Each question becomes an object with rotulo and pergunta, in the order splitQuestions
    // returned them.
    for (const report::SplitQuestion& q : questions)
        array.append(QJsonObject{{"rotulo", q.rotulo}, {"pergunta", q.pergunta}});
    out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
    return 0;
}

int similarQuestionsCommand(store::Database& db, const QStringList& arguments, QTextStream& out,
                            QTextStream& err) {
    const QString usage = QStringLiteral("Uso: zentravico similar-questions TEXTO [--limit N]");
    int limit = 3;
    QString text;
    // Arguments are read left to right: --limit takes the next one, the first other argument is
    // the text, and a second text is a usage error. For example, TEXTO --limit 5 gives limit 5,
    // while a trailing --limit leaves ok false and fails.
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--limit") {
            bool ok = false;
            limit = i + 1 < arguments.size() ? arguments[++i].toInt(&ok) : 0;
            if (!ok || limit < 1)
                return failWith(err, QStringLiteral("Informe em --limit um número inteiro "
                                                    "maior que zero."));
        } else if (text.isNull()) {
            text = arguments[i];
        } else {
            return failWith(err, usage);
        }
    }
    if (text.trimmed().isEmpty())
        return failWith(err, usage);
    auto found = store::similarQuestions(db, text, limit);
    if (!found)
        return failWith(err, found.error().message);
    QJsonArray array;
    for (const store::SimilarQuestion& s : *found)
        array.append(QJsonObject{{"reclamante", s.reclamante},
                                 {"parte", s.question.parte},
                                 {"rotulo", s.question.rotulo},
                                 {"pergunta", s.question.pergunta},
                                 {"resposta", s.question.resposta},
                                 {"score", std::round(s.score * 1000) / 1000}});
    out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
    return 0;
}

int clarificationsCommand(store::Database& db, const QStringList& arguments, QTextStream& out,
                          QTextStream& err) {
    // Only the shape NOME RODADA --output ARQUIVO is accepted.
    if (arguments.size() != 4 || arguments[2] != "--output")
        return failWith(err, QStringLiteral("Uso: zentravico clarifications NOME RODADA --output "
                                            "ARQUIVO.docx|ARQUIVO.pdf"));
    const QString key = arguments[0];
    bool numeric = false;
    const int round = arguments[1].toInt(&numeric);
    if (!numeric || round < 1)
        return failWith(err, QStringLiteral("Rodada inválida: %1. Os quesitos complementares "
                                            "são numerados a partir de 1.")
                                 .arg(arguments[1]));
    // The suffix is compared in lower case, so ARQUIVO.PDF counts as pdf.
    const QString output = QFileInfo(arguments[3]).absoluteFilePath();
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (suffix != "docx" && suffix != "pdf")
        return failWith(err, QStringLiteral("Informe um arquivo .docx ou .pdf em --output."));
    // A read error on Trabalhadores and a missing row for the key are reported separately.
    auto row = db.seek(QStringLiteral("Trabalhadores"), key);
    if (!row)
        return failWith(err, row.error().message);
    if (!row->has_value())
        return failWith(err, QStringLiteral("A perícia de %1 não foi encontrada.").arg(key));
    const auto forms = storedCaseForms(db, key);
    // A round with no questions stops before any file or work folder is made.
    if (report::clarificationQuestionCount(*forms, round) == 0)
        return failWith(err, report::noClarificationQuestionsMessage(key, round));

    const QString office = document::office::program();
    document::WorkFolder work;
    // Only PDF output needs the work folder: esclarecimentos.docx is written there and then
    // converted. For .docx output, the writer saves straight to the target.
    if (suffix == "pdf" && !work.isValid())
        return failWith(err, QStringLiteral("Não foi possível criar uma pasta de trabalho para o "
                                            "PDF."));
    const QString docx = suffix == "pdf" ? work.path() + "/esclarecimentos.docx" : output;
    document::DocxWriter writer(office);
    report::writeClarifications(writer, *forms, report::reportFontOf(&db), round,
                                QDate::currentDate());
    if (const document::Outcome saved = writer.saveAs(docx); !saved)
        return failWith(err, saved.message());
    if (suffix == "docx") {
        out << "Esclarecimentos gravados: " << QDir::toNativeSeparators(output) << Qt::endl;
        return 0;
    }
    // The limit is given in megabytes and passed in bytes, so 10 becomes 10485760. A PDF that was
    // saved but is over the limit still fails, with made's message.
    const document::CourtPdf made = document::saveCourtPdf(
        office, docx, output, qint64(document::courtPdfLimitMegabytes() * 1024 * 1024));
    if (!made.saved || !made.fits)
        return failWith(err, made.message);
    out << oneLine(made.message) << Qt::endl;
    return 0;
}

} // namespace app
