// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvregsvr: registers (or with -u unregisters) a control library, as its installer does, by
// calling the library's own DllRegisterServer / DllUnregisterServer.
#include "automation/ComRegistration.h"

#include <QCoreApplication>
#include <QLibrary>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const char* usage = "usage: cvregsvr [-u] LIBRARY\n";
    if (args.contains("-h") || args.contains("--help")) {
        std::fputs(usage, stdout);
        std::fputs("Registers the control classes of LIBRARY for the user (in $XDG_CONFIG_HOME),\n"
                   "or with -u removes their registration. See cvregsvr(1).\n",
                   stdout);
        return 0;
    }
    const bool unregister = args.removeAll("-u") > 0;
    if (args.size() != 1) {
        std::fputs(usage, stderr);
        return 2;
    }
    QLibrary library(args.first());
    if (!library.load()) {
        std::fprintf(stderr, "cvregsvr: %s\n", qPrintable(library.errorString()));
        return 1;
    }
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto fn = reinterpret_cast<cv::DllRegistrationFn>(library.resolve(entry));
    if (!fn) {
        std::fprintf(stderr, "cvregsvr: %s exports no %s\n", qPrintable(args.first()), entry);
        return 1;
    }
    if (fn() != cv::S_OK_) {
        std::fprintf(stderr, "cvregsvr: %s failed\n", entry);
        return 1;
    }
    return 0;
}
