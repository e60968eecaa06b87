#include "shared/QuotedRecordFile.h"

namespace cv {

bool QuotedRecordFile::open(const QString& path) {
    file_.close();
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

bool QuotedRecordFile::append(QStringView text) {
    if (!file_.isOpen())
        return false;
    record_.resize(utf8_.requiredSpace(text.size()) + 3);
    char* out = record_.data();
    *out++ = '"';
    out = utf8_.appendToBuffer(out, text);
    *out++ = '"';
    *out++ = '\r';
    *out++ = '\n';
    const qint64 size = out - record_.constData();
    return file_.write(record_.constData(), size) == size;
}

} // namespace cv
