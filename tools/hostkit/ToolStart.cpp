// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hostkit/ToolStart.h"

#include <QString>
#include <QtGlobal>

namespace CorvaneVorlan {

namespace {

QtMessageHandler qtHandler = nullptr;

// cron and a plain root shell start programs without a session's runtime folder; Qt then uses
// one of its own below /tmp and says so at every start. A scheduled job's output is mailed to
// its owner, so that notice, which asks nothing of anyone, is left out.
void withoutSessionNotice(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    qtHandler(type, context, message);
}

} // namespace

void prepareToolStart() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && !qtHandler)
        qtHandler = qInstallMessageHandler(withoutSessionNotice);
}

} // namespace CorvaneVorlan
