// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "DemoWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Copies the files and folders of `from` that `to` lacks; false when one could not be copied.
bool copyMissing(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    bool copied = true;
    for (const QFileInfo& entry :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            copied = copyMissing(entry.filePath(), target) && copied;
        else if (!QFileInfo::exists(target))
            copied = QFile::copy(entry.filePath(), target) && copied;
    }
    return copied;
}

// The sample files beside the program; the program itself and its reports stay behind.
const QLatin1StringView sampleFiles[] = {"CvVorlanDemo.db"_L1, "CvVorlanDemo.ini"_L1,
                                         "Readme.txt"_L1};

bool copySample(const QString& programFolder, const QString& userFolder) {
    if (!QDir().mkpath(userFolder))
        return false;
    const QDir program(programFolder);
    const QDir user(userFolder);
    bool copied = copyMissing(program.filePath(u"Pictures"_s), user.filePath(u"Pictures"_s));
    for (const QLatin1StringView file : sampleFiles)
        if (program.exists(file) && !user.exists(file))
            copied = QFile::copy(program.filePath(file), user.filePath(file)) && copied;
    return copied;
}

// The settings file marks a folder of sample files.
bool holdsSample(const QString& folder) {
    return QFileInfo(QDir(folder).filePath(QStringLiteral("CvVorlanDemo.ini"))).isFile();
}

} // namespace

QString demoSampleFolder(const QString& programFolder, const QString& installedFolder) {
    if (holdsSample(programFolder))
        return programFolder;
    const QString installed = QDir::cleanPath(QDir(programFolder).filePath(installedFolder));
    return holdsSample(installed) ? installed : programFolder;
}

QString demoWorkFolder(const QString& programFolder, const QString& userFolder) {
    if (QFileInfo(programFolder).isWritable() || userFolder.isEmpty())
        return programFolder;
    return copySample(programFolder, userFolder) ? userFolder : programFolder;
}

} // namespace CorvaneVorlan
