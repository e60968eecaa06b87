// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "filedialog/FileList.h"

#include <QDir>

namespace CorvaneVorlan {

bool FileList::setPath(const QString& folder) {
    if (folder == Path_)
        return false;
    Path_ = folder;
    Refresh();
    return true;
}

bool FileList::setPattern(const QString& patterns) {
    if (patterns == Pattern_)
        return false;
    Pattern_ = patterns;
    Refresh();
    return true;
}

void FileList::Refresh() {
    ListIndex = -1;
    // An empty path would make QDir list the process's current folder.
    if (Path_.isEmpty()) {
        entries_.clear();
        return;
    }
    QStringList filters = Pattern_.split(u';', Qt::SkipEmptyParts);
    // Qt takes the point in "*.*" literally, so a name such as README would be missed.
    for (QString& filter : filters)
        if (filter == QLatin1String("*.*"))
            filter = QStringLiteral("*");
    // QDir compares name filters without regard to case unless told otherwise.
    entries_ = QDir(Path_).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace CorvaneVorlan
