// Photos on the desktop: a picture chosen for a photo row goes into the
// case; a photo that can be found nowhere is listed by "REVISAR" and asked
// about by "GERAR LAUDO" (whose default is not to go on); "Incorporar fotos
// ao caso" stores the photos a case still holds only as paths.
#include "hub_fixture.h"

#include "app/report_review_window.h"
#include "forms/form_view.h"
#include "forms/photo_thumbnail_widget.h"
#include "store/case_photos.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using Answer = forms::Dialogs::Answer;

namespace {

const QString title = QStringLiteral("Mão direita");

std::optional<store::StoredPhoto> storedPhoto(store::Database& db, const QString& column) {
    auto photo = store::storedPhoto(db, "Ana Lima", column);
    return photo ? *photo : std::nullopt;
}

struct HubPhotos : HubFixture {
    void SetUp() override {
        HubFixture::SetUp();
        picture = pictures.filePath("mao.png");
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        ASSERT_TRUE(image.save(picture));
        ASSERT_TRUE(window->openCase("Ana Lima"));
        window->form().choose("Option27"); // chapter 7, the general examination's photos
        window->form().setText("campo(29)", title);
    }
    QTemporaryDir pictures;
    QString picture;
};

} // namespace

TEST_F(HubPhotos, AChosenPhotoIsKeptInTheCaseAndShownWhenItsFileIsGone) {
    dialogs.files.push_back(picture);
    window->view().widget<QPushButton>("Command8")->click();
    EXPECT_EQ(window->form().text("campo(27)"), picture);
    const auto photo = storedPhoto(*session.database, "local1");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->path, picture);
    EXPECT_EQ(photo->name, "mao.png");
    EXPECT_FALSE(photo->image.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    ASSERT_TRUE(QFile::remove(picture));
    window->saveNow();
    ASSERT_TRUE(window->openCase("Bruno Reis"));
    ASSERT_TRUE(window->openCase("Ana Lima"));
    window->form().choose("Option27");
    forms::PhotoThumbnailWidget* thumb = window->view().thumbnail("campo(27)");
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->state(), forms::PhotoThumbnailWidget::State::Stored);
    EXPECT_EQ(thumb->toolTip(), "Foto guardada na perícia: mao.png");
    // Nothing is missing for the report: no question, no listed photo.
    window->topButton("cmdRevisar")->click();
    auto* review = window->findChild<app::ReportReviewWindow*>("REVISAR");
    ASSERT_TRUE(review);
    EXPECT_TRUE(review->missingPhotos().empty());
}

TEST_F(HubPhotos, AMissingPhotoIsListedByTheReviewAndAskedAboutBeforeTheReport) {
    const QString gone = pictures.filePath("sumiu.jpg");
    window->form().setText("campo(27)", gone);

    window->topButton("cmdRevisar")->click();
    auto* review = window->findChild<app::ReportReviewWindow*>("REVISAR");
    ASSERT_TRUE(review);
    ASSERT_EQ(review->missingPhotos().size(), 1u);
    EXPECT_TRUE(review->listText().contains(
        QStringLiteral("'%1' em %2 — ficará fora do laudo").arg(title, gone)));
    EXPECT_TRUE(review->findChild<QLabel*>("lblResumo")
                    ->text()
                    .endsWith(" 1 foto não foi encontrada."));
    review->hide();

    dialogs.answers = {Answer::No};
    EXPECT_EQ(hub->generateReport(false), "");
    ASSERT_FALSE(dialogs.shown.empty());
    const auto& asked = dialogs.shown.front();
    EXPECT_EQ(asked.kind, "question");
    EXPECT_EQ(asked.text,
              QStringLiteral("A foto '%1' não foi encontrada em %2. Gerar o laudo sem ela?")
                  .arg(title, gone));
    EXPECT_EQ(asked.defaultButton, Answer::No);
    // "Não" ends the command before the file is asked for.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(HubPhotos, TheMenuStoresThePhotosACaseHoldsAsPaths) {
    // A path typed in (or from an older file): not stored yet.
    window->form().setText("campo(27)", picture);
    EXPECT_FALSE(storedPhoto(*session.database, "local1"));
    auto* action = window->findChild<QAction*>("actionEmbedPhotos");
    ASSERT_TRUE(action);
    EXPECT_EQ(action->text(), "Incorporar fotos ao caso");
    action->trigger();
    EXPECT_EQ(dialogs.messages().last(), "1 foto foi incorporada à perícia.");
    const auto photo = storedPhoto(*session.database, "local1");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->path, picture);
}
