#include "control/LibraryServices.h"

#include "control/QtFormPresenter.h"
#include "hyperlink/HyperlinkOpener.h"
#include "platform/PlatformServices.h"
#include "platform/QtMessagePresenter.h"
#include "platform/X11WindowSystem.h"
#include "platform/XdgShell.h"

namespace cv {

void LibraryServices::installOnThisThread() {
    if (PlatformServices::isInstalled())
        return;
    PlatformServices services;
    services.messages = std::make_shared<QtMessagePresenter>();
    services.forms = std::make_shared<QtFormPresenter>();
    services.links = std::make_shared<HyperlinkOpener>();
    services.shell = std::make_shared<XdgShell>();
    services.windows = std::make_shared<X11WindowSystem>();
    PlatformServices::install(std::move(services));
}

} // namespace cv
