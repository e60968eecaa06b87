// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>

namespace CorvaneVorlan {

// The file dialog's folder list: the current folder's ancestors from the root down, the current
// folder itself, then its subfolders by name without regard to letter case. Hidden folders (a
// name starting with ".") are left out, as the file list leaves out hidden files.
class FolderList {
public:
    struct Entry {
        QString path;
        QString name; // "/" for the root
        int depth = 0;
        bool open = false; // an ancestor or the current folder (drawn as an open folder)
    };

    // The current folder, absolute and clean, without a trailing "/" except for the root.
    const QString& Path() const { return Path_; }
    // Makes `folder` the current folder and lists it; false (and nothing changes) when it is not
    // a folder that can be opened.
    bool setPath(const QString& folder);

    const QList<Entry>& entries() const { return entries_; }
    // The position of the current folder in `entries`.
    int currentIndex() const { return currentIndex_; }

private:
    QString Path_;
    QList<Entry> entries_;
    int currentIndex_ = -1;
};

} // namespace CorvaneVorlan
