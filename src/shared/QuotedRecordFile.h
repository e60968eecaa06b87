#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>

namespace cv {

// A text file kept open to append quoted records to (the form QuotedRecord describes), for a
// writer that appends many: each record goes out in one system call, unbuffered, so a reader of
// the file (or a cancel that cuts it back) only ever sees whole records. A symbolic link at the
// path is never followed: the library's files stay where their folder puts them.
class QuotedRecordFile {
public:
    QuotedRecordFile() = default;
    ~QuotedRecordFile() { close(); }
    QuotedRecordFile(const QuotedRecordFile&) = delete;
    QuotedRecordFile& operator=(const QuotedRecordFile&) = delete;

    // Opens `path` for appending, creating it when missing; closes any file open before.
    bool open(const QString& path);
    bool isOpen() const { return fd_ >= 0; }
    QString path() const { return path_; }
    // False when the file is not open or the record could not be written whole.
    bool append(QStringView text);
    // The same for a text that is UTF-8 already.
    bool appendUtf8(QByteArrayView text);
    void close();
    // Why the last open or append failed, as the system says it ("No space left on device").
    const QString& errorString() const { return error_; }

private:
    bool fail(int error);
    // Writes the record that `record_` holds up to `end`, which leaves room for the closing
    // quotation mark and line break.
    bool writeRecord(char* end);

    int fd_ = -1;
    QString path_;
    QString error_;
    // Kept between records so that its memory is reused.
    QByteArray record_;
    QStringEncoder utf8_{QStringEncoder::Utf8};
};

} // namespace cv
