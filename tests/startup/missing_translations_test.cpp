// The file dialog's type column in Portuguese: Qt's own translations lack it.
#include "app/missing_translations.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(MissingTranslations, TheFileDialogsTypeColumnReadsPortuguese) {
    app::MissingTranslations translations;
    QCoreApplication::installTranslator(&translations);
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), "Pasta");
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Drive"), "Unidade");
    // Texts it does not know are left to Qt's own translations.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Zzz unknown"), "Zzz unknown");

    QTemporaryDir dir;
    QDir(dir.path()).mkdir("fotos");
    QFileSystemModel model;
    model.setRootPath(dir.path());
    const QModelIndex folder = model.index(dir.path() + "/fotos");
    QTRY_VERIFY(folder.isValid());
    EXPECT_EQ(model.type(folder), "Pasta");
    QCoreApplication::removeTranslator(&translations);
}
