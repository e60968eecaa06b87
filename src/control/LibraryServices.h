#pragma once

namespace cv {

// The platform services of the widget library: Qt's message boxes and views, the desktop's
// shell, browser and window system. Installed when the library starts on a thread, unless the
// program installed a set of its own first (command-line tools, tests).
class LibraryServices {
public:
    static void installOnThisThread();
};

} // namespace cv
