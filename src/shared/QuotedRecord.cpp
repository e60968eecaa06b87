#include "shared/QuotedRecord.h"

#include <QFile>

namespace cv {

bool QuotedRecord::append(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray record = '"' + text.toUtf8() + "\"\r\n";
    return file.write(record) == record.size();
}

} // namespace cv
