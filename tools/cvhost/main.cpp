// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// cvhost: drives automation objects from JSON lines on standard input (see README.md).
#include "cvhost/CommandHost.h"
#include "hostkit/ToolStart.h"
#include "platform/UiTranslations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    // Without a display the host still runs: controls get offscreen windows.
    CorvaneVorlan::prepareToolStart();
    // Help only: without it a user's "cvhost --help" waited silently for requests. Other
    // arguments are left to Qt (-platform, -style), as before. The help needs no display: it is
    // printed before the GUI application exists, in the user's language. The requests and
    // answers are never translated: peers parse them.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            QCoreApplication help(argc, argv);
            CorvaneVorlan::installUiTranslations(QStringLiteral("cvtools"),
                                                 QStringLiteral(":/cvtools/translations"));
            std::fputs(
                qPrintable(QCoreApplication::translate(
                    "cvhost", "usage: cvhost < REQUESTS\n"
                              "Reads one JSON request per line on standard input and answers one "
                              "line per\nrequest on standard output; events are lines of their "
                              "own. See cvhost(1).\n")),
                stdout);
            return 0;
        }
    QApplication app(argc, argv);
    app.setApplicationName(u"cvhost"_s);
    app.setQuitOnLastWindowClosed(false);
    // The dialogs the library shows have Qt's standard buttons: in the user's language too.
    CorvaneVorlan::installUiTranslations(QStringLiteral("qtbase"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    CorvaneVorlan::CommandHost host([](const QByteArray& line) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    // Standard input is read on its own thread so that the event loop (timer ticks, events)
    // keeps running while the host waits for the next request.
    std::thread reader([&host] {
        std::string line;
        while (std::getline(std::cin, line))
            host.enqueue(QByteArray::fromStdString(line));
        host.finishInput();
    });
    reader.detach();
    return app.exec();
}
