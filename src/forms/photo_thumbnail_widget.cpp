/*
 * Shows a photo row's picture as a small label and accepts pictures dropped from the file manager.
 * setPath reads the file and shows it scaled, a note when the file is missing or unreadable, or
 * nothing when the path is blank. setStored replaces that with the copy the case keeps. The
 * accepted extensions come from the shared picture filter. PictureDrop filters drags on the
 * widgets it watches, so only one local picture file is accepted and passed to its callback.
 */
#include "forms/photo_thumbnail_widget.h"

#include "forms/control.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace forms {

namespace {

// The picture extensions of the photo rows' filter, lower case.
const QStringList& pictureSuffixes() {
    // This is parsed once: the text after the first '|' is split on ';', and each pattern keeps
    // what follows its first '.', so "*.JPG" gives "jpg". A pattern with no '.' is kept whole.
    static const QStringList suffixes = [] {
        QStringList out;
        const QStringList parts = pictureFilter.split('|');
        for (const QString& pattern : parts.value(1).split(';', Qt::SkipEmptyParts))
            out << pattern.mid(pattern.indexOf('.') + 1).toLower();
        return out;
    }();
    return suffixes;
}

// The one local picture file a drag carries, or "".
QString droppedPicture(const QMimeData* data) {
    // Drags that carry several files, no file or a non-local URL are refused.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    // Both the extension and a real file on disk are required, so a folder named like a picture is
    // refused.
    return isPictureFileName(path) && QFileInfo(path).isFile() ? path : QString();
}

} // namespace

bool isPictureFileName(const QString& path) {
    return pictureSuffixes().contains(QFileInfo(path).suffix().toLower());
}

PhotoThumbnailWidget::PhotoThumbnailWidget(QWidget* parent)
    : QLabel(parent) {
    setFixedSize(thumbnailWidth, thumbnailHeight);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setToolTip(QStringLiteral("Arraste uma foto para cá"));
}

void PhotoThumbnailWidget::setPath(const QString& path) {
    // The same path is skipped unless its file was missing, since it may exist now, or a stored
    // picture is showing, which is then replaced by a fresh read of the file.
    if (path == path_ && state_ != State::Missing && state_ != State::Stored)
        return;
    path_ = path;
    clear();
    setStyleSheet({});
    // A path of only spaces counts as empty.
    if (path.trimmed().isEmpty()) {
        state_ = State::Empty;
        setToolTip(QStringLiteral("Arraste uma foto para cá"));
        return;
    }
    setToolTip(path);
    if (!QFileInfo(path).isFile()) {
        state_ = State::Missing;
        setText(QStringLiteral("arquivo não encontrado"));
        setStyleSheet(QStringLiteral("color: #b00020; font-size: 8pt;"));
        return;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid())
        reader.setScaledSize(full.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        state_ = State::Unreadable;
        setText(QStringLiteral("sem prévia"));
        setStyleSheet(QStringLiteral("color: #666666; font-size: 8pt;"));
        return;
    }
    state_ = State::Shown;
    setPixmap(QPixmap::fromImage(
        image.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PhotoThumbnailWidget::setStored(const QImage& thumbnail, const QString& name) {
    // A null thumbnail leaves whatever is shown untouched.
    if (thumbnail.isNull())
        return;
    // The Stored state makes the next setPath with the same path read the file again.
    state_ = State::Stored;
    clear();
    setStyleSheet({});
    setToolTip(QStringLiteral("Foto guardada na perícia: %1").arg(name));
    setPixmap(QPixmap::fromImage(thumbnail.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation)));
}

PictureDrop::PictureDrop(std::function<void(const QString&)> dropped, QObject* parent)
    : QObject(parent)
    , dropped_(std::move(dropped)) {}

void PictureDrop::watch(QWidget* widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool PictureDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (droppedPicture(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        // The filter always returns true, so the watched widget never handles the drag itself and
        // never inserts a refused file's address as text.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedPicture(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
        } else {
            drop->acceptProposedAction();
            dropped_(path);
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace forms
