#include "app/question_commands.h"

#include "app/case_name.h"
#include "document/document_text.h"
#include "document/office.h"
#include "report/question_splitter.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace app {

namespace {

int failWith(QTextStream& err, const QString& message) {
    err << oneLine(message) << Qt::endl;
    return 1;
}

} // namespace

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
    if (questions.empty())
        return failWith(err, noQuestionsFoundMessage(
                                 QStringLiteral("\"%1\"").arg(QFileInfo(path).fileName())));
    QJsonArray array;
    for (const report::SplitQuestion& q : questions)
        array.append(QJsonObject{{"rotulo", q.rotulo}, {"pergunta", q.pergunta}});
    out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
    return 0;
}

} // namespace app
