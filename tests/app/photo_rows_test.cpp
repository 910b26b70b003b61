// The general examination's photo rows with their thumbnails, for a person
// to look at: one picture present, one whose file is gone.
#include "main_window_fixture.h"

#include "forms/form_view.h"
#include "forms/photo_thumbnail_widget.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>

TEST_F(MainWindowFixture, PhotoRowsShowTheirPictures) {
    QTemporaryDir pictures;
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor(222, 196, 170));
    QPainter painter(&image);
    painter.setBrush(QColor(120, 70, 50));
    painter.drawEllipse(QPoint(160, 120), 90, 60);
    painter.end();
    const QString present = pictures.filePath("mao_direita.jpg");
    ASSERT_TRUE(image.save(present));

    createCase("Joana D'Arc Conceição");
    ASSERT_TRUE(window->openCase("Joana D'Arc Conceição"));
    form().setText("campo(29)", "Mão direita, face palmar");
    form().setText("campo(27)", present);
    form().setText("campo(28)", "Mão esquerda");
    form().setText("campo(30)", pictures.filePath("mao_esquerda.jpg"));
    form().choose("Option27");
    EXPECT_EQ(window->view().thumbnail("campo(27)")->state(),
              forms::PhotoThumbnailWidget::State::Shown);
    EXPECT_EQ(window->view().thumbnail("campo(30)")->state(),
              forms::PhotoThumbnailWidget::State::Missing);

    const QString folder = qEnvironmentVariable("ZV_SCREENS_DIR", ZV_BIN_DIR "/../screens");
    ASSERT_TRUE(QDir().mkpath(folder));
    window->resize(1366, 768);
    window->show();
    // Scrolled so that the photo rows are in sight.
    auto* scroll = window->findChild<QScrollArea*>("Frame12.scroll");
    ASSERT_TRUE(scroll);
    QApplication::processEvents();
    scroll->ensureWidgetVisible(window->view().thumbnail("campo(30)"), 0, 120);
    EXPECT_TRUE(window->grab().save(folder + "/principal_fotos.png"));
}
