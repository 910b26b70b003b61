#pragma once

#include "store/case_children.h"
#include "store/database.h"

#include <QByteArray>

#include <vector>

namespace store {

// The photographs a case keeps inside the database, one row per photo row
// of its screens, so the report never depends on the expert's own files.
inline constexpr const char* photoTable = "Fotos";

// A photo row's stored picture. It stands for the row only while the row's
// path field still holds `path`: choosing another file (or clearing the
// field) leaves it aside.
struct StoredPhoto {
    QString column;   // `coluna`: the column that keeps the row's path
    QString path;     // `caminho`: the path the row held when the photo was stored
    QString name;     // `nome`: the original file name
    QString sha256;   // `sha256`: digest of the original file, hex
    QString format;   // `formato`: the stored picture's file extension (jpg, png, ...)
    QByteArray image; // `imagem`: upright, at most 300 dpi at its printed size
};

// The photos as a table of many rows per case, one per photo row (`coluna`).
ChildTable photosTable();

// Stores `photo` as the one of its row (replacing an earlier one) for the case `key`.
Status storePhoto(Database& db, const QString& key, const StoredPhoto& photo);
// The stored photo of one row (by its path column) of the case `key`.
Result<std::optional<StoredPhoto>> storedPhoto(Database& db, const QString& key,
                                               const QString& column);
// The stored photos of the case `key`, in stored order.
Result<std::vector<StoredPhoto>> storedPhotos(Database& db, const QString& key);

} // namespace store
