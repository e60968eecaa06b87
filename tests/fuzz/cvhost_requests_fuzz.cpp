// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Request lines for cvhost's command host: controls and host objects made and released, their
// properties and methods, event handlers that call back into the host ("on ... do") and dialogs
// played by a script. Whatever the lines hold, each one is answered and nothing crashes.
//
// Requests that would wait for long or reach outside the fuzzer's own folder are taken out
// first: the delay, links (a browser), record sets and reports (files), the message log and
// saved documents, a new application folder. Pumps and dialog waits are cut to a few
// milliseconds, and a handler never clicks (a Click handler that clicks would recurse forever).
#include "FuzzInput.h"
#include "cvhost/CommandHost.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int DllRegisterServer();

namespace {

constexpr int ShortWaitMs = 3;
constexpr int MaxLines = 32;

bool reachesOutside(const QString& member) {
    static const QStringList names{"ProgramDelayNSec", "OpenHyperlink",   "ShowCvReporter",
                                   "AutoCvReporter",   "LogMessage",      "ApplicationPath",
                                   "SaveFile",         "LoadFile",        "Open",
                                   "Requery",          "AdvancedSettings"};
    return names.contains(member, Qt::CaseInsensitive);
}

QJsonObject tamed(QJsonObject request, bool inHandler);

QJsonArray tamedAll(const QJsonArray& requests) {
    QJsonArray kept;
    for (const QJsonValue& r : requests) {
        const QJsonObject t = tamed(r.toObject(), true);
        if (!t.isEmpty())
            kept.append(t);
    }
    return kept;
}

QJsonObject tamed(QJsonObject request, bool inHandler) {
    const QString op = request.value("op").toString();
    if (op == "open" || (op == "click" && inHandler))
        return {};
    if (op == "get" || op == "put" || op == "call") {
        // By name only, so that the names above cannot be reached by number.
        request.remove("dispid");
        if (reachesOutside(request.value("name").toString()))
            return {};
    }
    if (op == "pump" && request.value("ms").isDouble())
        request.insert("ms", qMin(request.value("ms").toDouble(), double(ShortWaitMs)));
    if (op == "create")
        request.remove("bag"); // a stored ApplicationPath would move the reports' folder
    if (op == "on")
        request.insert("do", tamedAll(request.value("do").toArray()));
    if (op == "dialog") {
        QJsonArray actions;
        for (const QJsonValue& a : request.value("actions").toArray()) {
            QJsonObject action = a.toObject();
            action.remove("grab");
            if (action.value("wait_ms").isDouble())
                action.insert("wait_ms",
                              qMin(action.value("wait_ms").toDouble(), double(ShortWaitMs)));
            actions.append(action);
        }
        request.insert("actions", actions);
    }
    return request;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QTemporaryDir home;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath("user")), 1);
    setenv("XDG_CONFIG_DIRS", qPrintable(home.filePath("machine")), 1);
    QDir().mkpath(home.filePath("user"));
    static int argc = 1;
    static char name[] = "cvhost_requests_fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    if (DllRegisterServer() != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CorvaneVorlan::CommandHost host([](const QByteArray&) {});
    const QList<QByteArray> lines =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    for (int i = 0; i < lines.size() && i < MaxLines; ++i) {
        const QJsonDocument doc = QJsonDocument::fromJson(lines[i]);
        if (!doc.isObject())
            continue;
        const QJsonObject request = tamed(doc.object(), false);
        if (request.isEmpty())
            continue;
        const QJsonObject answer = host.handle(request);
        FUZZ_CHECK(answer.contains("ok"));
    }
    return 0;
}
