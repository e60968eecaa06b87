#include "shared/QuotedRecord.h"

#include "shared/QuotedRecordFile.h"

namespace cv {

bool QuotedRecord::append(const QString& path, const QString& text) {
    QuotedRecordFile file;
    return file.open(path) && file.append(text);
}

} // namespace cv
