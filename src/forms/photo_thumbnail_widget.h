#pragma once

#include <QLabel>
#include <QObject>

#include <functional>

namespace forms {

// Whether `path` names a picture by its extension, as the photo rows'
// picker filter lists them.
bool isPictureFileName(const QString& path);

// The small picture beside a photo row's path: the chosen picture scaled
// down, "arquivo não encontrado" when the path names no file, nothing while
// the path is empty.
class PhotoThumbnailWidget : public QLabel {
    Q_OBJECT
public:
    enum class State { Empty, Shown, Missing, Unreadable, Stored };

    explicit PhotoThumbnailWidget(QWidget* parent = nullptr);

    void setPath(const QString& path);
    // The photo the case keeps for the path shown (`name`: the original
    // file's name): shown even when the file itself is gone.
    void setStored(const QImage& thumbnail, const QString& name);
    QString path() const { return path_; }
    State state() const { return state_; }

    static constexpr int thumbnailWidth = 80;
    static constexpr int thumbnailHeight = 60;

private:
    QString path_;
    State state_ = State::Empty;
};

// Lets a picture dragged from the file manager be dropped on the widgets it
// watches; `dropped` gets the picture's local path. Anything else is refused
// while dragging, so the field never receives a file's address as text.
class PictureDrop : public QObject {
    Q_OBJECT
public:
    PictureDrop(std::function<void(const QString& path)> dropped, QObject* parent);
    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> dropped_;
};

} // namespace forms
