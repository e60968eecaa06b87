// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hyperlink/HyperlinkOpener.h"

#include "hyperlink/DesktopBrowser.h"
#include "hyperlink/FindClientWindows.h"
#include "platform/PlatformServices.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace CorvaneVorlan {

HyperlinkOpener::HyperlinkOpener() = default;
HyperlinkOpener::~HyperlinkOpener() = default;

std::optional<QString> HyperlinkOpener::linkTarget(bool mail, const QString& destination) {
    // Behind "mailto:" a mail address never reads as an option ("-x@y.com" is a valid one).
    if (mail)
        return QStringLiteral("mailto:") + destination;
    // A program reads an argument starting with "-" as an option of its own.
    if (destination.trimmed().startsWith(u'-'))
        return std::nullopt;
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(destination).hasMatch())
        return destination;
    const QFileInfo file(destination);
    if (destination.startsWith(u'/') || (!destination.isEmpty() && file.exists()))
        return QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded);
    return destination;
}

bool HyperlinkOpener::LaunchLink(bool mail, const QString& destination, bool startNew) {
    const std::optional<QString> target = linkTarget(mail, destination);
    if (!target)
        return false;
    const PlatformServices& services = PlatformServices::current();
    // Held for the whole call: the window search runs events, which may install another set.
    const std::shared_ptr<Shell> shell = services.shell;
    const std::shared_ptr<WindowSystem> windows = services.windows;

    WindowList browserWindows{0};
    qint32 n = 0;
    bool newBrowser = true;
    if (mail || !startNew) {
        const QString browserClass = DesktopBrowser::windowClassPattern(*shell);
        if (!browserClass.isEmpty())
            n = FindClientWindows(browserWindows, QStringLiteral("*"), browserClass);
        newBrowser = !(n > 0 && windows->setForeground(browserWindows[1]));
    }
    bool quitAfter = false;
    for (int tries = 0; tries <= 1; ++tries) {
        if (newBrowser) {
            browserApp_ = std::make_unique<DesktopBrowser>(*shell);
            // A browser made for a mail link while several browser windows are open is not kept.
            quitAfter = mail && n > 1;
        } else if (!browserApp_) {
            browserApp_ = std::make_unique<DesktopBrowser>(*shell);
        }
        if (!mail)
            browserApp_->Visible = true;
        if (browserApp_->Navigate(*target)) {
            if (quitAfter)
                browserApp_->Quit();
            return true;
        }
        newBrowser = true;
    }
    return fallback(*target);
}

// The program for ".htm" files, started with the link as its only argument.
bool HyperlinkOpener::fallback(const QString& target) {
    const std::shared_ptr<Shell> shell = PlatformServices::current().shell;
    if (!browserKnown_) {
        browserPath_ = shell->programFor(QStringLiteral("text/html")).trimmed();
        if (browserPath_.isEmpty())
            return false;
    }
    browserKnown_ = shell->start(browserPath_, {target});
    return browserKnown_;
}

} // namespace CorvaneVorlan
