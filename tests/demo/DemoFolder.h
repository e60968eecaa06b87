// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// What the demo's tests share: a copy of the demo's folder as the build leaves it, so that
// nothing the demo writes lands in the build.
namespace demofolder {

inline void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& e :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (e.isDir())
            copyTree(e.filePath(), to + '/' + e.fileName());
        else
            QFile::copy(e.filePath(), to + '/' + e.fileName());
    }
}

// The sample database, the pictures and the readme, with the program and its settings when
// `withProgram`; false when a file could not be copied.
inline bool copyDemo(const QString& to, bool withProgram) {
    QStringList files{"CvVorlanDemo.db", "Readme.txt"};
    if (withProgram)
        files << "CvVorlanDemo"
              << "CvVorlanDemo.ini";
    QDir().mkpath(to);
    for (const QString& file : files)
        if (!QFile::copy(QStringLiteral(CVDEMO_DIR "/") + file, to + '/' + file))
            return false;
    copyTree(CVDEMO_DIR "/Pictures", to + "/Pictures");
    return true;
}

} // namespace demofolder
