// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "control/LibraryServices.h"

#include "control/QtFormPresenter.h"
#include "hyperlink/DesktopServices.h"
#include "platform/QtMessagePresenter.h"

namespace CorvaneVorlan {

PlatformServices LibraryServices::desktop() {
    PlatformServices services = DesktopServices::bindings();
    // Assigned after bindings(), so the Qt presenters replace whatever it put there.
    services.messages = std::make_shared<QtMessagePresenter>();
    services.forms = std::make_shared<QtFormPresenter>();
    return services;
}

void LibraryServices::installOnThisThread() {
    if (!PlatformServices::isInstalled())
        PlatformServices::install(desktop());
}

} // namespace CorvaneVorlan
