#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>

namespace cv {

// A text file kept open to append quoted records to (the form QuotedRecord describes), for a
// writer that appends many: each record goes out in one system call, unbuffered, so a reader of
// the file (or a cancel that cuts it back) only ever sees whole records.
class QuotedRecordFile {
public:
    // Opens `path` for appending, creating it when missing; closes any file open before.
    bool open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return file_.fileName(); }
    // False when the file is not open or the record could not be written whole.
    bool append(QStringView text);
    void close() { file_.close(); }

private:
    QFile file_;
    // Kept between records so that its memory is reused.
    QByteArray record_;
    QStringEncoder utf8_{QStringEncoder::Utf8};
};

} // namespace cv
