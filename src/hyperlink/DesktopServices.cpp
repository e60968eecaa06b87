// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hyperlink/DesktopServices.h"

#include "hyperlink/HyperlinkOpener.h"
#include "platform/X11WindowSystem.h"
#include "platform/XdgShell.h"

namespace CorvaneVorlan {

// Builds new link, shell and window services on each call; the opener is handed neither of the
// others, as it takes them from PlatformServices::current() at each launch.
PlatformServices DesktopServices::bindings() {
    PlatformServices services;
    services.links = std::make_shared<HyperlinkOpener>();
    services.shell = std::make_shared<XdgShell>();
    services.windows = std::make_shared<X11WindowSystem>();
    return services;
}

} // namespace CorvaneVorlan
