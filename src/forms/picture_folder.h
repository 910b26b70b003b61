#pragma once

#include <QString>

namespace forms {

// Where the picture dialog opens: beside the row's current picture when it
// has one whose folder exists, else the folder a picture was last taken
// from, else the user's pictures folder.
QString pictureStartFolder(const QString& currentPicture, const QString& lastFolder);

// The folder last used for pictures, kept in the user's settings.
QString lastPictureFolder();
void rememberPictureFolder(const QString& chosenPicture);

} // namespace forms
