#pragma once

#include "document/work_folder.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace document {

// A photo row whose picture could not be read: its title and path as typed.
struct MissingPhoto {
    QString title;
    QString path;
};

// Where a document finds the pictures of photo rows: the copies stored with
// the case first, else the files the rows name. A row whose picture cannot
// be found is noted, so that it is never left out without a word.
class PhotoSource {
public:
    // The stored copy of the photo of rows whose path field holds `path`,
    // written into a private folder. False when it cannot be written.
    bool addStored(const QString& path, const QByteArray& bytes, const QString& extension);

    // The picture file for a row: the stored copy, else `path` when it
    // names a file. "" when `path` is empty; "" and noted as missing when
    // there is nothing to read.
    QString fileFor(const QString& path, const QString& title);

    // The rows noted missing since the last call, in the order met, each once.
    std::vector<MissingPhoto> takeMissing() { return std::exchange(missing_, {}); }

    // The file for a row through `source`, or, without one, `path` when it
    // names a file (the way of a document written without a case).
    static QString fileFor(PhotoSource* source, const QString& path, const QString& title);

private:
    std::unique_ptr<WorkFolder> folder_;
    QHash<QString, QString> stored_; // path as typed -> stored copy
    std::vector<MissingPhoto> missing_;
};

// "Aviso: a foto '<título>' não foi encontrada em <caminho>; o laudo foi gerado sem ela."
QString missingPhotoWarning(const MissingPhoto& photo);
// "A foto '<título>' não foi encontrada em <caminho>. Gerar o laudo sem ela?"
QString missingPhotoQuestion(const MissingPhoto& photo);

} // namespace document
