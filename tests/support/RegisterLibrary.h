// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QProcess>
#include <QString>

// Registers the control library as cvregsvr does, in the configuration folders that `env` names
// (tests keep their registrations private). The including test defines CVREGSVR and CVLIBRARY.
// Returns cvregsvr's complaint when it failed; empty when the library is registered.
inline QString registerLibrary(const QProcessEnvironment& env) {
    QProcess reg;
    reg.setProcessEnvironment(env);
    reg.start(CVREGSVR, {CVLIBRARY});
    if (!reg.waitForFinished(30000) || reg.exitCode() != 0)
        return "cvregsvr failed: " + QString::fromLocal8Bit(reg.readAllStandardError());
    return {};
}
