#pragma once

#include "platform/PlatformServices.h"

namespace cv {

// The desktop's parts as platform services: links through the desktop's browser and mail
// program, the XDG shell (programs by MIME type, printing to the default CUPS queue) and the
// X11 window system. The library, cvreport and the tests of real parts start from this set and
// add their own message (and form) presenters.
class DesktopServices {
public:
    DesktopServices() = delete;
    static PlatformServices bindings();
};

} // namespace cv
