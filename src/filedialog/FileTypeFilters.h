// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace CorvaneVorlan {

// The file-type choices of the file dialog. A choice is a `DirFileType` value (0 `Cv_All_Files`
// to 7 `Cv_Movie_Files`); the dialog's file-type box lists the captions in the same order, so its
// selected index is the choice.
class FileTypeFilters {
public:
    FileTypeFilters() = delete;

    // The wildcard patterns of a choice, separated by ";" without spaces. Values outside 1 to 7
    // (the box reports -1 with nothing selected) give "*.*", so the dialog then lists all files.
    static QString FileTypePatterns(int fileType);

    // The eight captions of the file-type box: "All", "Documents", ... "Movie".
    static QStringList FileTypeCaptions();
};

} // namespace CorvaneVorlan
