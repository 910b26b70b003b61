/*
 * Gathers the photo rows of the case screens and stores the pictures they point to inside the
 * database. casePhotoRows is built once from the main screen and every exam module's screen.
 * attachPhoto stores one picture for one row. embedCasePhotos walks every photo row across the
 * stored case's rows and, in one transaction, stores those whose path is not stored yet, counting
 * the outcomes in a PhotoEmbedding. embeddingReport and notEmbeddedLine turn those counts into the
 * Portuguese lines shown afterwards.
 */
#include "app/case_photo_embedding.h"

#include "app/principal_screen.h"
#include "document/stored_picture.h"
#include "exams/exam_conventions.h"
#include "exams/exam_registry.h"
#include "store/case_photos.h"
#include "store/case_tables.h"

#include <QDir>

#include <algorithm>

namespace app {

namespace {

// Nothing when pictureToStore cannot read the file. The StoredPhoto keeps the column and the path
// as given, and embedCasePhotos compares against them later to tell whether a photo is already
// stored.
std::optional<store::StoredPhoto> prepared(const QString& pathColumn, const QString& path) {
    const auto picture = document::pictureToStore(path);
    if (!picture)
        return std::nullopt;
    return store::StoredPhoto{pathColumn,         path,
                              picture->name,      picture->sha256,
                              picture->extension, picture->bytes};
}

store::Error unreadable(const QString& path) {
    return store::Error{store::Error::Code::Invalid,
                        QStringLiteral("Não foi possível ler a foto %1.")
                            .arg(QDir::toNativeSeparators(path))};
}

// The stored row of each case table (absent tables give empty rows).
store::Result<std::vector<store::Row>> caseRows(store::Database& db, const QString& key) {
    std::vector<store::Row> rows;
    for (const auto& t : store::caseTables) {
        auto row = db.seek(t.name, key);
        if (!row)
            return row.error();
        // An absent table gives an empty Row, so the vector holds one entry per case table, in the
        // order of caseTables.
        rows.push_back(row->value_or(store::Row{}));
    }
    return rows;
}

} // namespace

const std::vector<forms::PhotoRow>& casePhotoRows() {
    // A function-local static, built once on first use; the language makes that first
    // initialisation happen only once even across threads.
    static const std::vector<forms::PhotoRow> rows = [] {
        std::vector<forms::PhotoRow> all = forms::photoRows(principalScreen());
        for (const exams::Module& m : exams::modules())
            if (m.examScreen)
                if (const exams::ExamScreen* exam = m.examScreen(); exam && exam->screen)
                    for (const forms::PhotoRow& row : forms::photoRows(*exam->screen))
                        all.push_back(row);
        return all;
    }();
    return rows;
}

store::Status attachPhoto(store::Database& db, const QString& key, const QString& pathColumn,
                          const QString& path) {
    const auto photo = prepared(pathColumn, path);
    if (!photo)
        return unreadable(path);
    return store::storePhoto(db, key, *photo);
}

store::Result<PhotoEmbedding> embedCasePhotos(store::Database& db, const QString& key) {
    auto rows = caseRows(db, key);
    if (!rows)
        return rows.error();
    // When every case table is empty, no case has this key.
    if (std::all_of(rows->begin(), rows->end(), [](const store::Row& r) { return r.isEmpty(); }))
        return store::Error{store::Error::Code::NotFound,
                            QStringLiteral("A perícia \"%1\" não foi encontrada.").arg(key)};
    // Read once, before the transaction; the already-stored test below compares column and path
    // against this list.
    auto stored = store::storedPhotos(db, key);
    if (!stored)
        return stored.error();
    PhotoEmbedding result;
    const store::Status done = db.transaction([&]() -> store::Status {
        for (const forms::PhotoRow& photoRow : casePhotoRows()) {
            // The first case row that holds the photo row's path column decides the outcome, and
            // each branch after that ends with break. A photo row is therefore handled at most
            // once, and an empty path ends its search.
            for (const store::Row& row : *rows) {
                if (!row.contains(photoRow.pathColumn))
                    continue;
                const QString path = row.value(photoRow.pathColumn).text();
                if (path.isEmpty())
                    break;
                const bool already =
                    std::any_of(stored->begin(), stored->end(), [&](const store::StoredPhoto& p) {
                        return p.column == photoRow.pathColumn && p.path == path;
                    });
                if (already) {
                    ++result.alreadyStored;
                    break;
                }
                // An unreadable file is recorded with the row's title instead of failing, so the
                // other photos are still stored.
                const auto photo = prepared(photoRow.pathColumn, path);
                if (!photo) {
                    result.missing.push_back({row.value(photoRow.titleColumn).text(), path});
                    break;
                }
                // A store failure returns its status from the transaction lambda and becomes
                // embedCasePhotos' error.
                if (store::Status s = store::storePhoto(db, key, *photo); !s)
                    return s;
                ++result.stored;
                break;
            }
        }
        return store::success();
    });
    if (!done)
        return done.error();
    return result;
}

QStringList embeddingReport(const PhotoEmbedding& embedding) {
    QStringList lines;
    // Example: stored 0, alreadyStored 2 gives "Nenhuma foto nova…" and then "2 fotos já estavam
    // incorporadas." With nothing stored or found, and one missing photo, only "Nenhuma foto
    // nova…" is produced.
    const int kept = embedding.stored + embedding.alreadyStored;
    if (kept == 0 && embedding.missing.empty())
        lines << QStringLiteral("Esta perícia não tem fotos.");
    else if (embedding.stored == 0)
        lines << QStringLiteral("Nenhuma foto nova foi incorporada à perícia.");
    else if (embedding.stored == 1)
        lines << QStringLiteral("1 foto foi incorporada à perícia.");
    else
        lines << QStringLiteral("%1 fotos foram incorporadas à perícia.").arg(embedding.stored);
    if (embedding.alreadyStored == 1)
        lines << QStringLiteral("1 foto já estava incorporada.");
    else if (embedding.alreadyStored > 1)
        lines << QStringLiteral("%1 fotos já estavam incorporadas.").arg(embedding.alreadyStored);
    // Missing photos get no line here; callers add one per photo with notEmbeddedLine.
    return lines;
}

QString notEmbeddedLine(const document::MissingPhoto& photo) {
    return QStringLiteral("A foto '%1' não foi encontrada em %2; ela não foi incorporada.")
        .arg(photo.title, QDir::toNativeSeparators(photo.path));
}

} // namespace app
