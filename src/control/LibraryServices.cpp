#include "control/LibraryServices.h"

#include "control/QtFormPresenter.h"
#include "hyperlink/DesktopServices.h"
#include "platform/QtMessagePresenter.h"

namespace cv {

void LibraryServices::installOnThisThread() {
    if (PlatformServices::isInstalled())
        return;
    PlatformServices services = DesktopServices::bindings();
    services.messages = std::make_shared<QtMessagePresenter>();
    services.forms = std::make_shared<QtFormPresenter>();
    PlatformServices::install(std::move(services));
}

} // namespace cv
