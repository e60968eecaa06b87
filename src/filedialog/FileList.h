// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace CorvaneVorlan {

// The file dialog's file list: the ordinary files of one folder whose names match any of a list
// of wildcard patterns ("*.jpg;*.png"), by name without regard to letter case. Patterns match
// without regard to letter case too, and "*.*" matches every name, also one without a point, as
// it does on the platform the patterns come from. Hidden files are left out.
class FileList {
public:
    const QString& Path() const { return Path_; }
    // A new folder or pattern list reads the folder again (true); the same one changes nothing.
    bool setPath(const QString& folder);
    bool setPattern(const QString& patterns);
    // Reads the folder again.
    void Refresh();

    const QStringList& entries() const { return entries_; }
    int ListCount() const { return int(entries_.size()); }
    // The selected entry; -1 when none is.
    int ListIndex = -1;

private:
    QString Path_;
    QString Pattern_ = QStringLiteral("*.*");
    QStringList entries_;
};

} // namespace CorvaneVorlan
