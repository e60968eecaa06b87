// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Logs COUNT messages "TAG n" into APPFOLDER's message log, as one process of a program would:
// the message-log test runs two at once across a roll-over.
#include "control/MessageLog.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const int count = args[2].toInt();
    for (int n = 0; n < count; ++n)
        CorvaneVorlan::MessageLog::LogMessage(args[1], QStringLiteral("%1 %2").arg(args[3]).arg(n),
                                              nullptr);
    return 0;
}
