#include "reporter/ReportDisplay.h"

#include "platform/PlatformServices.h"

namespace cv {

void ReportDisplay::DisplayAndPrint(const QStringList& VolumeFiles, bool browser, bool printer) {
    const PlatformServices& platform = PlatformServices::current();
    if (browser && !VolumeFiles.isEmpty()) {
        platform.links->LaunchLink(false, VolumeFiles.first(), false);
        // The browser reloads, so that it never shows an older file of the same name.
        platform.windows->sendKeys(QStringLiteral("%VR"), true);
    }
    if (!printer)
        return;
    const auto show = browser ? Shell::ShowState::Normal : Shell::ShowState::MinimisedNoActivate;
    for (const QString& file : VolumeFiles)
        if (!file.isEmpty())
            platform.shell->print(file, show);
}

} // namespace cv
