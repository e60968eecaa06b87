// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvregsvr: registers (or with -u unregisters) a control library, as its installer does, by
// calling the library's own DllRegisterServer / DllUnregisterServer.
#include "automation/ComRegistration.h"
#include "platform/UiTranslations.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLibraryInfo>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Its messages in the user's language (the options and the entry points' names stay), Qt's
    // own too (why a library cannot be loaded).
    CorvaneVorlan::installUiTranslations(QStringLiteral("qtbase"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    CorvaneVorlan::installUiTranslations(QStringLiteral("cvtools"),
                                         QStringLiteral(":/cvtools/translations"));
    QStringList args = app.arguments().mid(1);
    const QString usage = QCoreApplication::translate("cvregsvr", "usage: cvregsvr [-u] LIBRARY\n");
    if (args.contains("-h"_L1) || args.contains("--help"_L1)) {
        std::fputs(qPrintable(usage), stdout);
        std::fputs(qPrintable(QCoreApplication::translate(
                       "cvregsvr", "Registers the control classes of LIBRARY for the user (in "
                                   "$XDG_CONFIG_HOME),\nor with -u removes their registration. "
                                   "See cvregsvr(1).\n")),
                   stdout);
        return 0;
    }
    const bool unregister = args.removeAll(u"-u"_s) > 0;
    if (args.size() != 1) {
        std::fputs(qPrintable(usage), stderr);
        return 2;
    }
    QLibrary library(args.first());
    if (!library.load()) {
        std::fprintf(stderr, "cvregsvr: %s\n", qPrintable(library.errorString()));
        return 1;
    }
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto fn = reinterpret_cast<CorvaneVorlan::DllRegistrationFn>(library.resolve(entry));
    if (!fn) {
        std::fprintf(stderr, "cvregsvr: %s\n",
                     qPrintable(QCoreApplication::translate("cvregsvr", "%1 exports no %2")
                                    .arg(args.first(), QLatin1String(entry))));
        return 1;
    }
    if (fn() != CorvaneVorlan::S_OK_) {
        std::fprintf(
            stderr, "cvregsvr: %s\n",
            qPrintable(
                QCoreApplication::translate("cvregsvr", "%1 failed").arg(QLatin1String(entry))));
        return 1;
    }
    return 0;
}
