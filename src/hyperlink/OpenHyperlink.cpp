// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "hyperlink/OpenHyperlink.h"

#include "platform/PlatformServices.h"
#include "shared/Blanks.h"

namespace CorvaneVorlan {

// Sorts a trimmed destination into mail or web address by looking for "@", then passes it to the
// current link service.
bool OpenHyperlink(const QString& Destination, bool StartNewInstanceOfBrowser) {
    const QString destination = Blanks::trimmed(Destination);
    // A destination of spaces alone ends here, before the service is looked up.
    if (destination.isEmpty())
        return false;
    const auto links = PlatformServices::current().links;
    if (destination.contains(u'@'))
        return links->LaunchLink(true, destination, false);
    return links->LaunchLink(false, destination, StartNewInstanceOfBrowser);
}

} // namespace CorvaneVorlan
