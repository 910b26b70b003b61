#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace forms {

// Where the photo rows of the open case keep the pictures chosen for them
// (the case's database). The program installs one; without it a photo row
// keeps only its path.
class PhotoStore {
public:
    virtual ~PhotoStore() = default;

    // Stores the picture at `path` for the row whose path is kept in
    // `pathColumn`. The message to show when it could not be stored.
    virtual std::optional<QString> attach(const QString& pathColumn, const QString& path) = 0;

    struct Shown {
        QImage thumbnail; // at most `size`
        QString name;     // the original file's name
    };
    // The stored photo of that row while the row holds `path`, made to fit `size`.
    virtual std::optional<Shown> stored(const QString& pathColumn, const QString& path,
                                        QSize size) = 0;

    static PhotoStore* current();
    static void setCurrent(PhotoStore* store);
};

} // namespace forms
