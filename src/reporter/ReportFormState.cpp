// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reporter/ReportFormState.h"
#include "shared/Blanks.h"

namespace CorvaneVorlan {

// Cleans up the form's two text settings before storing them; only the folder setter can refuse a
// value, and it does so silently.
void ReportFormState::setGraphicFolderPath(const QString& value) {
    QString path = Blanks::trimmed(value);
    // An empty value is refused too, so a folder once set cannot be cleared.
    if (!path.startsWith(u'/'))
        return;
    if (!path.endsWith(u'/'))
        path += u'/';
    GraphicFolderPath_ = path;
}

void ReportFormState::setThePicFields(const QString& value) {
    thePicFields_ = Blanks::trimmed(value);
}

} // namespace CorvaneVorlan
