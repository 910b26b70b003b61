#pragma once

#include "report/stored_case_forms.h"
#include "store/database.h"

#include <QStringList>
#include <QTextStream>

// The command-line side of the questions of the parties ("quesitos").
namespace app {

// split-questions FILE: the numbered questions of a petition as a JSON array
// of {"rotulo", "pergunta"}.
int splitQuestionsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

// similar-questions TEXT [--limit N]: the stored questions of all cases
// most like TEXT (3 unless told), best first, as a JSON array of
// {"reclamante", "parte", "rotulo", "pergunta", "resposta", "score"}.
int similarQuestionsCommand(store::Database& db, const QStringList& arguments, QTextStream& out,
                            QTextStream& err);

// clarifications NAME ROUND --output F.docx|F.pdf: "ESCLARECIMENTOS
// PERICIAIS" for a supplementary round of a stored case; a .pdf is the
// e-filing PDF, as the report's. A round without questions is refused.
int clarificationsCommand(store::Database& db, const QStringList& arguments, QTextStream& out,
                          QTextStream& err);

// The screens of a stored case, loaded as the report command loads them.
std::unique_ptr<report::StoredCaseForms> storedCaseForms(store::Database& db, const QString& key);

// The message when a text holds no numbered question.
QString noQuestionsFoundMessage(const QString& source);

} // namespace app
