// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/ReportDisplay.h"

#include "automation/CvVorlanTypeLib.h"
#include "hyperlink/DesktopBrowser.h"
#include "hyperlink/FindClientWindows.h"
#include "hyperlink/WindowPattern.h"
#include "platform/PlatformServices.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace CorvaneVorlan {

namespace {

// Reload in today's browsers. The View/Refresh menu keys of the old browser ("%VR") do nothing
// there: Chromium has no View menu, and Firefox's has no Refresh.
const QString ReloadKeys = QStringLiteral("{F5}");
const QString PrintDialogTitle = QStringLiteral("Print *");

// Sends `keys` to the first of the browser's windows whose title matches, once the window
// manager has made it the active window; nothing when none was found or it did not become active
// in time (WindowSystem::sendKeysTo). Only the browser's windows a user can see are searched: a
// "Print" dialog or a window naming the file in another program is none of this step's business,
// and the browser's hidden helper windows take no keys.
void sendKeysToBrowserWindow(const PlatformServices& services, const QString& titlePattern,
                             const QString& keys) {
    // Held for the whole step: the search and the wait run events, which may install another set.
    const std::shared_ptr<Shell> shell = services.shell;
    const std::shared_ptr<WindowSystem> windows = services.windows;
    const QString browserClass = DesktopBrowser::windowClassPattern(*shell);
    if (browserClass.isEmpty())
        return;
    WindowList printWindows;
    if (FindClientWindows(*windows, printWindows, titlePattern, browserClass) > 0)
        windows->sendKeysTo(printWindows[1], keys);
}

void display(const PlatformServices& services, const QString& firstVolume) {
    services.links->LaunchLink(false, firstVolume, false);
    sendKeysToBrowserWindow(services, QStringLiteral("*"), ReloadKeys);
}

void print(const PlatformServices& services, const QStringList& volumeFiles, bool browser) {
    // Where the report was asked for on paper and no printer exists, the user is told so
    // rather than left waiting for pages.
    if (!services.shell->hasPrinter()) {
        if (services.messages)
            services.messages->showMessage(
                QCoreApplication::translate("CorvaneVorlan::ReportDisplay",
                                            "No printer is set up: the report was not printed."),
                QString::fromLatin1(CvVorlanTypeLib::LibraryName), MessagePresenter::Warning);
        return;
    }
    const Shell::ShowState show =
        browser ? Shell::ShowState::Normal : Shell::ShowState::MinimisedNoActivate;
    for (const QString& file : volumeFiles) {
        if (file.isEmpty())
            continue;
        services.shell->print(file, show);
        ReportDisplay::PrintThroughBrowser(services, file, browser);
    }
}

} // namespace

void ReportDisplay::DisplayAndPrint(const PlatformServices& services,
                                    const QStringList& volumeFiles, bool browser, bool printer) {
    if (browser && !volumeFiles.isEmpty())
        display(services, volumeFiles.first());
    if (printer)
        print(services, volumeFiles, browser);
}

// The Escape the old step sent first went to whatever window was active (it was meant for the
// browser before its print dialog came up); sent to the dialog it would cancel the print, so it
// is not sent at all.
void ReportDisplay::PrintThroughBrowser(const PlatformServices& services, const QString& file,
                                        bool shown) {
    sendKeysToBrowserWindow(services, PrintDialogTitle, QStringLiteral("{ENTER}"));
    if (!shown)
        sendKeysToBrowserWindow(services, u'*' + WindowPattern::literal(file) + u'*',
                                QStringLiteral("%{F4}"));
}

} // namespace CorvaneVorlan
