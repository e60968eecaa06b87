#include "control/LibraryServices.h"

#include "platform/PlatformServices.h"
#include "platform/QtMessagePresenter.h"

namespace cv {

void LibraryServices::installOnThisThread() {
    if (PlatformServices::isInstalled())
        return;
    PlatformServices services;
    services.messages = std::make_shared<QtMessagePresenter>();
    PlatformServices::install(std::move(services));
}

} // namespace cv
