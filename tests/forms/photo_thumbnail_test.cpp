// Photo rows show their picture and take one dropped from the file manager.
#include "forms/form_view.h"
#include "forms/photo_thumbnail_widget.h"

#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace forms;

namespace {

const Screen& photoSample() {
    static const Screen screen(
        "FOTOS", {page("Fotos", "FOTOS",
                       {text("title", "Título da foto:"), photoPath("photo", "Command8").inRow(),
                        text("document", "Documento:").pick("Command9", wordFilter)})});
    return screen;
}

struct PhotoRow : ::testing::Test {
    QTemporaryDir dir;
    Form form{photoSample()};
    FormView view{form};
    QWidget* page = view.buildPage("Fotos");
    testing_support::ScriptedDialogs dialogs;

    void SetUp() override {
        page->resize(700, 200);
        page->show();
    }
    void TearDown() override { delete page; }

    QString picture(const QString& name) {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Drags `path` from the file manager onto `target` and drops it there;
    // whether the drag was accepted.
    bool drop(QWidget* target, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    }
};

} // namespace

TEST_F(PhotoRow, ThumbnailShowsThePictureOrSaysTheFileIsMissing) {
    PhotoThumbnailWidget* thumb = view.thumbnail("photo");
    ASSERT_TRUE(thumb);
    EXPECT_FALSE(view.thumbnail("document")); // only picture pickers have one
    EXPECT_EQ(thumb->state(), PhotoThumbnailWidget::State::Empty);

    form.setText("photo", picture("joelho.png"));
    EXPECT_EQ(thumb->state(), PhotoThumbnailWidget::State::Shown);
    ASSERT_FALSE(thumb->pixmap().isNull());
    EXPECT_LE(thumb->pixmap().width(), PhotoThumbnailWidget::thumbnailWidth);
    EXPECT_TRUE(thumb->isVisible());

    form.setText("photo", dir.filePath("apagada.jpg"));
    EXPECT_EQ(thumb->state(), PhotoThumbnailWidget::State::Missing);
    EXPECT_EQ(thumb->text(), "arquivo não encontrado");
    EXPECT_EQ(thumb->toolTip(), dir.filePath("apagada.jpg"));

    // The row hides as one piece.
    form.hide({"photo"});
    EXPECT_FALSE(thumb->isVisible());
}

TEST_F(PhotoRow, APictureDroppedOnTheFieldOrTheThumbnailSetsThePath) {
    const QString first = picture("ombro.png");
    EXPECT_TRUE(drop(view.widget("photo"), first));
    EXPECT_EQ(form.text("photo"), first);
    EXPECT_EQ(view.widget<QLineEdit>("photo")->text(), first);
    EXPECT_TRUE(form.isModified());

    const QString second = picture("cotovelo.PNG");
    EXPECT_TRUE(drop(view.thumbnail("photo"), second));
    EXPECT_EQ(form.text("photo"), second);
    EXPECT_EQ(view.thumbnail("photo")->state(), PhotoThumbnailWidget::State::Shown);

    // Not a picture, or no file: refused, the path stays.
    QFile text(dir.filePath("notas.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    EXPECT_FALSE(drop(view.widget("photo"), text.fileName()));
    EXPECT_FALSE(drop(view.widget("photo"), dir.filePath("sumiu.jpg")));
    EXPECT_EQ(form.text("photo"), second);
    EXPECT_TRUE(dialogs.shown.empty());
}
