// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "filedialog/DriveList.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

// Takes a snapshot of the mounted volumes, sorted by mount point, and separately remembers the
// mount point shown. Reading the volumes again leaves that choice alone, so it can name a volume
// the snapshot no longer holds.
DriveList::DriveList() {
    refresh();
}

// A file bind-mounted over another (a container's /etc/hosts) is a mount but no drive.
void DriveList::refresh() {
    volumes_.clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(volume.rootPath()).isDir())
            continue;
        const QString name = volume.name();
        // A volume at /media/usb named PICS shows as "/media/usb [PICS]".
        volumes_.append({volume.rootPath(), name.isEmpty()
                                                ? volume.rootPath()
                                                : volume.rootPath() + u" ["_s + name + u']'});
    }
    std::sort(volumes_.begin(), volumes_.end(),
              [](const Volume& a, const Volume& b) { return a.rootPath < b.rootPath; });
}

int DriveList::indexOf(const QString& rootPath) const {
    // The match is exact text: "/mnt/" does not find "/mnt".
    for (int i = 0; i < volumes_.size(); ++i)
        if (volumes_[i].rootPath == rootPath)
            return i;
    return -1;
}

bool DriveList::setDrive(const QString& rootPath) {
    // The path is not looked up in volumes_. Drive_ starts empty, so the first non-empty path
    // counts as a change.
    if (rootPath == Drive_)
        return false;
    Drive_ = rootPath;
    return true;
}

QString DriveList::driveOf(const QString& folder) {
    const QStorageInfo volume(folder);
    return volume.isValid() ? volume.rootPath() : QStringLiteral("/");
}

} // namespace CorvaneVorlan
