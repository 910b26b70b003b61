// Stored photos are rows of their case: they move with a rename, go with a
// delete, never join a new case of the same name, and an older file gains
// their table when it is opened.
#include "store/case_photos.h"
#include "store/case_tables.h"
#include "support/temp_db.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using testing_support::TempDatabase;

store::StoredPhoto photo(const QString& column, const QByteArray& bytes) {
    return {column, "/fotos/" + column + ".jpg", column + ".jpg", "ab12", "jpg", bytes};
}

QList<QByteArray> images(store::Database& db, const QString& key) {
    QList<QByteArray> out;
    auto photos = store::storedPhotos(db, key);
    EXPECT_TRUE(photos);
    if (photos)
        for (const store::StoredPhoto& p : *photos)
            out << p.image;
    return out;
}

TEST(CasePhotos, AreKeptWholeAndReplacedPerRow) {
    TempDatabase t;
    ASSERT_TRUE(store::createCase(*t.db, "Ana"));
    // Bytes with a zero and high bits come back as they went in.
    const QByteArray binary("\xFF\xD8\0\x01\x80zz", 7);
    ASSERT_TRUE(store::storePhoto(*t.db, "Ana", photo("local1", binary)));
    ASSERT_TRUE(store::storePhoto(*t.db, "Ana", photo("local2", "b")));
    ASSERT_TRUE(store::storePhoto(*t.db, "Ana", photo("local2", "c"))); // chosen again
    EXPECT_EQ(images(*t.db, "Ana"), (QList<QByteArray>{binary, "c"}));
    auto one = store::storedPhoto(*t.db, "Ana", "local1");
    ASSERT_TRUE(one && one->has_value());
    EXPECT_EQ((*one)->path, "/fotos/local1.jpg");
    EXPECT_EQ((*one)->name, "local1.jpg");
    EXPECT_EQ((*one)->sha256, "ab12");
}

TEST(CasePhotos, FollowRenameAndDelete) {
    TempDatabase t;
    ASSERT_TRUE(store::createCase(*t.db, "Ana"));
    ASSERT_TRUE(store::createCase(*t.db, "Bia"));
    ASSERT_TRUE(store::storePhoto(*t.db, "Ana", photo("local1", "a")));
    ASSERT_TRUE(store::storePhoto(*t.db, "Bia", photo("local1", "b")));

    // A refused rename moves nothing.
    EXPECT_FALSE(store::renameCase(*t.db, "Ana", "Bia"));
    EXPECT_EQ(images(*t.db, "Ana"), QList<QByteArray>{"a"});

    ASSERT_TRUE(store::renameCase(*t.db, "Ana", "Carla"));
    EXPECT_TRUE(images(*t.db, "Ana").isEmpty());
    EXPECT_EQ(images(*t.db, "Carla"), QList<QByteArray>{"a"});

    ASSERT_TRUE(store::deleteCase(*t.db, "Carla"));
    EXPECT_TRUE(images(*t.db, "Carla").isEmpty());
    EXPECT_EQ(images(*t.db, "Bia"), QList<QByteArray>{"b"}); // another case's stay

    // A new case under the deleted name starts without photos; one made from
    // a case file brings its own.
    ASSERT_TRUE(store::createCase(*t.db, "Carla", {},
                                  {{"Fotos", {store::Row{{"coluna", "local2"},
                                                         {"imagem", QByteArray("novo")}}}}}));
    EXPECT_EQ(images(*t.db, "Carla"), QList<QByteArray>{"novo"});
}

TEST(CasePhotos, AnOlderFileGainsTheirTable) {
    TempDatabase t;
    const QString path = t.path();
    t.db.reset();
    QFile::remove(path);
    // A file made before photos were stored: the case tables alone.
    store::Schema older;
    for (const auto& table : store::caseTables)
        older.addTable({table.name, table.key, {{table.key, store::Kind::Text}}, {}});
    {
        auto db = store::Database::open(path, testing_support::testPassword, older,
                                        store::Database::OpenMode::CreateNew);
        ASSERT_TRUE(db);
        ASSERT_TRUE(store::createCase(**db, "Ana"));
        EXPECT_TRUE((*db)->storedColumns("Fotos").isEmpty());
    }
    auto db = t.reopen();
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->storedColumns("Fotos").contains("imagem"));
    ASSERT_TRUE(store::storePhoto(*db, "Ana", photo("local1", "a")));
    EXPECT_EQ(images(*db, "Ana"), QList<QByteArray>{"a"});
}

} // namespace
