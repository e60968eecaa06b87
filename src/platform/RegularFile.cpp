// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/RegularFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CorvaneVorlan {

namespace {

QString reason(int error, int flags) {
    // ENXIO: a FIFO opened for writing that no process reads, or a device with nothing behind it.
    if (error == ENXIO)
        return RegularFile::notRegular();
    if (error == ELOOP && (flags & O_NOFOLLOW))
        return QStringLiteral("it is a symbolic link, which is never followed");
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString RegularFile::notRegular() {
    return QStringLiteral("it is not a regular file");
}

// O_NONBLOCK makes open() return at once on a FIFO, and O_NOCTTY keeps a terminal named by the
// path from becoming the process's controlling terminal before it is refused. On a regular file
// O_NONBLOCK changes nothing; it is cleared again so the descriptor behaves as any other.
int RegularFile::open(const QString& path, int flags, QString& error) {
    return openAt(AT_FDCWD, path, flags, error);
}

int RegularFile::openAt(int folder, const QString& name, int flags, QString& error) {
    const int fd = ::openat(folder, QFile::encodeName(name).constData(),
                            flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = reason(errno, flags);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = notRegular();
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    error.clear();
    return fd;
}

} // namespace CorvaneVorlan
