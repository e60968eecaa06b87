// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "filedialog/FolderList.h"

#include <QDir>
#include <QFileInfo>

namespace CorvaneVorlan {

// Checks the folder before touching any member, then builds the ancestors from the cleaned path's
// text alone, without testing whether each can be opened.
bool FolderList::setPath(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isExecutable() || !QDir(folder).isReadable())
        return false;
    Path_ = QDir::cleanPath(info.absoluteFilePath());

    // `folder` may refer to a path held in `entries_`, so it must not be read after this.
    entries_.clear();
    QStringList names = Path_.split(u'/', Qt::SkipEmptyParts);
    QString path = QStringLiteral("/");
    entries_.append({path, path, 0, true});
    for (const QString& name : names) {
        path = QDir(path).filePath(name);
        entries_.append({path, name, int(entries_.size()), true});
    }
    currentIndex_ = int(entries_.size()) - 1;
    // Fixed before the loop grows the list, so subfolders share one depth: "/home/ann" gives open
    // entries 0, 1, 2 and subfolders 3.
    const int depth = int(entries_.size());
    const QDir current(Path_);
    for (const QString& name :
         current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        entries_.append({current.filePath(name), name, depth, false});
    return true;
}

} // namespace CorvaneVorlan
