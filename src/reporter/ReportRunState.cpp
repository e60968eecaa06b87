// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/ReportRunState.h"
#include "shared/Blanks.h"

namespace cv {

void ReportRunState::setGraphicFolderPath(const QString& value) {
    QString path = Blanks::trimmed(value);
    if (!path.startsWith('/'))
        return;
    // "/pics" becomes "/pics/" while "/" stays as it is, so a file name can follow directly.
    if (!path.endsWith('/'))
        path += '/';
    GraphicFolderPath_ = path;
}

void ReportRunState::setThePicFields(const QString& value) {
    // An empty value is stored too, clearing the previous fields.
    thePicFields_ = Blanks::trimmed(value);
}

} // namespace cv
