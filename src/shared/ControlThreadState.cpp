// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "shared/ControlThreadState.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace CorvaneVorlan {

namespace {
// An address inside the library itself: a function's address may resolve to a stub in the
// program that calls it, a file-local object's never does.
const char libraryAnchor = 0;
} // namespace

QString ControlThreadState::libraryFile() {
    Dl_info info{};
    if (dladdr(&libraryAnchor, &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

QString ControlThreadState::libraryFolder() {
    const QString file = libraryFile();
    QString folder = file.isEmpty() ? QStringLiteral(".") : QFileInfo(file).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

ControlThreadState& ControlThreadState::forThread() {
    thread_local ControlThreadState shared{libraryFolder(), {}};
    return shared;
}

} // namespace CorvaneVorlan
