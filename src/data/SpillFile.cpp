// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/SpillFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace CorvaneVorlan {

std::unique_ptr<SpillFile> SpillFile::create() {
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        // File systems without unnamed files: a named one, removed at once.
        QByteArray name = folder + "/cvrowsXXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.constData());
    }
    return fd >= 0 ? std::unique_ptr<SpillFile>(new SpillFile(fd)) : nullptr;
}

SpillFile::~SpillFile() {
    for (const Extent& extent : extents_)
        ::munmap(const_cast<char*>(extent.base), ExtentSize);
    ::close(fd_);
}

const char* SpillFile::store(const char* bytes, size_t size, int lastRow) {
    if (size == 0 || size > ExtentSize)
        return nullptr;
    const std::lock_guard lock(mutex_);
    // Blocks start on a cache line, so cells are read aligned; a block never straddles two
    // extents: one that does not fit starts the next.
    off_t at = (end_ + BlockAlignment - 1) / BlockAlignment * BlockAlignment;
    if (at % off_t(ExtentSize) + off_t(size) > off_t(ExtentSize))
        at += off_t(ExtentSize) - at % off_t(ExtentSize);
    const size_t extent = size_t(at / off_t(ExtentSize));
    if (extent == extents_.size()) {
        // Mapped ahead of the file's end: only the bytes written are ever read.
        void* base = ::mmap(nullptr, ExtentSize, PROT_READ, MAP_SHARED, fd_,
                            off_t(extent) * off_t(ExtentSize));
        if (base == MAP_FAILED)
            return nullptr;
        extents_.push_back({static_cast<const char*>(base), lastRow});
    }
    for (size_t written = 0; written < size;) {
        const ssize_t n = ::pwrite(fd_, bytes + written, size - written, at + off_t(written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return nullptr;
        written += size_t(n);
    }
    end_ = at + off_t(size);
    Extent& e = extents_[extent];
    e.lastRow = std::max(e.lastRow, lastRow);
    return e.base + at % off_t(ExtentSize);
}

void SpillFile::releaseBefore(int row) {
    const std::lock_guard lock(mutex_);
    // The last extent is left alone: blocks of later rows may still go into it.
    for (; released_ + 1 < extents_.size() && extents_[released_].lastRow < row; ++released_)
        ::madvise(const_cast<char*>(extents_[released_].base), ExtentSize, MADV_DONTNEED);
}

} // namespace CorvaneVorlan
