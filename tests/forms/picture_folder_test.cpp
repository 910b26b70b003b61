// Where the photo picker opens.
#include "forms/picture_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PictureFolder, BesideTheCurrentPictureElseTheLastFolderUsed) {
    QTemporaryDir dir;
    const QString photos = dir.path() + "/fotos", last = dir.path() + "/ultima";
    QDir().mkpath(photos);
    QDir().mkpath(last);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const struct {
        QString current, lastFolder, opens;
    } cases[] = {
        {photos + "/joelho.jpg", last, photos},       // the row's own picture first
        {"", last, last},                            // else the folder used last
        {"/nao/existe/joelho.jpg", last, last},      // a picture whose folder is gone
        {"", dir.path() + "/apagada", pictures},     // a last folder since removed
        {"", "", pictures},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::pictureStartFolder(c.current, c.lastFolder), c.opens)
            << c.current.toStdString() << " | " << c.lastFolder.toStdString();
}
