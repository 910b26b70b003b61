#pragma once

#include "document/photo_source.h"
#include "forms/photo_rows.h"
#include "store/database.h"

#include <vector>

namespace app {

// The photo rows of every screen that keeps a case: the main window's and
// the examination modules'.
const std::vector<forms::PhotoRow>& casePhotoRows();

// Stores the picture at `path` inside the database as the photo of the row
// whose path is kept in `pathColumn`, for the case `key`: upright, at most
// 300 dpi at its printed size, with its name and digest. The file is only
// read. An error naming the file when it cannot be read as a picture.
store::Status attachPhoto(store::Database& db, const QString& key, const QString& pathColumn,
                          const QString& path);

struct PhotoEmbedding {
    int stored = 0;        // photos stored now
    int alreadyStored = 0; // rows whose photo was stored before
    std::vector<document::MissingPhoto> missing; // rows whose path cannot be read
};

// "Incorporar fotos ao caso": stores the photo of every photo row of the
// stored case whose path names a picture and whose photo is not stored yet
// (from that same path), in one transaction.
store::Result<PhotoEmbedding> embedCasePhotos(store::Database& db, const QString& key);

// What the command and the menu say afterwards: how many photos were
// stored, one line each; and one line for each photo that was not.
QStringList embeddingReport(const PhotoEmbedding& embedding);
QString notEmbeddedLine(const document::MissingPhoto& photo);

} // namespace app
