// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/QuotedRecordFile.h"

#include "platform/RegularFile.h"
#include "shared/QuotedRecord.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace CorvaneVorlan {

bool QuotedRecordFile::open(const QString& path) {
    return open(AT_FDCWD, path);
}

bool QuotedRecordFile::open(int folder, const QString& name) {
    close();
    path_ = name;
    fd_ = RegularFile::openAt(folder, name, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, error_);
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
    const qsizetype start = qsizetype(sizeof QuotedRecord::Start) - 1;
    const qsizetype end = qsizetype(sizeof QuotedRecord::End) - 1;
    record_.resize(start + utf8_.requiredSpace(text.size()) + end);
    std::memcpy(record_.data(), QuotedRecord::Start, start);
    char* at = utf8_.appendToBuffer(record_.data() + start, text);
    std::memcpy(at, QuotedRecord::End, end);
    return appendRecords(QByteArrayView(record_.constData(), at + end - record_.constData()));
}

// One write call normally takes all; the loop finishes what an interrupting signal or a nearly
// full disk cut short, and a write that takes nothing is a failure. What fails part-way is taken
// back: the file is cut to where the append began, which the first write tells (appends go to
// the end of the file, and the offset follows the bytes written).
bool QuotedRecordFile::appendRecords(QByteArrayView records) {
    if (fd_ < 0)
        return error_.isEmpty() ? fail(EBADF) : false;
    const char* next = records.data();
    qsizetype left = records.size();
    off_t start = -1;
    while (left > 0) {
        const ssize_t written = ::write(fd_, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            // Cut back the part written; the write's failure is what is reported, whether
            // the cut succeeds or not.
            if (start >= 0) {
                [[maybe_unused]] const int cut = ::ftruncate(fd_, start);
            }
            return fail(error);
        }
        if (start < 0 && written < left)
            start = ::lseek(fd_, 0, SEEK_CUR) - written;
        next += written;
        left -= written;
    }
    return true;
}

} // namespace CorvaneVorlan
