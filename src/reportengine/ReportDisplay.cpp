// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "reportengine/ReportDisplay.h"

#include "hyperlink/DesktopBrowser.h"
#include "hyperlink/FindClientWindows.h"
#include "hyperlink/WindowPattern.h"
#include "platform/PlatformServices.h"

namespace cv {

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
void sendKeysToBrowserWindow(const QString& titlePattern, const QString& keys) {
    // Held for the whole step: the search and the wait run events, which may install another set.
    const std::shared_ptr<Shell> shell = PlatformServices::current().shell;
    const std::shared_ptr<WindowSystem> windows = PlatformServices::current().windows;
    const QString browserClass = DesktopBrowser::windowClassPattern(*shell);
    if (browserClass.isEmpty())
        return;
    WindowList printWindows;
    if (FindClientWindows(printWindows, titlePattern, browserClass) > 0)
        windows->sendKeysTo(printWindows[1], keys);
}

void display(const QString& firstVolume) {
    PlatformServices::current().links->LaunchLink(false, firstVolume, false);
    sendKeysToBrowserWindow(QStringLiteral("*"), ReloadKeys);
}

void print(const QStringList& VolumeFiles, bool browser) {
    const Shell::ShowState show =
        browser ? Shell::ShowState::Normal : Shell::ShowState::MinimisedNoActivate;
    for (const QString& file : VolumeFiles) {
        if (file.isEmpty())
            continue;
        PlatformServices::current().shell->print(file, show);
        ReportDisplay::PrintThroughBrowser(file, browser);
    }
}

} // namespace

void ReportDisplay::DisplayAndPrint(const QStringList& VolumeFiles, bool browser, bool printer) {
    if (browser && !VolumeFiles.isEmpty())
        display(VolumeFiles.first());
    if (printer)
        print(VolumeFiles, browser);
}

// The Escape the old step sent first went to whatever window was active (it was meant for the
// browser before its print dialog came up); sent to the dialog it would cancel the print, so it
// is not sent at all.
void ReportDisplay::PrintThroughBrowser(const QString& file, bool shown) {
    sendKeysToBrowserWindow(PrintDialogTitle, QStringLiteral("{ENTER}"));
    if (!shown)
        sendKeysToBrowserWindow('*' + WindowPattern::literal(file) + '*', QStringLiteral("%{F4}"));
}

} // namespace cv
