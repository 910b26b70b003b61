#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

// A real, tiny file system (tmpfs) that can be filled up, for the full-disk
// paths. Mounting needs root or a user namespace; `mounted()` says whether
// it worked, so that a test can skip where the machine does not allow it.
// A read-only one refuses writes even to root, unlike a folder's permissions.
class TinyDisk {
public:
    enum class Access { ReadWrite, ReadOnly };
    explicit TinyDisk(int kilobytes = 256, Access access = Access::ReadWrite) {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        const unsigned long flags = access == Access::ReadOnly ? MS_RDONLY : 0;
        mounted_ = dir_.isValid() && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(),
                                             "tmpfs", flags, options.constData()) == 0;
    }
    ~TinyDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return dir_.path() + "/" + name; }

    // Fills the disk to its last byte with a file of its own.
    void fill() const {
        const int fd = ::open(QFile::encodeName(path(".filler")).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        const QByteArray block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        const char one = 'x';
        while (fd >= 0 && ::write(fd, &one, 1) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace testing_support
