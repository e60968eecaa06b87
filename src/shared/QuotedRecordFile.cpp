#include "shared/QuotedRecordFile.h"

#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace cv {

bool QuotedRecordFile::open(const QString& path) {
    close();
    path_ = path;
    fd_ = RegularFile::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, error_);
    return fd_ >= 0;
}

void QuotedRecordFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool QuotedRecordFile::fail(int error) {
    error_ = QString::fromLocal8Bit(std::strerror(error));
    return false;
}

bool QuotedRecordFile::append(QStringView text) {
    if (fd_ < 0)
        return error_.isEmpty() ? fail(EBADF) : false;
    record_.resize(utf8_.requiredSpace(text.size()));
    const char* end = utf8_.appendToBuffer(record_.data(), text);
    const QByteArrayView utf8(record_.constData(), end - record_.constData());
    return writeRecord({&utf8, 1});
}

bool QuotedRecordFile::appendUtf8(std::span<const QByteArrayView> pieces) {
    if (fd_ < 0)
        return error_.isEmpty() ? fail(EBADF) : false;
    return writeRecord(pieces);
}

// One writev call normally takes the whole record; the loop finishes one that an interrupting
// signal or a nearly full disk cut short, and a write that takes nothing is a failure. A record
// has few pieces (far fewer than IOV_MAX). A record that fails part-way is taken back: the file
// is cut to where the record began, which the first write tells (appends go to the end of the
// file, and the offset follows the bytes written).
bool QuotedRecordFile::writeRecord(std::span<const QByteArrayView> text) {
    static const char quote[] = "\"";
    static const char end[] = "\"\r\n";
    parts_.clear();
    parts_.push_back({const_cast<char*>(quote), 1});
    for (QByteArrayView piece : text)
        if (!piece.isEmpty())
            parts_.push_back({const_cast<char*>(piece.data()), size_t(piece.size())});
    parts_.push_back({const_cast<char*>(end), 3});
    iovec* next = parts_.data();
    int left = int(parts_.size());
    off_t start = -1;
    while (left > 0) {
        const ssize_t written = ::writev(fd_, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            if (start >= 0)
                ::ftruncate(fd_, start);
            return fail(error);
        }
        if (start < 0)
            start = ::lseek(fd_, 0, SEEK_CUR) - written;
        // Past the parts written whole, into the one written in part.
        for (size_t n = size_t(written); n > 0;) {
            const size_t taken = std::min(n, next->iov_len);
            next->iov_base = static_cast<char*>(next->iov_base) + taken;
            next->iov_len -= taken;
            n -= taken;
            if (next->iov_len == 0)
                ++next, --left;
        }
    }
    return true;
}

} // namespace cv
