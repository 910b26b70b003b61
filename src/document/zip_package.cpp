#include "document/zip_package.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>
#include <memory>
#include <unistd.h>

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

namespace {

// A zip target writing straight into an open file: the package goes to the
// disk as it is assembled, never whole into memory. libzip writes each entry
// and then seeks back to complete its header, so the file must seek.
struct FileTarget {
    int fd = -1;
    int failure = 0; // errno of the first failed write or seek
    zip_error_t error;
};

zip_int64_t fail(FileTarget& t, int zipCode, int systemError) {
    if (t.failure == 0)
        t.failure = systemError ? systemError : EIO;
    zip_error_set(&t.error, zipCode, systemError);
    return -1;
}

zip_int64_t fileTarget(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    FileTarget& t = *static_cast<FileTarget*>(state);
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
            ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE,
            ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
            ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
    case ZIP_SOURCE_STAT: { // a new, empty archive
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = 0;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&t.error, data, length);
    case ZIP_SOURCE_WRITE: {
        const char* bytes = static_cast<const char*>(data);
        zip_uint64_t left = length;
        while (left > 0) {
            const ssize_t n = ::write(t.fd, bytes, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return fail(t, ZIP_ER_WRITE, n < 0 ? errno : ENOSPC);
            bytes += n;
            left -= zip_uint64_t(n);
        }
        return zip_int64_t(length);
    }
    case ZIP_SOURCE_SEEK_WRITE: {
        auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &t.error);
        if (!args)
            return -1;
        if (::lseek(t.fd, off_t(args->offset), args->whence) < 0)
            return fail(t, ZIP_ER_SEEK, errno);
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
        const off_t at = ::lseek(t.fd, 0, SEEK_CUR);
        return at < 0 ? fail(t, ZIP_ER_TELL, errno) : zip_int64_t(at);
    }
    case ZIP_SOURCE_OPEN: // reading: the new archive is empty
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_SEEK:
    case ZIP_SOURCE_TELL:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
    case ZIP_SOURCE_BEGIN_WRITE:
    case ZIP_SOURCE_COMMIT_WRITE: // the caller flushes and closes the file
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
        return 0;
    default:
        zip_error_set(&t.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Adds every part to `archive`, "[Content_Types].xml" first. Byte parts are
// read from `parts` (which must outlive zip_close), file parts from their
// files when the archive is written.
bool addParts(zip_t* archive, const PackageParts& parts, const PackageFiles& files) {
    auto add = [&](const QString& name, zip_source_t* src) {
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
    auto addBytes = [&](const QString& name, const QByteArray& bytes) {
        return add(name,
                   zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0));
    };
    if (auto it = parts.find(contentTypesName);
        it != parts.end() && !addBytes(it->first, it->second))
        return false;
    for (const auto& [name, bytes] : parts)
        if (name != contentTypesName && !addBytes(name, bytes))
            return false;
    for (const auto& [name, file] : files)
        if (!parts.count(name) &&
            !add(name, zip_source_file(archive, QFile::encodeName(file).constData(), 0, 0)))
            return false;
    return true;
}

} // namespace

int writePackageTo(int fd, const PackageParts& parts, const PackageFiles& files) {
    FileTarget target;
    target.fd = fd;
    zip_error_init(&target.error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* sink = zip_source_function_create(fileTarget, &target, &error);
    if (!sink)
        return ENOMEM;
    zip_t* archive = zip_open_from_source(sink, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(sink);
        zip_error_fini(&error);
        return EIO;
    }
    if (!addParts(archive, parts, files) || zip_close(archive) != 0) {
        zip_discard(archive);
        zip_error_fini(&target.error);
        // A failed write says why (a full disk above all); anything else,
        // such as a picture file gone, is an input/output failure.
        return target.failure ? target.failure : EIO;
    }
    zip_error_fini(&target.error);
    return 0;
}

store::Result<QByteArray> writePackage(const PackageParts& parts, const PackageFiles& files) {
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
    if (!addParts(archive, parts, files) || zip_close(archive) != 0) {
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
