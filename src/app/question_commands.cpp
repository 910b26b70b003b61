#include "app/question_commands.h"

#include "app/case_name.h"
#include "document/document_text.h"
#include "document/office.h"
#include "report/question_splitter.h"
#include "store/similar_questions.h"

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

int similarQuestionsCommand(store::Database& db, const QStringList& arguments, QTextStream& out,
                            QTextStream& err) {
    const QString usage = QStringLiteral("Uso: zentravico similar-questions TEXTO [--limit N]");
    int limit = 3;
    QString text;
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

} // namespace app
