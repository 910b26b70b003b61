#pragma once

#include "store/database.h"

#include <QStringList>
#include <QTextStream>

// The command-line side of the questions of the parties ("quesitos").
namespace app {

// split-questions FILE: the numbered questions of a petition as a JSON array
// of {"rotulo", "pergunta"}.
int splitQuestionsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The message when a text holds no numbered question.
QString noQuestionsFoundMessage(const QString& source);

} // namespace app
