#include "document/zip_package.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace document {

namespace {

const QString contentTypesName = QStringLiteral("[Content_Types].xml");

store::Error zipError(const QString& what) {
    return store::Error{store::Error::Code::Io, what};
}

// Formats that gain nothing from deflating.
bool alreadyCompressed(const QString& name) {
    static const QStringList suffixes{".jpg", ".jpeg", ".png",  ".gif", ".tif", ".tiff",
                                      ".zip", ".docx", ".xlsx", ".emz", ".wdp"};
    const QString lower = name.toLower();
    for (const QString& s : suffixes)
        if (lower.endsWith(s))
            return true;
    return false;
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

} // namespace

store::Result<PackageParts> readPackage(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return store::Error{store::Error::Code::Missing,
                            QStringLiteral("O arquivo %1 não existe.").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return store::Error{store::Error::Code::Invalid,
                            QStringLiteral("O arquivo %1 não pode ser lido.").arg(path)};
    // Read through memory: libzip's own file opening does not understand
    // every path the user can choose.
    const QByteArray data = file.readAll();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &error);
    if (!source)
        return zipError(QStringLiteral("Memória insuficiente."));
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        zip_source_free(source);
        zip_error_fini(&error);
        return store::Error{store::Error::Code::Invalid,
                            QStringLiteral("O arquivo %1 não é um documento válido.").arg(path)};
    }
    PackageParts parts;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0)
            continue;
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith('/'))
            continue;
        zip_file_t* entry = zip_fopen_index(archive.get(), zip_uint64_t(i), 0);
        if (!entry)
            return store::Error{store::Error::Code::Invalid,
                                QStringLiteral("O arquivo %1 está danificado.").arg(path)};
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(entry, bytes.data(), st.size);
        zip_fclose(entry);
        if (got != zip_int64_t(st.size))
            return store::Error{store::Error::Code::Invalid,
                                QStringLiteral("O arquivo %1 está danificado.").arg(path)};
        parts[name] = bytes;
    }
    return parts;
}

store::Result<QByteArray> writePackage(const PackageParts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        return zipError(QStringLiteral("Memória insuficiente."));
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        return zipError(QStringLiteral("Não foi possível montar o documento."));
    }
    auto add = [&](const QString& name, const QByteArray& bytes) {
        // The bytes live in `parts` until zip_close has read them.
        zip_source_t* src =
            zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!src)
            return false;
        const zip_int64_t index =
            zip_file_add(archive, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 alreadyCompressed(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
        return true;
    };
    bool ok = true;
    if (auto it = parts.find(contentTypesName); it != parts.end())
        ok = add(it->first, it->second);
    for (const auto& [name, bytes] : parts)
        if (ok && name != contentTypesName)
            ok = add(name, bytes);
    if (!ok || zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        return zipError(QStringLiteral("Não foi possível montar o documento."));
    }
    QByteArray out;
    if (zip_source_open(buffer) == 0) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_source_stat(buffer, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            out.resize(qsizetype(st.size));
            if (zip_source_read(buffer, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    if (out.isEmpty())
        return zipError(QStringLiteral("Não foi possível montar o documento."));
    return out;
}

} // namespace document
