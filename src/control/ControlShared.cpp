/*
 * Finds the folder this library was loaded from and uses it to start each thread's shared control
 * state.
 */
#include "control/ControlShared.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace cv {

QString ControlShared::libraryFile() {
    Dl_info info{};
    // Looking up an address inside this code yields the library's own path, not the host
    // program's.
    if (dladdr(reinterpret_cast<const void*>(&ControlShared::libraryFile), &info) == 0 ||
        !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

QString ControlShared::libraryFolder() {
    const QString file = libraryFile();
    QString folder = file.isEmpty() ? QStringLiteral(".") : QFileInfo(file).absolutePath();
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

ControlShared& ControlShared::forThread() {
    // Built on a thread's first call; changes stay on that thread.
    thread_local ControlShared shared{libraryFolder(), {}, {}};
    return shared;
}

} // namespace cv
