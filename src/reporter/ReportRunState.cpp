#include "reporter/ReportRunState.h"

namespace cv {

void ReportRunState::setGraphicFolderPath(const QString& value) {
    QString path = value.trimmed();
    if (!path.startsWith('/'))
        return;
    if (!path.endsWith('/'))
        path += '/';
    GraphicFolderPath_ = path;
}

} // namespace cv
