#pragma once

#include <QString>
#include <vector>

namespace utilities {

// The main-window buttons the help explains, top to bottom.
struct HelpButton {
    QString caption;
    QString description;
};
const std::vector<HelpButton>& helpButtons();

// The frequent questions and their answers: question and answer apart by an
// empty line, each pair by two. `databaseFile` is the full path of the open
// database, named in the back-up answer when known.
QString frequentQuestions(const QString& databaseFile);

} // namespace utilities
