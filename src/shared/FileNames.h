// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace CorvaneVorlan {

// The four file-name operations the control publishes and the reporter and the file dialog call
// directly. `justFileName` and `FileFolder` work on the text alone; `ShortFileName` and
// `LongFileName` ask the file system. None of them fails: a step that cannot be done leaves its
// part of the result empty.
//
// Both "/" and "\" separate folders, so Windows-style texts give the same results as on Windows;
// ":" (the drive separator) counts only in a text that holds no folder separator at all.
class FileNames {
public:
    FileNames() = delete;

    // The name after the last folder separator (or, without one, after the last ":"), upper-cased
    // in the system locale. A text with no separator at all comes back unchanged, not upper-cased.
    static QString justFileName(const QString& pathName);

    // The name `justFileName` takes, as it is written (the file dialog shows and returns names
    // in the case the folder stores them, which a case-sensitive file system needs).
    static QString nameOf(const QString& pathName);

    // The text up to and including the separator `justFileName` used; empty without a separator.
    // FileFolder(p) + justFileName(p) spells p again, apart from letter case.
    static QString FileFolder(const QString& FullFileName);

    // Linux has no 8.3 names: an existing path comes back unchanged (one that exists only with
    // its "\\" read as "/" comes back with "/"), anything else as the empty text (the callers take
    // an empty result as "no such file").
    static QString ShortFileName(const QString& Long_Name);

    // Each component looked up in its folder without regard to letter case and given back as the
    // folder stores it, joined with "/". A component that cannot be found (nor anything after it)
    // leaves an empty name between its separators.
    static QString LongFileName(const QString& Short_Name);
};

} // namespace CorvaneVorlan
