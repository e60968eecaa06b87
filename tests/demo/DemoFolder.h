#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

// What the demo's tests share: a copy of the demo's folder as the build leaves it (so nothing
// the demo writes lands in the build), and the library registered as cvregsvr registers it, in
// the configuration folders `env` names.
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

// cvregsvr's standard error when it failed; empty when the library is registered.
inline QString registerLibrary(const QProcessEnvironment& env) {
    QProcess reg;
    reg.setProcessEnvironment(env);
    reg.start(CVREGSVR, {CVLIBRARY});
    if (!reg.waitForFinished(30000) || reg.exitCode() != 0)
        return "cvregsvr failed: " + QString::fromLocal8Bit(reg.readAllStandardError());
    return {};
}

} // namespace demofolder
