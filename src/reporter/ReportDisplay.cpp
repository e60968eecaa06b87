#include "reporter/ReportDisplay.h"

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

// Brings the first of the browser's windows whose title matches to the front; false when none
// was found or it could not be activated. Only the browser's windows a user can see are
// searched: a "Print" dialog or a window naming the file in another program is none of this
// step's business, and the browser's hidden helper windows take no keys.
bool frontBrowserWindow(const QString& titlePattern) {
    const QString browserClass =
        DesktopBrowser::windowClassPattern(*PlatformServices::current().shell);
    if (browserClass.isEmpty())
        return false;
    WindowList printWindows;
    return FindClientWindows(printWindows, titlePattern, browserClass) > 0 &&
           PlatformServices::current().windows->setForeground(printWindows[1]);
}

void sendKeys(const QString& keys) {
    PlatformServices::current().windows->sendKeys(keys, true);
}

void display(const QString& firstVolume) {
    PlatformServices::current().links->LaunchLink(false, firstVolume, false);
    if (frontBrowserWindow(QStringLiteral("*")))
        sendKeys(ReloadKeys);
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
    if (frontBrowserWindow(PrintDialogTitle))
        sendKeys(QStringLiteral("{ENTER}"));
    if (!shown && frontBrowserWindow('*' + WindowPattern::literal(file) + '*'))
        sendKeys(QStringLiteral("%{F4}"));
}

} // namespace cv
