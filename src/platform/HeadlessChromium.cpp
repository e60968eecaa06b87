// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "platform/HeadlessChromium.h"

#include "platform/ResponsiveWait.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {
// Rendering a report volume takes seconds; a Chromium that hangs is given up on after this.
constexpr int RenderLimitMs = 120000;
} // namespace

QString HeadlessChromium::program() {
    for (const char* name :
         {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable"}) {
        QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool HeadlessChromium::render(const QString& document, const QStringList& output,
                              const QString& workFolder) {
    const QString chromium = program();
    if (chromium.isEmpty())
        return false;
    QStringList args{u"--headless"_s,
                     u"--disable-gpu"_s,
                     u"--no-first-run"_s,
                     u"--disable-background-networking"_s,
                     u"--disable-component-update"_s,
                     u"--disable-sync"_s,
                     u"--user-data-dir="_s + workFolder + u"/profile"_s};
    args << output << QUrl::fromLocalFile(QFileInfo(document).absoluteFilePath()).toString();
    // Chromium refuses to run as root with its sandbox; it renders only our own report files.
    if (geteuid() == 0)
        args.prepend(u"--no-sandbox"_s);
    QProcess browser;
    browser.setProcessChannelMode(QProcess::MergedChannels);
    browser.setStandardInputFile(QProcess::nullDevice());
    browser.start(chromium, args);
    // The state changes when events run, or when asked without them.
    const bool finished = ResponsiveWait::until(
        [&] { return browser.state() == QProcess::NotRunning || browser.waitForFinished(0); },
        QDeadlineTimer(RenderLimitMs));
    if (!finished) {
        browser.kill();
        browser.waitForFinished();
        return false;
    }
    return browser.error() != QProcess::FailedToStart;
}

} // namespace CorvaneVorlan
