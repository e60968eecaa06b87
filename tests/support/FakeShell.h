// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Shell.h"

#include <QMap>
#include <QStringList>

// A shell with registrations set by the test. Every start is recorded as one line: "open <type>
// <target>" (with " new-window" when asked), "start <program> <arguments>", "print <document>
// <show state>"; starts fail while `failures` is above 0 (each failure counts it down) or when
// the program is listed in `missing`.
class FakeShell : public CorvaneVorlan::Shell {
public:
    void registerApp(const QString& mimeType, const QString& program, const QString& windowClass,
                     bool hasNewWindow = true) {
        Application app;
        app.exec = {program, "%u"};
        if (hasNewWindow)
            app.newWindowExec = {program, "--new-window", "%u"};
        app.windowClass = windowClass;
        apps.insert(mimeType, app);
        types.insert(program, mimeType);
    }

    QString programFor(const QString& mimeType) override {
        ++programLookups;
        return apps.value(mimeType).exec.value(0);
    }
    Application applicationFor(const QString& mimeType) override { return apps.value(mimeType); }
    bool open(const Application& app, const QString& target, bool newWindow) override {
        calls << QStringLiteral("open %1 %2%3")
                     .arg(types.value(app.exec.value(0)), target,
                          newWindow && !app.newWindowExec.isEmpty() ? " new-window" : "");
        return succeeds(app.exec.value(0));
    }
    bool start(const QString& program, const QStringList& arguments) override {
        calls << "start " + program + ' ' + arguments.join(' ');
        return succeeds(program);
    }
    bool hasPrinter() override { return !printerMissing; }
    bool print(const QString& document, ShowState show) override {
        calls << QStringLiteral("print %1 %2").arg(document).arg(int(show));
        return true;
    }

    QMap<QString, Application> apps;
    QMap<QString, QString> types; // program -> the type it was registered for
    QStringList calls;
    QStringList missing;
    int failures = 0;
    int programLookups = 0;
    bool printerMissing = false;

private:
    bool succeeds(const QString& program) {
        if (missing.contains(program))
            return false;
        if (failures > 0) {
            --failures;
            return false;
        }
        return true;
    }
};
