// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>

namespace CorvaneVorlan {

// A text file kept open to append quoted records to (the form QuotedRecord describes), for a
// writer that appends many: each append goes out in one system call, unbuffered, so a reader of
// the file (or a cancel that cuts it back) only ever sees whole records. An append that cannot be
// written whole (a full disk) is taken back, so the file never ends in a cut record (processes
// appending to one file take turns, as the message log's lock has them). A symbolic link at the
// path is never followed, and only a regular file is opened (RegularFile): the library's files stay
// where their folder puts them, and opening never waits.
class QuotedRecordFile {
public:
    QuotedRecordFile() = default;
    ~QuotedRecordFile() { close(); }
    QuotedRecordFile(const QuotedRecordFile&) = delete;
    QuotedRecordFile& operator=(const QuotedRecordFile&) = delete;

    // Opens `path` for appending, creating it when missing; closes any file open before.
    bool open(const QString& path);
    // The same for `name` in the folder open as `folder`; path() is then `name`.
    bool open(int folder, const QString& name);
    QString path() const { return path_; }
    // False when the file is not open or the record could not be written whole; the file is
    // then as it was before the call.
    bool append(QStringView text);
    // Appends `records`, UTF-8 text already in the record form (one record or several), in one
    // system call; false, with the file as it was, when they could not be written whole.
    bool appendRecords(QByteArrayView records);
    void close();
    // Why the last open or append failed, as the system says it ("No space left on device").
    const QString& errorString() const { return error_; }

private:
    bool fail(int error);

    int fd_ = -1;
    QString path_;
    QString error_;
    // Kept between records so that its memory is reused.
    QByteArray record_;
    QStringEncoder utf8_{QStringEncoder::Utf8};
};

} // namespace CorvaneVorlan
