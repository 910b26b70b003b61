/*
 * Stores and reads the pictures of a case's photo rows in the `Fotos` child table, one row per
 * case and path column. `photoRow` and the Row overload of `storedPhoto` convert between
 * StoredPhoto and a table row. `storePhoto` replaces the photo of one column inside a transaction,
 * and the two readers select rows by case, or by case and column.
 */
#include "store/case_photos.h"

namespace store {

namespace {

constexpr const char* caseColumn = "reclamante";

Row photoRow(const QString& key, const StoredPhoto& p) {
    return {{caseColumn, Value(key)},      {"coluna", Value(p.column)},
            {"caminho", Value(p.path)},    {"nome", Value(p.name)},
            {"sha256", Value(p.sha256)},   {"formato", Value(p.format)},
            {"imagem", Value(p.image)}};
}

StoredPhoto storedPhoto(const Row& row) {
    return {row.value("coluna").text(), row.value("caminho").text(), row.value("nome").text(),
            row.value("sha256").text(), row.value("formato").text(),
            row.value("imagem").bytes()};
}

} // namespace

ChildTable photosTable() {
    // childTableOf adds the unique index over reclamante and coluna, so a case holds at most one
    // photo per column.
    return childTableOf({photoTable,
                         caseColumn,
                         {{caseColumn, Kind::Text},
                          {"coluna", Kind::Text},
                          {"caminho", Kind::Text},
                          {"nome", Kind::Text},
                          {"sha256", Kind::Text},
                          {"formato", Kind::Text},
                          {"imagem", Kind::Bytes}},
                         {}},
                        {"coluna"});
}

Status storePhoto(Database& db, const QString& key, const StoredPhoto& photo) {
    // The old photo of the column is removed before the new one is appended, in one transaction,
    // so the unique index does not refuse the new row.
    return db.transaction([&]() -> Status {
        if (Status s = db.removeWhere(photoTable, {{caseColumn, Value(key)},
                                                   {"coluna", Value(photo.column)}});
            !s)
            return s;
        return db.append(photoTable, photoRow(key, photo));
    });
}

Result<std::optional<StoredPhoto>> storedPhoto(Database& db, const QString& key,
                                               const QString& column) {
    auto rows = db.rowsWhere(photoTable, {{caseColumn, Value(key)}, {"coluna", Value(column)}});
    if (!rows)
        return rows.error();
    // No matching row is a success with no value, not an error.
    if (rows->empty())
        return std::optional<StoredPhoto>();
    return std::optional<StoredPhoto>(storedPhoto(rows->back()));
}

Result<std::vector<StoredPhoto>> storedPhotos(Database& db, const QString& key) {
    // Rows come in the order rowsWhere returns them, with no sort applied here.
    auto rows = db.rowsWhere(photoTable, {{caseColumn, Value(key)}});
    if (!rows)
        return rows.error();
    std::vector<StoredPhoto> photos;
    for (const Row& row : *rows)
        photos.push_back(storedPhoto(row));
    return photos;
}

} // namespace store
