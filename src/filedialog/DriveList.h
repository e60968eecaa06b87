// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>

namespace CorvaneVorlan {

// The file dialog's drive list. Linux has no drive letters: the list shows the mounted volumes
// (those that are folders and ready), each by its mount point, and the drive of a folder is the
// mount point that holds it.
class DriveList {
public:
    struct Volume {
        QString rootPath; // the mount point, "/" for the root volume
        QString text;     // what the list shows: the mount point, and the volume's name if any
    };

    DriveList();

    // Reads the mounted volumes again, in order of their mount points.
    void refresh();
    const QList<Volume>& volumes() const { return volumes_; }
    // The position of the volume mounted at `rootPath`; -1 when none is.
    int indexOf(const QString& rootPath) const;

    // The mount point the list shows.
    const QString& Drive() const { return Drive_; }
    // Shows `rootPath`; false when the list showed it already (which is no change).
    bool setDrive(const QString& rootPath);

    // The mount point that holds `folder`; "/" when the folder cannot be asked.
    static QString driveOf(const QString& folder);

private:
    QList<Volume> volumes_;
    QString Drive_;
};

} // namespace CorvaneVorlan
