// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace CorvaneVorlan {

namespace {

bool isFolderSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

// Position of the separator that ends the folder part: the last folder separator, or the last ":"
// when the text holds no folder separator at all (so "D:\A:B\c.txt" splits at the last "\").
// -1 when there is neither.
qsizetype nameSeparatorIndex(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isFolderSeparator(path.at(i))) {
            return i;
        }
    }
    return path.lastIndexOf(u':');
}

// The name of the entry of `folder` that `name` denotes, as the folder stores it; the empty text
// when there is none. An exact match wins, so of "a.txt" and "A.TXT" each finds itself; otherwise
// the first entry in name order that matches without regard to case, hidden and system entries
// (sockets, broken links) included.
QString storedName(const QString& folder, const QString& name) {
    const QFileInfo exact(QDir(folder).filePath(name));
    if (exact.exists() || exact.isSymLink()) {
        return name;
    }
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return {};
}

} // namespace

QString FileNames::justFileName(const QString& pathName) {
    if (nameSeparatorIndex(pathName) < 0) {
        return pathName;
    }
    return QLocale::system().toUpper(nameOf(pathName));
}

QString FileNames::nameOf(const QString& pathName) {
    return pathName.mid(nameSeparatorIndex(pathName) + 1);
}

// Cut at the separator itself rather than by removing the upper-cased name from the end: upper
// case can change the length of a name ("ß" becomes "SS"), and such a name would then not be found
// again and the whole path would come back as its own folder.
QString FileNames::FileFolder(const QString& FullFileName) {
    return FullFileName.left(nameSeparatorIndex(FullFileName) + 1);
}

// A name may hold "\" on Linux, so the text is tried as it stands before "\" is read as a
// folder separator, as LongFileName reads it.
QString FileNames::ShortFileName(const QString& Long_Name) {
    if (Long_Name.isEmpty())
        return {};
    if (QFileInfo::exists(Long_Name))
        return Long_Name;
    const QString slashed = QString(Long_Name).replace(u'\\', u'/');
    return QFileInfo::exists(slashed) ? slashed : QString();
}

// A leading "X:" is a Windows drive: it is kept in front of the result, but names no folder here,
// so every component after it comes back empty ("C:\NOPE~1\X" gives "C://"). A path that starts
// with a separator is resolved from the root, any other from the current folder and stays
// relative. An empty component (a trailing or doubled separator) gives the folder's first entry,
// ".", so "/TMP/" becomes "/tmp/." and still names the folder.
QString FileNames::LongFileName(const QString& Short_Name) {
    if (Short_Name.isEmpty()) {
        return {};
    }
    QString result;
    QString rest = Short_Name;
    QString folder; // the folder the next component is looked up in; null once unresolvable
    bool separatorBeforeFirst = true;
    if (Short_Name.size() >= 2 && Short_Name.at(1) == u':') {
        result = Short_Name.left(2);
        rest = Short_Name.mid(2);
    } else if (isFolderSeparator(Short_Name.at(0))) {
        folder = QDir::rootPath();
    } else {
        folder = QDir::currentPath();
        separatorBeforeFirst = false;
    }
    if (!rest.isEmpty() && isFolderSeparator(rest.at(0))) {
        rest.remove(0, 1);
    }

    bool first = true;
    const QStringList components = rest.replace(u'\\', u'/').split(u'/');
    for (const QString& component : components) {
        QString name;
        if (!folder.isNull()) {
            // An empty component names the folder itself: it adds nothing to the folder looked
            // in, so a run of separators costs no more than its length.
            name = component.isEmpty() ? QStringLiteral(".") : storedName(folder, component);
            if (name.isEmpty())
                folder = QString();
            else if (!component.isEmpty())
                folder = QDir(folder).filePath(name);
        }
        if (!first || separatorBeforeFirst) {
            result += u'/';
        }
        result += name;
        first = false;
    }
    return result;
}

} // namespace CorvaneVorlan
