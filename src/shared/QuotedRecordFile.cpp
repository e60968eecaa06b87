#include "shared/QuotedRecordFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace cv {

bool QuotedRecordFile::open(const QString& path) {
    close();
    path_ = path;
    error_.clear();
    fd_ = ::open(QFile::encodeName(path).constData(),
                 O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd_ >= 0 || fail(errno);
}

void QuotedRecordFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool QuotedRecordFile::fail(int error) {
    error_ = error == ELOOP ? QStringLiteral("it is a symbolic link, which is never followed")
                            : QString::fromLocal8Bit(std::strerror(error));
    return false;
}

bool QuotedRecordFile::append(QStringView text) {
    if (fd_ < 0)
        return error_.isEmpty() ? fail(EBADF) : false;
    record_.resize(utf8_.requiredSpace(text.size()) + 4);
    record_[0] = '"';
    return writeRecord(utf8_.appendToBuffer(record_.data() + 1, text));
}

bool QuotedRecordFile::appendUtf8(QByteArrayView text) {
    if (fd_ < 0)
        return error_.isEmpty() ? fail(EBADF) : false;
    record_.resize(text.size() + 4);
    record_[0] = '"';
    std::memcpy(record_.data() + 1, text.data(), size_t(text.size()));
    return writeRecord(record_.data() + 1 + text.size());
}

// One write call normally takes the whole record; the loop finishes one that an interrupting
// signal or a nearly full disk cut short, and a write that takes nothing is a failure.
bool QuotedRecordFile::writeRecord(char* out) {
    *out++ = '"';
    *out++ = '\r';
    *out++ = '\n';
    const char* from = record_.constData();
    while (from < out) {
        const ssize_t written = ::write(fd_, from, size_t(out - from));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return fail(written < 0 ? errno : ENOSPC);
        from += written;
    }
    return true;
}

} // namespace cv
